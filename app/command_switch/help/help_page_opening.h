#pragma once
// Opening the program's help pages in the desktop's browser. A help file that cannot be found,
// a page that is not there or a browser that cannot be started is named to the user (message
// 18 with the page's path), never passed over in silence.

// The page of `topic` (0: the contents). 1 when the page was handed to the browser.
int OpenHelpTopicPage(int topic);
// The page that tells how to use the help pages. 1 when it was handed to the browser.
int OpenHelpOnHelpPage();
