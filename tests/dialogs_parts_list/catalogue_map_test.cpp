// The catalogue map file: what its lines give, and a file that is missing, empty or a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/catalogue_map.h"
#include "platform/ini_file.h"
#include "tests/dialogs_parts_list/parts_list_fixture.h"

namespace {

// The marker keeps a key that is absent apart from one whose value is empty.
std::string Value(const CatalogueMap& map, const std::string& key) {
  const std::string* v = map.Find(key);
  return v ? *v : "<none>";
}

TEST(CatalogueMap, LinesSplitAtTheirFirstEquals) {
  const std::string long_line = std::string(399, 'k') + "=v";  // 401 characters
  const CatalogueMap map =
      CatalogueMap::Parse("a=b=c\nno equals\nTyp=first\r\nTyp=second\n" + long_line + "\nlast=x");
  EXPECT_EQ(Value(map, "a"), "b=c");
  // Of two lines with the same key the first one answers, and its carriage return is not part of
  // the value.
  EXPECT_EQ(Value(map, "Typ"), "first");
  EXPECT_EQ(Value(map, "typ"), "<none>");
  EXPECT_EQ(Value(map, "no equals"), "<none>");
  EXPECT_EQ(Value(map, std::string(399, 'k')), "<none>");
  EXPECT_EQ(Value(map, "last"), "x");
  // One more than the three keys found above; four is what a, both Typ lines and last add up to.
  EXPECT_EQ(map.size(), 4u);
  std::string many;
  for (int i = 0; i < 250; ++i) many += "k" + std::to_string(i) + "=v\n";
  // The 250 keys differ, so the 202 is a cap on the entries and not an effect of duplicates.
  EXPECT_EQ(CatalogueMap::Parse(many).size(), 202u);
}

TEST(CatalogueMap, EmptyFoldersAndMissingFilesMapNothing) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kestrane-map-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "folder");
  std::ofstream(dir / "empty.txt");
  EXPECT_EQ(CatalogueMap::Read((dir / "empty.txt").string()).size(), 0u);
  EXPECT_EQ(CatalogueMap::Read((dir / "folder").string()).size(), 0u);
  EXPECT_EQ(CatalogueMap::Read((dir / "none.txt").string()).size(), 0u);
  std::filesystem::remove_all(dir);
}

// The looked-up map outlives a single call, so it is dropped after each test.
class CatalogueLookupTest : public PartsListTest {
 protected:
  void TearDown() override {
    ResetCatalogueMap();
    PartsListTest::TearDown();
  }
};

TEST_F(CatalogueLookupTest, TheLanguagesMapIsFoundIgnoringCase) {
  std::filesystem::create_directories(dir_ / "MISC");
  std::ofstream(dir_ / "MISC" / "ORVIK049.TXT") << "Typ=Type\n";
  measure_.base = dir_.string();
  ASSERT_TRUE(platform::WriteProfileString("ORVIK", "Language", "049", measure_.ini));
  EXPECT_EQ(LookupCatalogueMap("Typ"), "Type");
  EXPECT_EQ(LookupCatalogueMap("Farbe"), "Farbe");
  // Drops the map read for 049, so that the next lookup goes by the new language. That one has no
  // map file here, and the word comes back unchanged.
  ResetCatalogueMap();
  ASSERT_TRUE(platform::WriteProfileString("ORVIK", "Language", "1", measure_.ini));
  EXPECT_EQ(LookupCatalogueMap("Typ"), "Typ");
}

}  // namespace
