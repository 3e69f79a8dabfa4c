/*
 * Feeds small library files from memory to the position reader and checks the scroll position, the
 * scale and the two flags it reports. Each table row becomes the third line of a file whose header
 * carries the row's type word.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sheets/library_entry_position.h"

namespace {

// A line without the trailing 1 is shifted by 32 and 48 divided by the scale: at 2.0, 400 and 300
// become 416 and 324. A scale of 0, a negative one, nan or inf counts as 1.0, hence 432 and 348.
// 4294967696 is 2^32 + 400 and must not wrap to 400, and 2147483647 has no room for the shift.
TEST(LibraryEntryPosition, ThePositionLineOpensTheView) {
  struct Case {
    const char* type;
    const char* line;
    bool circuit, has_position;
    int x, y;
    double scale;
  } cases[] = {
      {"Schaltkreis2", "POS 400 300 2.0", true, true, 416, 324, 2.0},
      {"Schaltkreis2", "POS 400 300 2.0 1", true, true, 400, 300, 2.0},
      {"Schaltkreis1", "POS 0400 0300 1.000000 1", true, true, 400, 300, 1.0},
      {"Schaltkreis2", "POS 400 300 0", true, true, 432, 348, 1.0},
      {"Schaltkreis2", "POS 400 300 -2 1", true, true, 400, 300, 1.0},
      {"Schaltkreis2", "POS 400 300 nan 1", true, true, 400, 300, 1.0},
      {"Schaltkreis2", "POS 400 300 inf 1", true, true, 400, 300, 1.0},
      {"Schaltkreis2", "POS 4294967696 300 1.0 1", true, false, -1, -1, 1.0},
      {"Schaltkreis2", "POS 2147483647 300 1.0", true, false, -1, -1, 1.0},
      // The older line's shift divided by a tiny scale leaves every integer's range.
      {"Schaltkreis2", "POS 400 300 2e-21", true, false, -1, -1, 1.0},
      {"Schaltkreis2", "VIEWOPT 0 0", true, false, -1, -1, 1.0},
      {"Wissensbasis", "POS 400 300 2.0 1", false, false, -1, -1, 1.0},
  };
  for (const Case& c : cases) {
    const std::string bytes =
        std::string("Kestrane ") + c.type + " 1.1.2024 1:1:1\nOBJ 1\n" + c.line + "\n";
    // Mode "r" never writes through the pointer, which makes the const_cast harmless, and bytes
    // must outlive the stream.
    std::FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
    LibraryEntryPosition p;
    EXPECT_EQ(ReadLibraryEntryPosition(f, &p), c.circuit) << c.line;
    EXPECT_EQ(p.has_position, c.has_position) << c.line;
    EXPECT_EQ(p.scroll_x, c.x) << c.line;
    EXPECT_EQ(p.scroll_y, c.y) << c.line;
    EXPECT_EQ(p.scale, c.scale) << c.line;
    std::fclose(f);
  }
}

}  // namespace
