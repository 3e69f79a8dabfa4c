// Arranging a library window: rows as wide as the window, stored cells kept, a new entry moved
// off a stored cell, folder entries shorter, the parent first, and the cap on entries.
#include "sheets/library_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Both texts get the same value, so the sorted order is the same whichever of them is compared.
// The two flags mark a folder and the parent entry; a symbol is neither.
LibraryLayoutEntry Symbol(const std::string& name) { return {name, name, false, false}; }

// The division drops the offset inside a cell, so a margin in front of an entry does not change
// the result. Adding 1 gives the one-based column and row that pos.txt uses.
std::pair<long, long> Cell(const LibraryPlacement& p) {
  return {p.left / kLibraryCellModelUnits + 1, p.top / kLibraryCellModelUnits + 1};
}

// Placements come out sorted by name: 0.ct, a.ct, b.ct. Cells 1 and 2 of the first row are stored
// for the other two, so 0.ct goes to column 3 although it sorts first. The stored "B.CT" still
// finds "b.ct", as case is ignored.
TEST(LibraryLayout, NewEntryOnAStoredCellMovesToTheNextFree) {
  const std::vector<LibraryLayoutEntry> entries = {Symbol("b.ct"), Symbol("0.ct"), Symbol("a.ct")};
  const LibraryLayout layout =
      ArrangeLibraryEntries(entries, 600, {{1, 1, "a.ct"}, {2, 1, "B.CT"}});
  ASSERT_EQ(layout.placements.size(), 3u);
  // A placement holds an index into the input list, not a name, so it has to be looked up in the
  // unsorted entries.
  EXPECT_EQ(entries[layout.placements[0].entry].file_name, "0.ct");
  EXPECT_EQ(Cell(layout.placements[0]), std::make_pair(3L, 1L));
  EXPECT_EQ(Cell(layout.placements[1]), std::make_pair(1L, 1L));
  EXPECT_EQ(Cell(layout.placements[2]), std::make_pair(2L, 1L));
}

TEST(LibraryLayout, EntriesPerRowFollowTheWidth) {
  // 555008 is 542 * 1024, so this call comes to the same 542 that the next one passes in directly.
  EXPECT_EQ(LibraryLayoutWidth(555008, 100), 542);
  EXPECT_EQ(LibraryLayoutWidth(542, 0), 542);
  // 542 is the narrowest width that holds four entries, and one less gives three. Widths too small
  // for a single entry still give one per row, so a row is never empty.
  const std::pair<int, long> cases[] = {{542, 4}, {541, 3}, {100, 1}, {7, 1}};
  for (auto [width, per_row] : cases) {
    SCOPED_TRACE(width);
    std::vector<LibraryLayoutEntry> entries;
    // The names s0 to s7 sort in the order they are made, so placement i is the i-th cell. Eight
    // entries are enough to reach the second row even at four per row.
    for (int i = 0; i < 8; ++i) entries.push_back(Symbol("s" + std::to_string(i) + ".ct"));
    const LibraryLayout layout = ArrangeLibraryEntries(entries, width, {});
    EXPECT_EQ(Cell(layout.placements[static_cast<std::size_t>(per_row - 1)]),
              std::make_pair(per_row, 1L));
    EXPECT_EQ(Cell(layout.placements[static_cast<std::size_t>(per_row)]), std::make_pair(1L, 2L));
  }
}

// The expected order is the parent, then Air and valves by name without regard to case, then the
// symbol.
TEST(LibraryLayout, FoldersFirstParentFirstAndShorter) {
  const std::vector<LibraryLayoutEntry> entries = {Symbol("a.ct"),
                                                   {"valves", "Valves", true, false},
                                                   {"..", "..", true, true},
                                                   {"Air", "air", true, false}};
  const LibraryLayout layout = ArrangeLibraryEntries(entries, 1000, {{1, 1, ".."}});
  ASSERT_EQ(layout.placements.size(), 4u);
  EXPECT_EQ(layout.placements[0].entry, 2u);
  EXPECT_EQ(layout.placements[1].entry, 3u);
  EXPECT_EQ(layout.placements[2].entry, 1u);
  EXPECT_EQ(layout.placements[3].entry, 0u);
  const LibraryPlacement& folder = layout.placements[2];
  const LibraryPlacement& symbol = layout.placements[3];
  // The tops are equal, so the 16 * 1024 units a folder entry lacks in height are missing at its
  // bottom.
  EXPECT_EQ(folder.top, symbol.top);
  EXPECT_EQ(folder.bottom - folder.top, 117 * 1024);
  EXPECT_EQ(symbol.bottom - symbol.top, 133 * 1024);
  EXPECT_EQ(symbol.right - symbol.left, 133 * 1024);
  // The symbol is last in the only row, so its right edge is the rightmost. The extent follows
  // that edge but does not fall below the minimum.
  EXPECT_EQ(layout.extent_x,
            kLibraryMinimumExtent > symbol.right ? kLibraryMinimumExtent : symbol.right);
}

// A folder's pos.txt written before it had a way up stores its first entry in the parent's
// cell: that entry moves off it to the next free cell instead of hiding under the "up" card.
TEST(LibraryLayout, NoEntryLiesUnderTheParent) {
  const std::vector<LibraryLayoutEntry> entries = {
      Symbol("first.ct"), Symbol("second.ct"), {"..", "..", true, true}};
  const LibraryLayout layout =
      ArrangeLibraryEntries(entries, 1000, {{1, 1, "first.ct"}, {2, 1, "second.ct"}});
  ASSERT_EQ(layout.placements.size(), 3u);
  std::set<std::pair<long, long>> cells;
  for (const LibraryPlacement& p : layout.placements) cells.insert(Cell(p));
  // A set drops duplicates, so three cells for three entries means that no two share one.
  EXPECT_EQ(cells.size(), 3u);
  EXPECT_EQ(Cell(layout.placements[0]), std::make_pair(1L, 1L));  // the parent
  EXPECT_EQ(Cell(layout.placements[1]), std::make_pair(3L, 1L));  // first.ct, moved on
  EXPECT_EQ(Cell(layout.placements[2]), std::make_pair(2L, 1L));  // second.ct, where stored
}

TEST(LibraryLayout, FarCellsStayInsideInt) {
  // 15420 is the last cell number accepted. With the 0x22000 units a cell takes in pos.txt, 15420
  // cells end at 2147450880, just under the int limit of 2147483647, and one more would pass it.
  const LibraryPositions positions =
      ParseLibraryPositions("15420 15420 far.ct\n15421 1 past.ct\n0 1 zero.ct\n-1 1 minus.ct\n");
  const LibraryLayout layout =
      ArrangeLibraryEntries({Symbol("far.ct"), Symbol("past.ct")}, 600, positions.cells);
  EXPECT_EQ(Cell(layout.placements[0]), std::make_pair(15420L, 15420L));
  // An overflow in the right edge would wrap to a negative number and fail here.
  EXPECT_GT(layout.placements[0].right, layout.placements[0].left);
  EXPECT_EQ(layout.extent_x, layout.placements[0].right);
  // Its stored line was skipped by the parser, so past.ct is placed like a new entry, in the first
  // free cell.
  EXPECT_EQ(Cell(layout.placements[1]), std::make_pair(1L, 1L));
}

TEST(LibraryLayout, AtMost4096EntriesArePlaced) {
  // All names are equal, which also shows that duplicates are placed one by one and not merged.
  std::vector<LibraryLayoutEntry> entries(5000, Symbol("x.ct"));
  EXPECT_EQ(ArrangeLibraryEntries(entries, 600, {}).placements.size(), kMaxLibraryWindowEntries);
}

}  // namespace
