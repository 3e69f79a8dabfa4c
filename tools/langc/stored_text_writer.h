#pragma once
// Turns parsed text entries into what the library reads: the lines of a language file, and
// the C++ source of the built-in messages. Both store each text in the form DLLDecryptStr3
// deciphers.

#include <string>
#include <string_view>
#include <vector>

#include "tools/langc/text_source.h"

namespace langc {

// The longest stored line, newline included, that a language file holds.
inline constexpr std::size_t kLanguageLineLimit = 254;

// PLAIN (code-page bytes, no newline) with its newline, enciphered.
std::string StoreLanguageLine(std::string_view plain);

struct WriterResult {
  std::string bytes;
  std::vector<std::string> errors;  // empty when every entry was written
};

// The language file for LANGUAGE from the c and r entries, in source order: each text is
// converted to the language's code page; a text the code page cannot hold, or a line over
// kLanguageLineLimit, is an error.
WriterResult WriteLanguageFile(const std::vector<TextEntry>& entries, int language);

// C++ source defining kStoredLispMessages from the l entries (every number 0..25 once), in
// the Western code page.
WriterResult WriteStoredMessagesSource(const std::vector<TextEntry>& entries);

}  // namespace langc
