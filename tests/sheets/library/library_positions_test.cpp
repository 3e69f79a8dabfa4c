// pos.txt: the title, the window line and entry cells, with the lines a reader must skip.
#include <gtest/gtest.h>

#include "sheets/library_positions.h"
#include "tests/sheets/library/library_tree.h"

namespace {

TEST(LibraryPositions, LinesByTheirOwnForm) {
  const LibraryPositions positions =
      ParseLibraryPositions("1 2 a b.ct\r\n-1 -1 0 0 0.5\nTITLE=Valves\n3 4 c.ct\nTITLE=Second\n");
  ASSERT_TRUE(positions.title);
  EXPECT_EQ(*positions.title, "Valves");
  ASSERT_TRUE(positions.window);
  EXPECT_EQ(positions.window->x, -1);
  EXPECT_EQ(positions.window->zoom, 0.5);
  ASSERT_EQ(positions.cells.size(), 2u);
  EXPECT_EQ(positions.cells[0].file_name, "a b.ct");
  EXPECT_EQ(positions.cells[0].column, 1);
  EXPECT_EQ(positions.cells[0].row, 2);
  EXPECT_EQ(positions.cells[1].file_name, "c.ct");
}

TEST(LibraryPositions, CellsAndWindowLinesOutOfRangeAreSkipped) {
  struct Case {
    const char* line;
    bool cell;
    bool window;
  };
  const Case cases[] = {
      {"0 1 a.ct", false, false},
      {"1 0 a.ct", false, false},
      {"-1 1 a.ct", false, false},
      {"15421 1 a.ct", false, false},
      {"1 15421 a.ct", false, false},
      {"15420 15420 a.ct", true, false},
      {"1 1 ", false, false},
      {"x 1 a.ct", false, false},
      {"0 0 100 100 nan", false, false},
      {"0 0 100 100 0", false, false},
      {"0 0 100 100 -1", false, false},
      {"0 0 100 100 inf", false, false},
      {"0 0 3000000 10 1", false, false},
      {"0 0 2000000 10 1", false, true},
      {"-1 -1 0 0 0.5", false, true},
      {"TITLE", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const LibraryPositions positions = ParseLibraryPositions(c.line);
    EXPECT_EQ(positions.cells.size(), c.cell ? 1u : 0u);
    EXPECT_EQ(positions.window.has_value(), c.window);
  }
}

TEST(LibraryPositions, TitleIsFoundWithoutCaseInTheFileName) {
  LibraryTree tree("positions_title");
  tree.Text("v/POS.TXT", "1 1 a.ct\nTITLE=Ventile\n");
  const auto title = ReadLibraryTitle(tree.sym() + "/v", 49);
  ASSERT_TRUE(title);
  EXPECT_EQ(*title, "Ventile");
  EXPECT_FALSE(ReadLibraryTitle(tree.sym(), 1));
  tree.Text("w/pos.txt", "TITLE");
  EXPECT_FALSE(ReadLibraryTitle(tree.sym() + "/w", 1));
}

}  // namespace
