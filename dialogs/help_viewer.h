#pragma once
// The help viewer: help topics are HTML pages of our own, opened in the desktop's browser.
// The pages of a help file lie in the folder named as the file without its extension, beside
// it ("bin/Pelvane.chm" -> "bin/Pelvane/pelvane_121.htm"); a folder per language below it
// ("bin/Pelvane/lang049/pelvane_121.htm") holds the pages of that language.

#include <functional>
#include <string>

// Opens `help_file`'s page of `topic`: for a readable ".chm" file the topic's page; for any
// other file (the older help format, also a ".chm" that cannot be read) the topic's page, or
// the contents page for topic 0. 1 when the page was handed to the browser, 0 for a null file
// or when it could not be.
int ShowHelpTopic(const char* help_file, long topic);

// The page ShowHelpTopic opens; empty for a null file.
std::string HelpTopicPage(const char* help_file, long topic);

// The page named `page` among `help_file`'s pages ("using_help.htm"); empty for a null file.
std::string HelpPage(const char* help_file, const std::string& page);

// The language whose pages open: its folder ("lang%03d") when the help file has one, else the
// default language's, else the pages beside the language folders.
void SetHelpLanguage(int language);

// Hands a page to the desktop (xdg-open); tests read the call. Returns false when it could not
// be started. Empty puts the desktop's back.
void SetHelpPageOpener(std::function<bool(const std::string& page)> opener);
// Hands `page` to the installed opener (the desktop's without one); false when it could not.
bool OpenHelpPage(const std::string& page);

inline constexpr const char* kHelpTopicPage = "pelvane_%ld.htm";
inline constexpr const char* kHelpContentsPage = "index.htm";
inline constexpr const char* kHelpOnHelpPage = "using_help.htm";
inline constexpr const char* kHelpLanguageFolder = "lang%03d";
