#pragma once
// Finding a symbol's text in the loaded groups, and the library-wide state behind
// DLLInitSym and DLLGetSymText.
#include <string>

#include "pilgrew/symbol_text_store.h"

namespace pilgrew {

// The upper-cased base name of PATH: no folder ('/' or '\'), no extension.
std::string SymbolFileBaseName(const char* path);

// The text of NAME in LANG among GROUPS, or null: the first group whose entry named NAME also
// names the file (BASE, when HAS_PATH) and which has a LANG entry; else the last group that
// names NAME and has a LANG entry.
const char* FindSymbolText(const std::vector<SymbolTextGroup>& groups, const char* name,
                           bool has_path, const std::string& base, int lang);

// What the result cache holds under (NAME, PATH, LANG), or null.
const char* CachedSymbolText(const char* name, const char* path, int lang);

// Empties the result cache, so that the next look-ups scan the groups again.
void ClearSymbolTextCache();

// Frees the loaded texts and the cache: for tests only.
void ResetSymbolTexts();

}  // namespace pilgrew
