#pragma once
// Small text rules of the DXF reader: keyword codes, line trimming and the conversion of
// control codes and characters in texts.
#include <array>
#include <string>
#include <string_view>

namespace quillon {

// Exact, case-sensitive keyword lookup; 0 for any keyword the converter does not draw.
int DxfKeywordCode(std::string_view keyword);

// Leading blanks and tabs removed; trailing blanks stay.
std::string_view TrimDxfLine(std::string_view line);

// %%d, %%p, %%c, %%%, %%o, %%u and %%nnn control codes; every other character goes through
// the character table.
void ConvertDxfText(std::string& text, const std::array<unsigned char, 256>& characters);

}  // namespace quillon
