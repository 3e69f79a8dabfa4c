/*
 * Converts text in three 8-bit Windows code pages to and from UTF-8, and changes letter case
 * within a page. Both directions rest on one 128-entry table per page: decoding indexes it with
 * the byte minus 0x80, encoding searches it for the character. A case change goes from byte to
 * character, through the Unicode case pairs and back to a byte, but that trip is made for all 256
 * bytes when the case maps are first needed; later calls only look bytes up. Apart from those maps
 * nothing is kept between calls.
 */
#include "platform/code_page.h"

#include <array>

namespace platform {
namespace {

// The characters of bytes 0x80-0xFF; bytes below 0x80 are ASCII in all three code pages.
// Western European. 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined.
constexpr char16_t kCp1252High[128] = {
    /* 80 */ 0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6,          0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    /* 90 */ 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC,          0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
    /* A0 */ 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8,          0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    /* B0 */ 0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8,          0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    /* C0 */ 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8,          0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    /* D0 */ 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8,          0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    /* E0 */ 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8,          0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    /* F0 */ 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8,          0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Central European. 0x81, 0x83, 0x88, 0x90 and 0x98 are undefined.
constexpr char16_t kCp1250High[128] = {
    /* 80 */ 0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
    0xFFFD,          0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    /* 90 */ 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD,          0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    /* A0 */ 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8,          0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    /* B0 */ 0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8,          0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    /* C0 */ 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C,          0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    /* D0 */ 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158,          0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    /* E0 */ 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D,          0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    /* F0 */ 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159,          0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Cyrillic. 0x98 is undefined.
constexpr char16_t kCp1251High[128] = {
    /* 80 */ 0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC,          0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    /* 90 */ 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD,          0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    /* A0 */ 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401,          0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    /* B0 */ 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451,          0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    /* C0 */ 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418,          0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    /* D0 */ 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428,          0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    /* E0 */ 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438,          0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    /* F0 */ 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448,          0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The table starts at byte 0x80, so callers deal with ASCII first and index with byte - 0x80. An
// unknown page number falls to 1252 here, and CaseMapsFor makes the same choice, so conversion and
// casing agree.
const char16_t* HighTable(int code_page) {
  switch (code_page) {
    case kCodePageCentralEuropean:
      return kCp1250High;
    case kCodePageCyrillic:
      return kCp1251High;
    default:
      return kCp1252High;
  }
}

// Case pairs among the characters these code pages hold: Latin-1, Latin Extended-A, Cyrillic.
char32_t UnicodeUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // 0xF7 is the division sign; less 0x20 it would become 0xD7, the multiplication sign. 0xDF (ß)
  // lies below the range and stays.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  // The capital of ÿ lies outside Latin-1; subtracting 0x20 would give 0xDF, which is ß.
  if (c == 0xFF) return 0x178;
  // Latin Extended-A pairs capital then small, except the runs 0x139-0x148 and 0x179-0x17E
  // which start one later; 0x130, 0x131, 0x138 and 0x149 have no partner here.
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    // Capitals are even in these runs, so an odd code is the small letter: 0x105 becomes 0x104,
    // and 0x104 stays.
    return (c & 1) ? c - 1 : c;
  }
  // Here capitals are odd: 0x142 becomes 0x141, and 0x141 stays.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  // These letters stand 0x50 above their capitals, not 0x20: 0x451 becomes 0x401.
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c == 0x491) return 0x490;
  return c;
}

// Mirrors UnicodeUpper range by range. A range changed in one must be changed in the other, or a
// letter would change case one way and not come back.
char32_t UnicodeLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    // The even code is the capital: 0x104 becomes 0x105.
    return (c & 1) ? c : c + 1;
  }
  // The odd code is the capital: 0x141 becomes 0x142.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c == 0x490) return 0x491;
  return c;
}

// The byte holding `c`, or -1.
int UnicodeToByte(char32_t c, int code_page) {
  if (c < 0x80) return static_cast<int>(c);
  // The tables mark undefined bytes with 0xFFFD too. Without this test U+FFFD would match the
  // first such entry, byte 0x81 in 1252, instead of counting as a character the page cannot hold.
  if (c == 0xFFFD) return -1;
  const char16_t* table = HighTable(code_page);
  for (int i = 0; i < 128; ++i) {
    // The position gives the byte: the euro sign is entry 0 in 1252, so byte 0x80, but entry 8 in
    // 1251, so byte 0x88.
    if (table[i] == c) return 0x80 + i;
  }
  return -1;
}

using ByteMap = std::array<unsigned char, 256>;

ByteMap BuildCaseMap(int code_page, char32_t (*change)(char32_t)) {
  ByteMap map{};
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = CodePageByteToUnicode(static_cast<unsigned char>(byte), code_page);
    const int mapped = UnicodeToByte(change(c), code_page);
    // A byte whose changed character has no place in the page maps to itself. Undefined bytes come
    // this way: 0x81 in 1252 decodes to U+FFFD, which encodes to -1, so 0x81 stays. By contrast
    // 0xFF (ÿ) becomes U+0178 and so 0x9F.
    map[byte] = static_cast<unsigned char>(mapped >= 0 ? mapped : byte);
  }
  return map;
}

struct CaseMaps {
  ByteMap upper;
  ByteMap lower;
};

const CaseMaps& CaseMapsFor(int code_page) {
  // Built on the first call and kept until the program ends; the language lets only one thread run
  // the initializer while others wait.
  static const std::array<CaseMaps, 3> maps = [] {
    std::array<CaseMaps, 3> built;
    // This order fixes the indexes the switch below returns. Changing one without the other would
    // apply one page's letters to another's text.
    const int pages[3] = {kCodePageCentralEuropean, kCodePageCyrillic, kCodePageWestern};
    for (int i = 0; i < 3; ++i) {
      built[i] = {BuildCaseMap(pages[i], UnicodeUpper), BuildCaseMap(pages[i], UnicodeLower)};
    }
    return built;
  }();
  switch (code_page) {
    case kCodePageCentralEuropean:
      return maps[0];
    case kCodePageCyrillic:
      return maps[1];
    default:
      return maps[2];
  }
}

std::string MapBytes(std::string_view text, const ByteMap& map) {
  std::string out(text);
  // char may be signed, so a byte such as 0xE9 would be a negative index without the cast.
  for (char& c : out) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
  return out;
}

// Writes at most three bytes, so `c` must not pass U+FFFF; the 16-bit table entries keep to that.
// U+20AC comes out as E2 82 AC.
void AppendUtf8(char32_t c, std::string& out) {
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
}

// Decodes one UTF-8 character at `text[*pos]` and advances; malformed input (stray
// continuation bytes, overlong forms, surrogates, beyond U+10FFFF, cut-off sequences) yields
// U+FFFD and advances one byte.
char32_t NextUtf8(std::string_view text, size_t* pos) {
  // `*pos` must be below text.size(), as the lead byte is read without a check.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(*pos);
  int length = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++*pos;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // `minimum` is the smallest character that needs this length; a smaller result shows an
    // overlong form.
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    // Bytes 0x80-0xBF cannot start a character, 0xC0 and 0xC1 could only start overlong forms, and
    // 0xF5 and up would pass U+10FFFF.
    ++*pos;
    return 0xFFFD;
  }
  // Tested before the loop so that it cannot read past the end.
  if (*pos + length > text.size()) {
    ++*pos;
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(*pos + i);
    if ((next & 0xC0) != 0x80) {
      // Going on by one byte only keeps the byte that broke the sequence: C3 41 gives U+FFFD and
      // then 'A'.
      ++*pos;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // Some bad forms show only in the finished value: E0 80 80 gives 0, ED A0 80 gives 0xD800, and
  // F4 90 80 80 gives 0x110000.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++*pos;
    return 0xFFFD;
  }
  *pos += length;
  return c;
}

}  // namespace

int CodePageForLanguage(int language) {
  switch (language) {
    case 7:
      return kCodePageCyrillic;
    case 40:
    case 48:
    case 420:
    case 421:
      return kCodePageCentralEuropean;
    default:
      return kCodePageWestern;
  }
}

char32_t CodePageByteToUnicode(unsigned char byte, int code_page) {
  if (byte < 0x80) return byte;
  return HighTable(code_page)[byte - 0x80];
}

std::string CodePageToUtf8(std::string_view text, int code_page) {
  std::string out;
  // Only a lower bound: bytes from 0x80 up grow to two or three bytes.
  out.reserve(text.size());
  for (char c : text)
    AppendUtf8(CodePageByteToUnicode(static_cast<unsigned char>(c), code_page), out);
  return out;
}

std::string Utf8ToCodePage(std::string_view utf8, int code_page) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    // NextUtf8 moves `pos` by at least one on every path, so the loop ends. E2 82 cut off at the
    // end of the text gives two '?'.
    const int byte = UnicodeToByte(NextUtf8(utf8, &pos), code_page);
    out += byte >= 0 ? static_cast<char>(byte) : '?';
  }
  return out;
}

std::string ToUpperCp(std::string_view text, int code_page) {
  return MapBytes(text, CaseMapsFor(code_page).upper);
}

std::string ToLowerCp(std::string_view text, int code_page) {
  return MapBytes(text, CaseMapsFor(code_page).lower);
}

char ToUpperCp(char c, int code_page) {
  return static_cast<char>(CaseMapsFor(code_page).upper[static_cast<unsigned char>(c)]);
}

char ToLowerCp(char c, int code_page) {
  return static_cast<char>(CaseMapsFor(code_page).lower[static_cast<unsigned char>(c)]);
}

}  // namespace platform
