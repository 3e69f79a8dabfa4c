// The packer of the symbol text file: what it refuses, and that the library reads back what
// it wrote, each language in its code page.
#include <gtest/gtest.h>

#include "symtext_fixture.h"

namespace {

bool Parse(const std::string& source, std::string* error) {
  std::vector<symtext::SourceGroup> groups;
  std::string lines;
  return symtext::ParseSource(source, "src.txt", groups, error) &&
         symtext::BuildLines(groups, lines, error);
}

}  // namespace

TEST(SymtextPacker, RefusesUnsoundSources) {
  const struct {
    const char* what;
    std::string source;
    const char* reason;
  } cases[] = {
      {"no text column", "49\n", "expected"},
      {"too many columns", "49\ta\tB\tc\n", "expected"},
      {"language not a number", "de\tZylinder\n", "not a number"},
      {"language 0", "0\tZylinder\n", "not a number"},
      {"language of five digits", "12345\tZylinder\n", "not a number"},
      {"empty text", "49\t\n", "empty"},
      {"text with a leading blank", "49\t Zylinder\n", "blank"},
      {"one language twice in a group", "49\tA\n49\tB\n", "given twice"},
      {"a name line inside its group", "49\tA\nname\tB\n", "must begin"},
      {"two name lines", "name\tA\nname\tB\n", "must begin"},
      {"a name line with symbol files", "name\tA\tA1\n49\tB\n", "no symbol files"},
      {"a name line and a German text twice", "name\tA\n49\tB\n49\tC\n", "given twice"},
      {"a character the code page lacks", "49\tZylinder \xE2\x82\xBD\n", "code page"},
      {"a line too long", "1\t" + std::string(520, 'x') + "\n", "longer than"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.source, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("src.txt:"), std::string::npos) << c.what << ": " << error;
  }
}

TEST(SymtextPacker, RefusesTooManyGroupsOrEntries) {
  std::string many_groups;
  for (int g = 0; g <= symtext::kMaxGroups; ++g)
    many_groups += "49\tg" + std::to_string(g) + "\n\n";
  std::string error;
  EXPECT_FALSE(Parse(many_groups, &error));
  std::string big_group;
  for (int e = 1; e <= symtext::kMaxGroupEntries + 1; ++e)
    big_group += std::to_string(e) + "\tt" + std::to_string(e) + "\n";
  EXPECT_FALSE(Parse(big_group, &error));
  EXPECT_NE(error.find("entries"), std::string::npos) << error;
}

TEST_F(SymTextTest, PackedTextsReadBackInTheirCodePages) {
  const std::string source =
      "# comment\n"
      "49\tDruckschalter\tds1 ds2\n"
      "1\tPressure switch\n"
      "7\tРеле давления\n"
      "48\tPrzełącznik ciśnienia\n"
      "\n"
      "49\tÖffner\n"
      "1\tNormally closed contact\n";
  std::vector<symtext::SourceGroup> groups;
  std::string lines, stream, error;
  ASSERT_TRUE(symtext::ParseSource(source, "src.txt", groups, &error)) << error;
  ASSERT_TRUE(symtext::BuildLines(groups, lines, &error)) << error;
  ASSERT_TRUE(symtext::CompressLines(lines, stream, &error)) << error;
  EXPECT_EQ(DLLInitSym(WriteRaw(stream).c_str()), 2);
  EXPECT_EQ(Text(DLLGetSymText("Druckschalter", "lib/DS2.ct", 7)),
            "\xD0\xE5\xEB\xE5 \xE4\xE0\xE2\xEB\xE5\xED\xE8\xFF");  // cp1251
  EXPECT_EQ(Text(DLLGetSymText("Druckschalter", nullptr, 48)),
            "Prze\xB3\xB9"
            "cznik ci\x9Cnienia");  // cp1250
  EXPECT_EQ(Text(DLLGetSymText("\xD6"
                               "ffner",
                               nullptr, 1)),
            "Normally closed contact");
  EXPECT_EQ(Text(DLLGetSymText("Pressure switch", "lib/ds1.ct", 49)), "Druckschalter");
}

// A group named by a word of no language: the name finds it, each language shows its own text,
// and a language the group has no text in falls back on English, not on the name.
TEST_F(SymTextTest, ANameLineIsFoundButNeverShown) {
  const std::string source =
      "name\tPLine\n"
      "49\tPneumatische Leitung\n"
      "1\tPneumatic line\n"
      "\n"
      "name\tGroupOnlyNamed\n"
      "1\tOnly English\n";
  std::vector<symtext::SourceGroup> groups;
  std::string lines, stream, error;
  ASSERT_TRUE(symtext::ParseSource(source, "src.txt", groups, &error)) << error;
  ASSERT_TRUE(symtext::BuildLines(groups, lines, &error)) << error;
  ASSERT_TRUE(symtext::CompressLines(lines, stream, &error)) << error;
  EXPECT_EQ(DLLInitSym(WriteRaw(stream).c_str()), 2);
  EXPECT_EQ(Text(DLLGetSymText("PLine", nullptr, 49)), "Pneumatische Leitung");
  EXPECT_EQ(Text(DLLGetSymText("PLine", nullptr, 1)), "Pneumatic line");
  EXPECT_EQ(Text(DLLGetSymText("PLine", nullptr, 7)), "Pneumatic line");
  EXPECT_EQ(Text(DLLGetSymText("Pneumatische Leitung", nullptr, 1)), "Pneumatic line");
  // Without a German text of its own the group's name is all German has: no worse than before.
  EXPECT_EQ(Text(DLLGetSymText("GroupOnlyNamed", nullptr, 1)), "Only English");
}

// The file the build packs from data/symtext: every group has a German and an English text.
TEST_F(SymTextTest, TheBuiltFileHoldsGermanAndEnglish) {
  const int groups = DLLInitSym(PILGREW_SYMTEXT_FILE);
  EXPECT_GT(groups, 50);
  EXPECT_EQ(Text(DLLGetSymText("Zylinder einfachwirkend", nullptr, 1)), "Single-acting cylinder");
  EXPECT_EQ(Text(DLLGetSymText("Pneumatik", nullptr, 1)), "Pneumatics");
  // The store's classes named by words of no language show in German as German names them.
  for (const char* name :
       {"PLine", "HLine", "ELine", "CAD_RECT", "DIAGRAM", "Ventil_214", "Relaismagnet",
        "Bauteil_606", "Piston", "Connection", "CombiValve", "DDEInput", "CylADVUP"}) {
    const std::string german = Text(DLLGetSymText(name, nullptr, 49));
    EXPECT_FALSE(german.empty()) << name;
    EXPECT_NE(german, name);
    EXPECT_NE(german, Text(DLLGetSymText(name, nullptr, 1))) << name;
  }
  EXPECT_EQ(Text(DLLGetSymText("PLine", nullptr, 49)), "Pneumatische Leitung");
  EXPECT_EQ(Text(DLLGetSymText("Schlie\xDF"
                               "er",
                               nullptr, 7)),
            "Normally open contact");
}
