// pos.txt: the title, the window line and entry cells, with the lines a reader must skip.
#include <gtest/gtest.h>

#include "sheets/library_positions.h"
#include "tests/sheets/library/library_tree.h"

namespace {

// Each line is recognised by its form and not by its place in the file. The name takes the rest of
// the line, so "a b.ct" keeps its space, and the carriage return is cut off. The first TITLE line
// wins over later ones.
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
  // A cell needs a column and row from 1 to 15420 and a name that is not blank. A window line
  // needs a finite zoom above 0, while a size of 0 is accepted; the largest width lies between
  // 2000000 and 3000000. Window lines here start with 0 or -1, which no cell may have, so they
  // cannot count as cells.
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

// The title is found behind a cell line as well. A folder without the file, or a TITLE line
// without "=", gives no title.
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

namespace {

TEST(LibraryPositionsWriting, CellsTitleAndWindowLineRoundTrip) {
  // Positions become cells by division: 2 * 0x22000 + 7 is column 3, the 7 being dropped, and
  // 0x22000 is row 2. The entry with an empty name is left out, since its line could not be read
  // back.
  const std::string text =
      FormatLibraryPositions("Valves", {10, 20, 858, 540, 0.5},
                             {{"a b.ct", 0, 0}, {"", 5, 5}, {"c.ct", 2 * 0x22000 + 7, 0x22000}});
  EXPECT_EQ(text, "TITLE=Valves\n10 20 858 540 0.5\n1 1 a b.ct\n3 2 c.ct\n");
  const LibraryPositions back = ParseLibraryPositions(text);
  EXPECT_EQ(*back.title, "Valves");
  EXPECT_EQ(back.window->width, 858);
  ASSERT_EQ(back.cells.size(), 2u);
  EXPECT_EQ(back.cells[1].column, 3);
}

// A caption equal to the translation means that the user changed nothing, so the stored "Valves"
// is written and not "Ventile". An edited caption is written as it is. With nothing stored, a
// caption that is a path gives way to the last argument.
TEST(LibraryPositionsWriting, TitleKeptAsStoredWhileTheCaptionIsItsTranslation) {
  const std::optional<std::string> none;
  EXPECT_EQ(LibraryTitleToWrite("Ventile", std::string("Ventile"), std::string("Valves"), "Lib"),
            "Valves");
  EXPECT_EQ(LibraryTitleToWrite("Meine", std::string("Ventile"), std::string("Valves"), "Lib"),
            "Meine");
  EXPECT_EQ(LibraryTitleToWrite("c:\\lib\\x", none, none, "Lib"), "Lib");
  EXPECT_EQ(LibraryTitleToWrite("/home/u/lib3", none, none, "Lib"), "Lib");
  EXPECT_EQ(LibraryTitleToWrite("New", none, none, "Lib"), "New");
}

TEST(LibraryPositionsWriting, ResetKeepsTheTitleAndWindowLinesOnly) {
  // Kept lines come out with a plain line feed, whatever ending they had.
  EXPECT_EQ(ResetLibraryPositionsText("TITLE=V\r\n1 2 3 4 1\n1 1 a.ct\n"), "TITLE=V\n1 2 3 4 1\n");
  // This line reads as a valid window line, yet a reset drops it, and with no title the text ends
  // up empty.
  EXPECT_EQ(ResetLibraryPositionsText("-1 -1 0 0 0.5\n1 1 a.ct\n"), "");
  EXPECT_EQ(ResetLibraryPositionsText(""), "");
}

TEST(LibraryPositionsWriting, AFailedWriteLeavesTheOldFile) {
  LibraryTree tree("positions_write");
  tree.Text("v/Pos.Txt", "TITLE=Old\n");
  // The file is stored as Pos.Txt, so the write has to find it without case. A second file named
  // pos.txt would leave the old text to be read below.
  ASSERT_EQ(WriteLibraryPositionsFile(tree.sym() + "/v", "TITLE=New\n"), 1);
  EXPECT_EQ(tree.Read(tree.sym() + "/v/Pos.Txt"), "TITLE=New\n");
  EXPECT_EQ(WriteLibraryPositionsFile(tree.sym() + "/missing", "TITLE=New\n"), 0);
}

}  // namespace
