// The option files: colours, line types and the character table.
#include <gtest/gtest.h>

#include "quillon/dxf_options.h"

namespace quillon {
namespace {

DxfOptions Read(const std::string& ascii, const std::string& colours, const std::string& lines) {
  DxfOptions options;
  MemoryLineSource a(ascii, kOptionLineChars), c(colours, kOptionLineChars),
      l(lines, kOptionLineChars);
  ReadCharacterLines(options, a);
  ReadColourLines(options, c);
  ReadLineTypeLines(options, l);
  return options;
}

TEST(DxfOptions, ColourFile) {
  const DxfOptions o = Read(
      "",
      "1 Orange\n2 DARKORANGE\n3 darkyellow\n255 red\n-1 red\n4\nx red\n5 mauve\n6 red\n6 blue\n",
      "");
  EXPECT_EQ(ColourByIndex(o, 1), 0x008080);
  EXPECT_EQ(ColourByIndex(o, 2), 0x000080);
  EXPECT_EQ(ColourByIndex(o, 3), 0x008080);
  EXPECT_EQ(ColourByIndex(o, 5), 0);         // unknown name is black
  EXPECT_EQ(ColourByIndex(o, 6), 0xFF0000);  // the later line wins
  EXPECT_EQ(ColourByIndex(o, 255), 0);       // out of the table
  EXPECT_EQ(ColourByIndex(o, -1), 0);
  EXPECT_EQ(ColourByIndex(Read("", "", ""), 1), 0);  // empty file: all black
}

TEST(DxfOptions, LineTypes) {
  const DxfOptions o = Read("", "", "Dashed DOT\nDASHED HIDDEN\nlonely\nMYDOT dot\n");
  EXPECT_EQ(LineTypeByName(o, "DASHED"), 4);  // the earlier of two names differing in case
  EXPECT_EQ(LineTypeByName(o, "mydot"), 4);
  EXPECT_EQ(LineTypeByName(o, "CENTER"), 2);   // in neither list: solid
  EXPECT_EQ(LineTypeByName(o, "dashdot"), 5);  // the built-in names
  EXPECT_EQ(LineTypeByName(o, "HIDDEN"), 1);
  std::string many;
  for (int i = 0; i < 210; ++i) many += "T" + std::to_string(i) + " DOT\n";
  const DxfOptions full = Read("", "", many);
  EXPECT_EQ(full.line_types.size(), kMaxDxfLineTypes);
  EXPECT_EQ(LineTypeByName(full, "T199"), 4);
  EXPECT_EQ(LineTypeByName(full, "T200"), 2);
}

TEST(DxfOptions, CharacterTable) {
  const DxfOptions o = Read("65 66\nc d\n0 x\n300 65\n-5 65\n", "", "");
  EXPECT_EQ(o.characters['A'], 'B');  // two numbers
  EXPECT_EQ(o.characters['c'], 'd');  // two characters
  EXPECT_EQ(o.characters['0'], 'x');  // the digit 0 falls back to its character code
  EXPECT_EQ(o.characters[44], 44);    // 300 and -5 are ignored
  const DxfOptions identity = Read("", "", "");
  for (int c = 0; c < 256; ++c) ASSERT_EQ(identity.characters[c], c);
}

TEST(DxfOptions, OverlongLinesAndWordsDoNotSpill) {
  const std::string long_word(400, 'q');
  const DxfOptions o = Read("", "7 " + long_word + "\n8 red\n", long_word + " DOT\n");
  EXPECT_EQ(ColourByIndex(o, 8), 0x0000FF);
  ASSERT_FALSE(o.line_types.empty());
  EXPECT_LE(o.line_types[0].first.size(), kOptionWordChars);
}

}  // namespace
}  // namespace quillon
