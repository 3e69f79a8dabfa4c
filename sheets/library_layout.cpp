/*
 * Turns a folder's entries into rectangles for a library window. Entries are sorted, then a flow
 * cursor fills rows of square cells, while cells read from pos.txt either fix an entry's place or
 * are stepped around. The work is done in grid units and converted to model units only when a
 * placement is stored. Nothing is kept between calls, so an earlier arrangement survives only
 * through the stored cells passed in.
 */
#include "sheets/library_layout.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

#include "platform/ascii_case.h"
#include "sheets/library_index.h"

namespace {

struct StoredCells {
  std::set<std::pair<long, long>> cells;  // (column, row), 1-based
  bool Holds(long left_grid, long top_grid) const {
    return cells.count({left_grid / kLibraryCellGrid + 1, top_grid / kLibraryCellGrid + 1}) > 0;
  }
};

// When two lines name the same file the first one wins, though the cells of both stay reserved in
// StoredCells.
const LibraryCellLine* FindStored(const std::vector<LibraryCellLine>& stored,
                                  const std::string& name) {
  for (const LibraryCellLine& cell : stored)
    if (platform::EqualsIgnoringAsciiCase(cell.file_name, name)) return &cell;
  return nullptr;
}

// Model units of a grid position; a cell pushed past the last row int holds stays at its edge.
int ModelUnits(long long grid) {
  return static_cast<int>(std::min<long long>(grid * kModelUnitsPerGrid, INT_MAX));
}

}  // namespace

bool CompareLibraryEntries(const LibraryLayoutEntry& a, const LibraryLayoutEntry& b) {
  if (a.folder != b.folder) return a.folder;
  if (a.parent != b.parent) return a.parent;
  return CompareEntryNames(a.sort_text.c_str(), b.sort_text.c_str()) < 0;
}

int LibraryLayoutWidth(int client_width, int client_height) {
  if (client_width > 0 && client_height > 0) return client_width / kModelUnitsPerGrid;
  return client_width;
}

LibraryLayout ArrangeLibraryEntries(const std::vector<LibraryLayoutEntry>& entries, int width,
                                    const std::vector<LibraryCellLine>& stored) {
  // The limit applies before sorting, so entries past it are dropped by input position, not by
  // name.
  const std::size_t count = std::min(entries.size(), kMaxLibraryWindowEntries);
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return CompareLibraryEntries(entries[a], entries[b]);
  });
  StoredCells cells;
  for (const LibraryCellLine& cell : stored) cells.cells.insert({cell.column, cell.row});

  LibraryLayout layout;
  const long long w = width;
  long long x = 0, y = 0;
  // The parent entry keeps its flow cell whatever pos.txt says; an entry stored in that cell
  // (a folder's file written before it had a way up) would lie hidden under it.
  std::optional<std::pair<long long, long long>> parent_cell;
  for (std::size_t index : order) {
    const LibraryLayoutEntry& entry = entries[index];
    // At width 400 a third entry would start at 272 and need 272 + 134 = 406, so it goes to the
    // next row. Without the x > 0 test a window narrower than one entry would leave its first row
    // empty.
    if (x > 0 && w < x + 134) {
      x = 0;
      y += kLibraryCellGrid;
    }
    long long left = x, top = y;
    const long long next = x + kLibraryCellGrid;
    const LibraryCellLine* own =
        stored.empty() || entry.parent ? nullptr : FindStored(stored, entry.file_name);
    if (own && parent_cell &&
        *parent_cell == std::make_pair((own->column - 1) * static_cast<long long>(kLibraryCellGrid),
                                       (own->row - 1) * static_cast<long long>(kLibraryCellGrid)))
      own = nullptr;
    if (entry.parent) parent_cell = std::make_pair(x, y);
    if (stored.empty() || entry.parent) {
      x = next;
    } else if (own) {
      // A stored entry leaves the flow cursor alone, so the next entry without a cell is still
      // offered x, y.
      left = (own->column - 1) * static_cast<long long>(kLibraryCellGrid);
      top = (own->row - 1) * static_cast<long long>(kLibraryCellGrid);
    } else if (cells.Holds(x, y)) {
      // Example with width 400 and cells (1,1) and (2,1) stored: a new entry at 0, 0 tries b =
      // 136, which is held, then b = 272, where 272 + 270 exceeds 400, so it lands at column 0 of
      // row 136. The cursor then continues from there at x = 136, y = 136.
      long long b = next, row = y;
      while (cells.Holds(b, row)) {
        b += kLibraryCellGrid;
        if (w < b + 270) {
          b = 0;
          row += kLibraryCellGrid;
        }
      }
      left = b;
      top = row;
      x = b + kLibraryCellGrid;
      y = row;
    } else {
      x = next;
    }
    const int height = entry.folder ? kLibraryFolderEntryGrid : kLibraryEntryGrid;
    LibraryPlacement placement;
    placement.entry = index;
    placement.left = ModelUnits(left);
    placement.top = ModelUnits(top);
    placement.right = ModelUnits(left + kLibraryEntryGrid);
    placement.bottom = ModelUnits(top + height);
    layout.extent_x = std::max(layout.extent_x, placement.right);
    layout.extent_y = std::max(layout.extent_y, placement.bottom);
    layout.placements.push_back(placement);
  }
  return layout;
}
