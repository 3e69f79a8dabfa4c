#pragma once
// Where a help file's pages lie: our help is HTML pages in the folder named as the help file
// without its extension ("bin/Pelvane.hlp" -> "bin/Pelvane/"), one folder per language below it
// ("bin/Pelvane/lang049/"). The program's help viewer and the diagram editor, which is loaded
// into the program and keeps no state of the program's, find pages the same way.

#include <string>

namespace platform {

inline constexpr int kDefaultHelpLanguage = 1;

// The folder of `help_file`'s pages: the language's folder when there is one, else the default
// language's, else the folder named as the help file. A help file named in other case
// ("pelvane.hlp") still finds its folder.
std::string HelpPagesFolder(const std::string& help_file, int language);

// The page of `topic` ("pelvane_5988.htm") in that folder.
std::string HelpTopicPagePath(const std::string& help_file, long topic, int language);

}  // namespace platform
