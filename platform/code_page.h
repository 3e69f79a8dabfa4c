#pragma once
// Windows code pages 1252, 1251 and 1250. Texts are kept as the files hold them, as 8-bit
// code-page bytes in std::string; they are converted to UTF-8 only where they leave the
// program's own data (the toolkit, the terminal). Casing uses fixed tables, never the C locale,
// so the result does not depend on the user's environment.

#include <string>
#include <string_view>

namespace platform {

inline constexpr int kCodePageCentralEuropean = 1250;
inline constexpr int kCodePageCyrillic = 1251;
inline constexpr int kCodePageWestern = 1252;

// The code page of the program's texts in language `language`: 1251 for language 7, 1250 for
// 40, 48, 420 and 421, otherwise 1252.
int CodePageForLanguage(int language);

// Every function below treats a code page other than 1250, 1251 and 1252 as 1252.

// The character of one byte; U+FFFD for the few bytes a code page leaves undefined.
char32_t CodePageByteToUnicode(unsigned char byte, int code_page);

// Undefined bytes become U+FFFD.
std::string CodePageToUtf8(std::string_view text, int code_page);

// A character the code page cannot hold becomes '?', as does each byte of malformed UTF-8.
std::string Utf8ToCodePage(std::string_view utf8, int code_page);

// Letters change case only where both forms exist in the code page ('ß' and 'µ' stay).
std::string ToUpperCp(std::string_view text, int code_page);
std::string ToLowerCp(std::string_view text, int code_page);
char ToUpperCp(char c, int code_page);
char ToLowerCp(char c, int code_page);

}  // namespace platform
