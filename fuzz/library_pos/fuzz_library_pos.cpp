// A library folder's pos.txt: any bytes give cells inside the grid and a window line whose
// zoom is usable and whose size stays inside int once scaled.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sheets/library_positions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LibraryPositions positions = ParseLibraryPositions(text);
  if (positions.cells.size() > kMaxLibraryPositionRows) std::abort();
  for (const LibraryCellLine& cell : positions.cells) {
    if (cell.column < 1 || cell.row < 1 || cell.column > kMaxLibraryCell ||
        cell.row > kMaxLibraryCell || cell.file_name.empty())
      std::abort();
  }
  if (positions.window) {
    const LibraryWindowLine& w = *positions.window;
    if (!std::isfinite(w.zoom) || !(w.zoom > 0.0)) std::abort();
    if (std::llabs(static_cast<long long>(w.width) * 1024) > 0x7FFFFFFF ||
        std::llabs(static_cast<long long>(w.height) * 1024) > 0x7FFFFFFF)
      std::abort();
  }
  return 0;
}
