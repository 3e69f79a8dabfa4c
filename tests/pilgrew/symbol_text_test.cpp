// Reading the symbol text file and looking texts up by name, file and language.
#include <cstring>
#include <string>

#include "pilgrew/symtext_hash.h"
#include "symtext_fixture.h"

namespace {

// The hash table as its generator defines it, computed here on its own.
std::uint16_t Table(int k) {
  std::uint32_t x = 13;
  for (int i = 0; i <= k; ++i) x = x * 214013u + 2531011u;
  return static_cast<std::uint16_t>((x >> 16) & 0x7FFF);
}

}  // namespace

TEST(PilgrewHash, TableAndBytesAsSigned) {
  EXPECT_EQ(pilgrew::HashTableValue(0), Table(0));
  EXPECT_EQ(pilgrew::HashTableValue(254), Table(254));
  const struct {
    std::string text;
    std::uint32_t hash;
  } cases[] = {
      {"", 0},
      {"A", Table(65)},
      {"AB", static_cast<std::uint32_t>(Table(65) ^ Table(66))},
      // From the 17th byte from the end on, a byte's index grows by one per 16 positions.
      {std::string(17, 'A'), Table(66)},
      // High bytes count as negative and the sum wraps as an unsigned 32-bit number before
      // the modulo (2^32 - 64 is 192 modulo 255): never a negative index.
      {"\xC0", Table(192)},
      {"\xFF", Table(0)},
      {"\x80", Table(128)},
      {std::string(17, '\xC0'), Table(193)},
      {"\xC0\x41", static_cast<std::uint32_t>(Table(192) ^ Table(65))},
  };
  for (const auto& c : cases) EXPECT_EQ(pilgrew::HashText(c.text.c_str()), c.hash) << c.text;
  EXPECT_EQ(pilgrew::HashText(nullptr), 0u);
}

TEST(PilgrewHash, CacheSlotsStayInRange) {
  for (int lang : {1, 7, 49, 420, -1, -100000, 2147483647, -2147483647 - 1}) {
    for (const char* path : {static_cast<const char*>(nullptr), "a/b.ct", "\xC0\xFF"}) {
      const int slot = pilgrew::CacheSlotOf("Zylinder", path, lang);
      EXPECT_GE(slot, 0);
      EXPECT_LT(slot, 2000);
    }
  }
}

TEST_F(SymTextTest, TheFirstGroupWithTheLanguageWinsWithoutAPath) {
  EXPECT_EQ(Load("49  Ventil\n1   Valve one\n\n49  Ventil\n1   Valve two\n"), 2);
  EXPECT_EQ(Text(DLLGetSymText("Ventil", nullptr, 1)), "Valve one");
  EXPECT_EQ(Text(DLLGetSymText("Ventil", nullptr, 49)), "Ventil");
  EXPECT_EQ(Text(DLLGetSymText("Valve two", nullptr, 49)), "Ventil");
}

TEST_F(SymTextTest, PathsChooseTheGroupThatNamesTheFile) {
  Load(
      "49  Ventil\tVA VB\n1   Valve A\n\n"
      "49  Ventil\tVC\n1   Valve C\n\n"
      "49  Ventil\n1   Valve untagged\n");
  const struct {
    const char* path;
    const char* text;
  } cases[] = {
      {"lib/pneu/vc.ct", "Valve C"},
      {"C:\\lib\\pneu\\vc.ct", "Valve C"},      // '\' separates too
      {"lib/pneu/Vb.sym", "Valve A"},           // upper-cased, extension dropped
      {"lib/pneu/vb", "Valve A"},               // no extension
      {"lib/pneu/other.ct", "Valve untagged"},  // no group names it: the last name match
      {"lib/vc.d/file.ct", "Valve untagged"},   // the folder does not count
      {"lib/.ct", "Valve untagged"},            // an empty base name names no file
  };
  for (const auto& c : cases) EXPECT_EQ(Text(DLLGetSymText("Ventil", c.path, 1)), c.text) << c.path;
}

TEST_F(SymTextTest, AnEntryWithoutTabNeverMatchesAPath) {
  Load("49  Pumpe\n1   Pump first\n\n49  Pumpe\n1   Pump second\n");
  EXPECT_EQ(Text(DLLGetSymText("Pumpe", "lib/PUMPE.ct", 1)), "Pump second");
  EXPECT_EQ(Text(DLLGetSymText("Pumpe", nullptr, 1)), "Pump first");
}

TEST_F(SymTextTest, LongBaseNamesAreMatchedWhole) {
  const std::string base(300, 'Q');
  Load("49  Lang\t" + base + "\n1   Long\n\n49  Lang\n1   Other\n");
  const std::string path = "lib/" + std::string(300, 'q') + ".ct";
  EXPECT_EQ(Text(DLLGetSymText("Lang", path.c_str(), 1)), "Long");
}

TEST_F(SymTextTest, FallsBackToLanguageOneAndCachesItThere) {
  Load("49  Zylinder\n1   Cylinder\n");
  EXPECT_EQ(Text(DLLGetSymText("Zylinder", nullptr, 7)), "Cylinder");
  EXPECT_EQ(Text(pilgrew::CachedSymbolText("Zylinder", nullptr, 1)), "Cylinder");
  EXPECT_EQ(pilgrew::CachedSymbolText("Zylinder", nullptr, 7), nullptr);
  // A name with no text in either language: null after the fallback.
  EXPECT_EQ(DLLGetSymText("Kolben", nullptr, 7), nullptr);
  EXPECT_EQ(DLLGetSymText("Zylinder", nullptr, 1), DLLGetSymText("Zylinder", nullptr, 7));
}

TEST_F(SymTextTest, CacheTellsPathsAndLanguagesApart) {
  Load("49  Ventil\tVA\n1   Valve A\n\n49  Ventil\n1   Valve plain\n");
  EXPECT_EQ(Text(DLLGetSymText("Ventil", "x/va.ct", 1)), "Valve A");
  EXPECT_EQ(Text(DLLGetSymText("Ventil", nullptr, 1)), "Valve A");
  EXPECT_EQ(Text(DLLGetSymText("Ventil", "x/vz.ct", 1)), "Valve plain");
  EXPECT_EQ(Text(DLLGetSymText("Ventil", "x/va.ct", 49)), "Ventil");
  EXPECT_EQ(Text(DLLGetSymText("Ventil", "x/va.ct", 1)), "Valve A");
}

TEST_F(SymTextTest, ResultsOutliveTheirCacheSlots) {
  Load("49  Zylinder\n1   Cylinder\n");
  const char* first = DLLGetSymText("Zylinder", nullptr, 1);
  ASSERT_NE(first, nullptr);
  // Every slot is taken over by other names; the name copies are freed, the text stays.
  for (int i = 0; i < 20000; ++i) {
    const std::string name = "Zylinder" + std::to_string(i);
    DLLGetSymText(name.c_str(), "lib/some/file.ct", 49);
  }
  EXPECT_STREQ(first, "Cylinder");
}

TEST_F(SymTextTest, NullNameAndNoFile) {
  EXPECT_EQ(DLLGetSymText(nullptr, nullptr, 1), nullptr);
  EXPECT_EQ(DLLGetSymText(nullptr, "a/b.ct", 49), nullptr);
  EXPECT_EQ(DLLInitSym((folder_ / "missing.dat").c_str()), 0);
  EXPECT_EQ(DLLInitSym(nullptr), 0);
  EXPECT_EQ(DLLGetSymText("Zylinder", nullptr, 7), nullptr);
}

// What the reader makes of the lines of a file: the group count and one look-up.
TEST_F(SymTextTest, LineLayout) {
  const struct {
    const char* what;
    std::string lines;
    int groups;
    const char* name;
    int lang;
    const char* text;
  } cases[] = {
      {"a line starting with a letter is ignored", "49  Ventil\nx1  junk\n1   Valve\n", 1, "Ventil",
       1, "Valve"},
      {"empty lines at the end make no group", "49  Ventil\n1   Valve\n\n\n\n", 1, "Ventil", 1,
       "Valve"},
      {"several empty lines end one group", "\n\n49  A\n1   a\n\n\n49  B\n1   b\n", 2, "B", 1, "b"},
      {"CRLF line ends", "49  Ventil\r\n1   Valve\r\n\r\n49  X\r\n", 2, "Ventil", 1, "Valve"},
      {"a line that only starts a group still ends the one before", "49  A\n1   a1\n\nzz\n1   a2\n",
       2, "a2", 49, "a2"},
      {"language 0 does not end the group", "49  Ventil\n0   zero\n1   Valve\n", 1, "Ventil", 1,
       "Valve"},
      {"0 in 16 bits does not end the group", "49  Ventil\n65536 x\n1   Valve\n", 1, "Ventil", 1,
       "Valve"},
      {"a negative first language skips the group", "-49 Ventil\n1   Hidden\n", 1, "Ventil", 1,
       nullptr},
      {"a short line gives an empty text", "49  Ventil\n7 x\n", 1, "Ventil", 7, ""},
      {"a number without a word is ignored", "49  Ventil\n7   \n1   Valve\n", 1, "Ventil", 7,
       "Valve"},
      {"languages above 99 sit in four characters", "49  Ventil\n420 Ventil cz\n", 1, "Ventil", 420,
       "Ventil cz"},
      {"the last entry of a language wins", "49  Ventil\n1   one\n1   two\n", 1, "Ventil", 1,
       "two"},
  };
  for (const auto& c : cases) {
    pilgrew::ResetSymbolTexts();
    EXPECT_EQ(Load(c.lines), c.groups) << c.what;
    const char* text = DLLGetSymText(c.name, nullptr, c.lang);
    EXPECT_EQ(Text(text), Text(c.text)) << c.what;
  }
}

TEST_F(SymTextTest, LongLinesAreSplit) {
  const std::string text(600, 'v');
  Load("49  Ventil\n1   " + text + "\n");
  // The first 500 characters form the entry; the rest does not read as a number and a word.
  EXPECT_EQ(Text(DLLGetSymText("Ventil", nullptr, 1)), std::string(496, 'v'));
}

TEST_F(SymTextTest, GroupAndEntryLimits) {
  std::string lines;
  for (int g = 0; g < 4005; ++g) lines += "49  Name" + std::to_string(g) + "\n1   Text\n\n";
  EXPECT_EQ(Load(lines), 4000);
  EXPECT_EQ(Text(DLLGetSymText("Name3999", nullptr, 1)), "Text");
  EXPECT_EQ(DLLGetSymText("Name4000", nullptr, 1), nullptr);

  pilgrew::ResetSymbolTexts();
  // 40 entries: 49, 1, then 2 to 39; the 31 that fit end with language 30.
  std::string group = "49  Viele\n1   one\n";
  for (int e = 2; e < 40; ++e)
    group += std::to_string(e) + (e < 10 ? "   " : "  ") + "t" + std::to_string(e) + "\n";
  group += "\n49  Danach\n1   after\n";
  EXPECT_EQ(Load(group), 2);
  EXPECT_EQ(Text(DLLGetSymText("Viele", nullptr, 30)), "t30");
  EXPECT_EQ(Text(DLLGetSymText("Viele", nullptr, 31)), "one");  // not kept: language 1
  EXPECT_EQ(Text(DLLGetSymText("Danach", nullptr, 1)), "after");
}

TEST_F(SymTextTest, PlainFileWithoutStreamHeaderIsReadAsLines) {
  const std::string path = WriteRaw("49  Ventil\n1   Valve\n");
  EXPECT_EQ(DLLInitSym(path.c_str()), 1);
  EXPECT_EQ(Text(DLLGetSymText("Ventil", nullptr, 1)), "Valve");
}

TEST_F(SymTextTest, ALaterLoadReplacesTheGroupsAndKeepsOldResults) {
  Load("49  Ventil\n1   Valve\n");
  const char* old = DLLGetSymText("Ventil", nullptr, 1);
  Load("49  Ventil\n1   Valve new\n");
  EXPECT_EQ(Text(DLLGetSymText("Ventil", nullptr, 1)), "Valve new");
  EXPECT_STREQ(old, "Valve");
}
