#pragma once
// The editor's language: the program's, worked out as the program works it out, so the
// editor's code page and Help pages are those of the windows that opened it.

#include <string>

namespace wendrel {

// The language under key "LANGUAGE" of `section` in `ini_path` as the program reads it (its
// value without a sign; 0 is language 1; a number outside 1..999 counts as no setting); with no
// setting, the installed language file "lang<number>.bin" of `dir` lowest in byte order; with
// none either, language 1.
int editorLanguage(const std::string& section, const std::string& ini_path, const std::string& dir);

}  // namespace wendrel
