#pragma once
// The three option files that map what a DXF drawing says onto the program's drawing records:
// dxfascii.txt (character translation), dxfcolor.txt (DXF colour index -> RGB) and
// dxfline.txt (DXF line-type name -> line style). One DxfOptions belongs to one conversion.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quillon/line_source.h"

namespace quillon {

inline constexpr int kDxfColourCount = 255;  // indices 0..254
inline constexpr size_t kMaxDxfLineTypes = 200;
inline constexpr size_t kOptionLineChars = 249;
inline constexpr size_t kOptionWordChars = 127;

struct DxfOptions {
  std::array<unsigned char, 256> characters{};          // entry c replaces the character c in texts
  std::array<int, kDxfColourCount> colours{};           // 0x00BBGGRR, 0 (black) where not named
  std::vector<std::pair<std::string, int>> line_types;  // name as written, style code

  DxfOptions() { ResetCharacters(); }
  void ResetCharacters();
};

// Colour names compared without regard to case; any other name is black.
int ColourByName(std::string_view name);
// The colour of a DXF colour index; 0 for an index outside 0..254.
int ColourByIndex(const DxfOptions& options, int index);
// SOLID 2, DOT 4, DASHED 3, DASHDOT 5, HIDDEN 1 (without regard to case); anything else 2.
int LineStyleByName(std::string_view name);
// The first line-type entry whose name equals `name` without regard to case, else
// LineStyleByName(name).
int LineTypeByName(const DxfOptions& options, std::string_view name);

// Line parsers, one per file; a line that does not give both fields changes nothing.
void ReadCharacterLines(DxfOptions& options, LineSource& lines);
void ReadColourLines(DxfOptions& options, LineSource& lines);
void ReadLineTypeLines(DxfOptions& options, LineSource& lines);

// Reads dxfascii.txt, dxfcolor.txt and dxfline.txt in that order; false as soon as one cannot
// be opened (the files after it are not read).
bool ReadDxfOptionFiles(DxfOptions& options, const std::string& colour_path,
                        const std::string& line_type_path, const std::string& character_path);

}  // namespace quillon
