/*
 * Maps keywords to entity codes, strips leading blanks and decodes the control codes in texts.
 * ConvertDxfText makes one pass from left to right into a new string, so its output is never
 * decoded a second time.
 */
#include "quillon/dxf_text.h"

#include "quillon/dxf_table.h"

namespace quillon {

int DxfKeywordCode(std::string_view keyword) {
  struct Entry {
    std::string_view keyword;
    int code;
  };
  static constexpr Entry kKeywords[] = {
      {"TEXT", kDxfText},     {"LINE", kDxfLine},         {"CIRCLE", kDxfCircle},
      {"ARC", kDxfArc},       {"POLYLINE", kDxfPolyline}, {"VERTEX", kDxfVertex},
      {"ATTRIB", kDxfAttrib}, {"SEQEND", kDxfSeqend},     {"SOLID", kDxfSolid},
      {"BLOCK", kDxfHeader},  {"SECTION", kDxfHeader},    {"LAYER", kDxfLayer},
      {"ENDBLK", kDxfEnd},    {"ENDSEC", kDxfEnd},        {"INSERT", kDxfInsert},
      {"TABLE", kDxfTable},   {"EOF", kDxfEof},           {"ATTDEF", kDxfAttdef},
  };
  for (const Entry& entry : kKeywords) {
    if (entry.keyword == keyword) return entry.code;
  }
  return kDxfNone;
}

std::string_view TrimDxfLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  // The result is a view into the caller's line and must not outlive it; a line of blanks gives an
  // empty view.
  return line.substr(i);
}

void ConvertDxfText(std::string& text, const std::array<unsigned char, 256>& characters) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  while (i < n) {
    // A %% with nothing after it is no control code; both signs go through the character table.
    if (text[i] == '%' && i + 1 < n && text[i + 1] == '%' && i + 2 < n) {
      const char c = lower(text[i + 2]);
      if (c == 'd' || c == 'p' || c == 'c' || c == '%') {
        // These bytes are written as they are, bypassing the character table.
        out.push_back(c == 'd' ? '\xBA' : c == 'p' ? '\xB1' : c == 'c' ? '\xD8' : '%');
        i += 3;
        continue;
      }
      // The code is dropped and the text around it stays.
      if (c == 'o' || c == 'u') {
        i += 3;
        continue;
      }
      if (i + 4 < n) {
        // 5328 is 48 * 111, the share of the three ASCII digits' own codes. For %%065 the sum is
        // 4800 + 540 + 53 = 5393, which leaves 65.
        const int value = 100 * static_cast<unsigned char>(text[i + 2]) +
                          10 * static_cast<unsigned char>(text[i + 3]) +
                          static_cast<unsigned char>(text[i + 4]) - 5328;
        if (value >= 0 && value <= 255) {
          out.push_back(static_cast<char>(characters[value]));
          i += 5;
          continue;
        }
      }
    }
    // Without the cast, a byte above 127 could give a negative index where char is signed.
    out.push_back(static_cast<char>(characters[static_cast<unsigned char>(text[i])]));
    ++i;
  }
  text.swap(out);
}

}  // namespace quillon
