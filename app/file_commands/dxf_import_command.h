#pragma once
// Reading a DXF drawing into a sheet: the dialog (shown again while the scale is out of range),
// the converter found in the program's bin/ (else under the ini's EXEDIR), the import, and
// afterwards the first drawing dropped when the converter delivered the ungrouped elements
// as one, and the new objects moved onto the grid.
#include <optional>
#include <string>

inline constexpr int kMessageValueRange = 127;
inline constexpr int kTextScale = 512;
inline constexpr double kDxfScaleMinimum = 0.01;
inline constexpr double kDxfScaleMaximum = 100.0;

// The converter's path: <start folder>/bin/<converter>, unless that cannot be read and
// `exe_dir` holds more than one character, then <exe_dir>/bin/<converter>.
std::string DxfConverterPath(const std::string& start_folder,
                             const std::optional<std::string>& exe_dir);

// 1 when the drawing came in, 0 when the user cancelled or the import failed (message 462).
// The option files are looked for in the converter's folder.
int ImportDxfDrawing(int sheet, const std::string& path, const std::string& start_folder,
                     const std::optional<std::string>& exe_dir);
