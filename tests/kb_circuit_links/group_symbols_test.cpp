/*
 * Checks how a text of "name=" headings and member lines becomes entries of a name and an XOR
 * code, and how a code is looked up again. The parser tests pass text straight to
 * ParseGroupSymbols. The look-up test goes through a file below host_.base_folder, whose table is
 * kept between calls until ResetGroupSymbolTable.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kb/group_symbols.h"
#include "tests/kb_circuit_links/circuit_links_fixture.h"
#include "tests/platform/temp_dir.h"

namespace {

int Hash(const std::string& name) {
  return HashGroupName(name.data(), static_cast<int>(name.size()));
}

struct ParsedEntry {
  std::string name;  // "(none)" for the unnamed entry
  int code;
  bool operator==(const ParsedEntry&) const = default;
};

// Flattens the optional names, so that whole results can be compared with one EXPECT_EQ; an entry
// without a name becomes "(none)".
std::vector<ParsedEntry> Parse(const std::string& text) {
  std::vector<ParsedEntry> out;
  for (const GroupSymbolEntry& e : ParseGroupSymbols(text.data(), text.size(), HashGroupName))
    out.push_back({e.name.value_or("(none)"), e.code});
  return out;
}

// XOR makes the member order irrelevant and cancels pairs: VALVE ^ valve ^ CYL leaves just the
// code of CYL. An entry whose members cancel to nothing does not appear in the result.
TEST(GroupSymbolFileTest, EntriesTakeTheXorOfTheirMembers) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<ParsedEntry> expected;
  };
  const Case cases[] = {
      {"two members", "Pair=\nVALVE\nCYL\n", {{"Pair", Hash("VALVE") ^ Hash("CYL")}}},
      {"short lines are ignored", "P=\nab\nVALVE\nX\n\n", {{"P", Hash("VALVE")}}},
      {"a member twice cancels", "Twice=\nVALVE\nvalve\nCYL\n", {{"Twice", Hash("CYL")}}},
      {"only a cancelled member: dropped",
       "Gone=\nVALVE\nVALVE\nKept=\nCYL\n",
       {{"Kept", Hash("CYL")}}},
      {"case does not matter",
       "A=\nvalve\nB=\nVALVE\n",
       {{"A", Hash("VALVE")}, {"B", Hash("VALVE")}}},
      {"name is the text before the first '='", "Lamp=red=x\nlamp\n", {{"Lamp", Hash("LAMP")}}},
      {"CRLF line ends", "Pair=\r\nVALVE\r\nCYL\r\n", {{"Pair", Hash("VALVE") ^ Hash("CYL")}}},
      {"members before the first entry",
       "VALVE\nNamed=\nCYL",
       {{"(none)", Hash("VALVE")}, {"Named", Hash("CYL")}}},
      {"a long line is cut at 99 characters",
       "L=\n" + std::string(120, 'q') + "\n",
       {{"L", Hash(std::string(99, 'q'))}}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.what;
}

TEST(GroupSymbolFileTest, ReadingStopsAtTheTableLimit) {
  std::string text;
  for (int i = 0; i < 1200; ++i)
    text += "E" + std::to_string(i) + "=\nmember" + std::to_string(i) + "\n";
  const auto entries = ParseGroupSymbols(text.data(), text.size(), HashGroupName);
  // Both the limit itself and one entry more are accepted as the stopping point.
  EXPECT_GE(entries.size(), static_cast<std::size_t>(kGroupSymbolReadLimit));
  EXPECT_LE(entries.size(), static_cast<std::size_t>(kGroupSymbolReadLimit + 1));
}

class GroupSymbolLookUpTest : public CircuitLinksTest {};

TEST_F(GroupSymbolLookUpTest, TheFirstEntryWithTheCodeWinsAndAMissingFileIsNotReadAgain) {
  const platform_test::TempDir scratch;
  ASSERT_FALSE(scratch.path().empty());
  const std::string dir = scratch.File("base");
  host_.base_folder = dir;
  // This failed look-up matters: it leaves an empty table behind, which the next look-up still
  // uses although the file exists by then.
  EXPECT_EQ(LookUpGroupSymbol(Hash("VALVE")), nullptr);
  std::filesystem::create_directories(dir + "/misc");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // next look-up.
  std::ofstream(dir + "/misc/groupsym.txt") << "First=\nVALVE\nSecond=\nvalve\n";
  EXPECT_EQ(LookUpGroupSymbol(Hash("VALVE")), nullptr) << "the empty table stays";
  ResetGroupSymbolTable();
  ASSERT_NE(LookUpGroupSymbol(Hash("VALVE")), nullptr);
  EXPECT_EQ(std::string(LookUpGroupSymbol(Hash("VALVE"))), "First");
  EXPECT_EQ(LookUpGroupSymbol(Hash("CYL")), nullptr);
}

}  // namespace

namespace {

TEST(GroupSymbolFileTest, TheAuthoredFileGivesEveryAssemblyItsOwnCode) {
  // Binary mode hands the line ends to the parser as they are stored.
  std::ifstream in(KESTRANE_GROUPSYM_SOURCE, std::ios::binary);
  ASSERT_TRUE(in);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto entries = ParseGroupSymbols(text.data(), text.size(), HashGroupName);
  ASSERT_EQ(entries.size(), 6u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ASSERT_TRUE(entries[i].name.has_value());
    // Compares each pair once. A look-up returns the first entry with a code, so a later entry
    // sharing that code could not be reached.
    for (std::size_t k = 0; k < i; ++k)
      EXPECT_NE(entries[i].code, entries[k].code) << *entries[i].name;
  }
  // Ties the test to the order of the file: the second entry must consist of these two members.
  EXPECT_EQ(entries[1].code, Hash("CYLDA") ^ Hash("VALVE52"));
}

}  // namespace
