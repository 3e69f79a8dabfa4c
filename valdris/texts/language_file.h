#pragma once
// Language files "lang%03d.bin": lines of message (c) and resource (r) texts, each stored in
// the form DLLDecryptStr3 deciphers, its newline counted. A plain line is the kind letter, the
// number in four characters and the text: "c0371Text". A vertical bar in a resource text is a
// line break; in a message text it stays a vertical bar.

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace valdris_texts {

// The longest language line, newline included, that the format provides for. Longer lines
// are still read whole, as one line.
inline constexpr std::size_t kLanguageLineLimit = 254;

enum class LanguageLineResult {
  kStored,   // a c or r line set its slot
  kIgnored,  // another kind letter, or an empty line
  kRefused,  // shorter than kind and number, or a number outside its table
};

// Applies one plain (deciphered) line without its newline.
LanguageLineResult ApplyPlainLanguageLine(std::string_view line);

// Deciphers one stored line (without its newline; the newline is counted for the cipher as
// the file held it) and applies it.
LanguageLineResult ApplyStoredLanguageLine(std::string_view stored_line);

struct LanguageLoadCounts {
  int stored = 0;
  int ignored = 0;
  int refused = 0;
};

// Applies every line of IN. A CR before a newline is dropped (files copied through a system
// that writes CR LF); a last line without a newline counts as if it had one.
LanguageLoadCounts ApplyLanguageStream(std::istream& in);

// The language file for LANGUAGE: "../bin/lang%03d.bin" from the current folder, then
// "lang%03d.bin" in it (names matched without regard to case). Nothing when neither exists.
std::optional<std::string> FindLanguageFile(int language);

// The file name of LANGUAGE's texts: "lang049.bin".
std::string LanguageFileName(int language);

}  // namespace valdris_texts
