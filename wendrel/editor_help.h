#pragma once
// The editor's help: the program's HTML pages, found beside the program as its help viewer
// finds them (the help file "pelvane.hlp" in the folder the program hands the editor).

#include <string>

namespace wendrel {

// The page of the editor window itself; each property dialog has its own (`helpContext`).
inline constexpr int kEditorHelpTopic = 5988;

// The page of `topic` for the program's `language`, `dir` being the folder given to the editor.
std::string editorHelpPage(const std::string& dir, int topic, int language);

}  // namespace wendrel
