/*
 * Compares the conversions between UTF-8 and three single-byte code pages, and their upper and
 * lower casing, with what glibc says. Loops run each code page over all 256 bytes or over the
 * characters below U+2200, taking the expected value from iconv or the wide-character case
 * functions. Tables written by hand cover the choice by language, malformed UTF-8 and letters
 * whose case partner lies at an unusual distance.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <optional>

namespace {

using namespace platform;

constexpr int kCodePages[] = {kCodePageWestern, kCodePageCyrillic, kCodePageCentralEuropean};

// glibc's converter is the independent reader: nullopt where it has no mapping.
std::optional<std::string> Iconv(const std::string& from, const std::string& to,
                                 const std::string& in) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  // iconv_open reports failure as -1 cast to the handle type, not as null.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string input = in;
  // Four bytes for each input byte, plus spare room, hold the longest UTF-8 form, so a failure
  // below is not for lack of space.
  std::string output(in.size() * 4 + 8, '\0');
  char* in_ptr = input.data();
  char* out_ptr = output.data();
  size_t in_left = input.size(), out_left = output.size();
  const size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  // Without //TRANSLIT in the target name, glibc fails on a character it cannot map instead of
  // substituting another, which is what nullopt stands for.
  if (result == static_cast<size_t>(-1)) return std::nullopt;
  output.resize(output.size() - out_left);
  return output;
}

// Works because the constants are the code page numbers themselves: 1251 gives "CP1251".
std::string IconvName(int code_page) { return "CP" + std::to_string(code_page); }

// Writes at most three bytes, so callers must stay below U+10000. For example U+20AC gives E2 82
// AC.
std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

TEST(CodePageTest, LanguagesPickTheirCodePage) {
  const struct {
    int language, code_page;
  } cases[] = {{7, 1251}, {40, 1250}, {48, 1250}, {420, 1250}, {421, 1250},
               {0, 1252}, {1, 1252},  {9, 1252},  {41, 1252},  {422, 1252}};
  // 41 beside 40 and 422 beside 421 must fall to 1252, so the choice goes by exact number, not by
  // range.
  for (const auto& c : cases) EXPECT_EQ(CodePageForLanguage(c.language), c.code_page) << c.language;
}

TEST(CodePageTest, EveryByteDecodesAsIconvDoes) {
  for (int code_page : kCodePages) {
    for (int byte = 0; byte < 256; ++byte) {
      // The count and character form makes byte 0 a string of one NUL rather than an empty one.
      const std::string text(1, static_cast<char>(byte));
      const std::optional<std::string> theirs = Iconv(IconvName(code_page), "UTF-8", text);
      const std::string ours = CodePageToUtf8(text, code_page);
      if (theirs) {
        EXPECT_EQ(ours, *theirs) << "cp" << code_page << " byte " << byte;
        // And back again.
        EXPECT_EQ(Utf8ToCodePage(ours, code_page), text) << "cp" << code_page << " byte " << byte;
      } else {
        // An undefined byte becomes U+FFFD, from which the byte cannot be recovered, so there is
        // no way back to check.
        EXPECT_EQ(ours, "\xEF\xBF\xBD") << "cp" << code_page << " undefined byte " << byte;
      }
    }
  }
}

TEST(CodePageTest, EncodesAsIconvDoesOrGivesQuestionMark) {
  for (int code_page : kCodePages) {
    // The bound lies above U+2122, the highest character these code pages contain.
    for (char32_t c = 1; c < 0x2200; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const std::string utf8 = Utf8Of(c);
      const std::optional<std::string> theirs = Iconv("UTF-8", IconvName(code_page), utf8);
      EXPECT_EQ(Utf8ToCodePage(utf8, code_page), theirs.value_or("?"))
          << "cp" << code_page << " U+" << std::hex << static_cast<uint32_t>(c);
    }
  }
}

TEST(CodePageTest, MalformedUtf8BecomesQuestionMarks) {
  // The number of marks matters: a byte that starts no valid sequence costs one mark and decoding
  // resumes at the next byte, so three surrogate bytes give three. A valid character without a
  // mapping costs one mark however long it is. NUL passes through as data.
  const struct {
    std::string utf8, expected;
  } cases[] = {
      {"a\x80z", "a?z"},             // stray continuation byte
      {"\xC3", "?"},                 // cut off
      {"\xC0\xAF", "??"},            // overlong '/'
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
      {"\xF0\x9F\x99\x82", "?"},     // valid, but not in any code page
      {std::string("\0\xC3\xA9", 3), std::string("\0\xE9", 2)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8ToCodePage(c.utf8, kCodePageWestern), c.expected) << c.utf8;
  EXPECT_EQ(Utf8ToCodePage("\xD0\xAF\xD1\x8F \xE2\x82\xAC", kCodePageCyrillic), "\xDF\xFF \x88");
  // The literals are split before "d" because it is a hex digit and would be read as part of the
  // escape.
  EXPECT_EQ(Utf8ToCodePage("\xC5\x81\xC3\xB3"
                           "d\xC5\xBA",
                           kCodePageCentralEuropean),
            "\xA3\xF3"
            "d\x9F");
}

TEST(CodePageTest, CasingUsesFixedTables) {
  // FF has its capital at 9F, not 0x20 below, and DF has no capital in this code page, so it
  // stays.
  EXPECT_EQ(ToUpperCp("pump \xE9tage \xFF \x9A\x9C \xDF", kCodePageWestern),
            "PUMP \xC9TAGE \x9F \x8A\x8C \xDF");
  EXPECT_EQ(ToLowerCp("PUMP \xC9TAGE \x9F", kCodePageWestern), "pump \xE9tage \xFF");
  // These pairs lie 0x20, 0x10, 0x0F and 1 apart, so no single offset can case this code page.
  EXPECT_EQ(ToUpperCp("\xFF\xB8\xB4\xBE", kCodePageCyrillic), "\xDF\xA8\xA5\xBD");
  EXPECT_EQ(ToUpperCp("\xB3\xB9\x9F\xBE", kCodePageCentralEuropean), "\xA3\xA5\x8F\xBC");
  EXPECT_EQ(ToUpperCp('a', kCodePageWestern), 'A');
  EXPECT_EQ(ToLowerCp('\xC0', kCodePageCyrillic), '\xE0');
}

// glibc's Unicode case tables (in the C.UTF-8 locale, test only) as the independent reader:
// a byte changes case exactly when its partner exists in the same code page.
TEST(CodePageTest, CasingAgreesWithUnicodeOverEveryByte) {
  // A locale object passed to the _l functions leaves the global locale of the process as it was.
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int code_page : kCodePages) {
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      const char32_t u = CodePageByteToUnicode(static_cast<unsigned char>(byte), code_page);
      for (bool upper : {true, false}) {
        const auto partner =
            static_cast<char32_t>(upper ? towupper_l(u, utf8) : towlower_l(u, utf8));
        const std::string encoded = Utf8ToCodePage(Utf8Of(partner), code_page);
        // The byte stays when it is undefined or its partner is not in the code page: B5 in 1252
        // has the capital U+039C, which encodes to "?". Byte 3F also encodes to "?" and rightly
        // stays itself.
        const char expected = (u != 0xFFFD && encoded != "?") ? encoded[0] : c;
        EXPECT_EQ(upper ? ToUpperCp(c, code_page) : ToLowerCp(c, code_page), expected)
            << "cp" << code_page << " byte " << byte << (upper ? " upper" : " lower");
      }
    }
  }
  freelocale(utf8);
}

}  // namespace
