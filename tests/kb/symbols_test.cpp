#include <cstring>
#include <string>

#include "kb/kb_context.h"
#include "names/predefined_symbols.h"
#include "tests/kb/kb_fixture.h"

namespace {

using SymbolsTest = KbTest;

TEST(NameHash, HomesOfGivenTexts) {
  struct Case {
    const char* text;
    int home;
  };
  const Case cases[] = {
      {"ROOT", 19794},
      {"$$", 9252},
      {"abc", 0x00636261 % 64000},
      {"\xE4"
       "b",
       1508},
      {"", 0},
      {nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NameHashHome(c.text), c.home) << (c.text ? c.text : "null");
  EXPECT_EQ(NameHashHome("abc"), 49249);
}

TEST_F(SymbolsTest, PredefinedNamesKeepTheTablePointer) {
  ASSERT_EQ(PredefinedSymbolCount(), names::kPredefinedSymbolCount);
  for (int i = 1; i < PredefinedSymbolCount(); ++i)
    EXPECT_LT(PredefinedSymbol(i - 1), PredefinedSymbol(i)) << "texts must ascend in one block";
  const std::string layer = PredefinedSymbol(names::kSymLayer);
  EXPECT_EQ(InternSymbol(layer.c_str(), 0), PredefinedSymbol(names::kSymLayer));
  EXPECT_EQ(MakeSymbol(PredefinedSymbol(names::kSymGroup), 0), PredefinedSymbol(names::kSymGroup));
  EXPECT_TRUE(IsPredefinedSymbol(PredefinedSymbol(0)));
  EXPECT_FALSE(IsPredefinedSymbol(layer.c_str()));
}

TEST_F(SymbolsTest, InternOnceAndOnlyWhenAsked) {
  const size_t before = Kb().symbol_list.size();
  EXPECT_EQ(InternSymbol("pressure_max", 0), nullptr);
  EXPECT_EQ(Kb().symbol_list.size(), before);
  std::string a = "pressure_max", b = "pressure_max";
  KbSymbol first = InternSymbol(a.c_str(), 1);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, a.c_str());
  EXPECT_EQ(InternSymbol(b.c_str(), 1), first);
  EXPECT_EQ(Kb().symbol_list.size(), before + 1);
  EXPECT_EQ(InternSymbol(nullptr, 1), nullptr);
}

// Swapping two four-byte groups keeps the hash: "abcdefgh" and "efghabcd" share a home.
constexpr const char* kFirst = "abcdefgh";
constexpr const char* kSecond = "efghabcd";

TEST_F(SymbolsTest, CollidingNamesAreFoundAndMoveTowardHome) {
  const int home = NameHashHome(kFirst);
  ASSERT_EQ(home, NameHashHome(kSecond));
  ASSERT_EQ(home, 53764);
  KbObject* a = CreateObject(kFirst, nullptr);
  KbObject* b = CreateObject(kSecond, nullptr);
  KbContext& kb = Kb();
  EXPECT_EQ(kb.object_hash[home], a);
  EXPECT_EQ(kb.object_hash[home + 1], b);
  EXPECT_EQ(FindObject(kSecond), b);  // found away from home: moves one slot toward it
  EXPECT_EQ(kb.object_hash[home], b);
  EXPECT_EQ(kb.object_hash[home + 1], a);
  EXPECT_EQ(FindObject(kFirst), a);
  EXPECT_EQ(FindObject(kSecond), b);
}

TEST_F(SymbolsTest, RemovedNameLeavesTheChainIntact) {
  KbObject* a = CreateObject(kFirst, nullptr);
  KbObject* b = CreateObject(kSecond, nullptr);
  const int home = NameHashHome(kFirst);
  DeleteObject(a);
  EXPECT_EQ(Kb().object_hash[home], KbNil());  // a tombstone, not an empty slot
  EXPECT_EQ(FindObject(kFirst), nullptr);
  EXPECT_EQ(FindObject(kSecond), b);  // moved home, past the tombstone
  EXPECT_EQ(Kb().object_hash[home], b);
  EXPECT_EQ(Kb().object_hash[home + 1], KbNil());
  KbObject* c = CreateObject(kFirst, nullptr);
  EXPECT_EQ(Kb().object_hash[home + 1], c);  // the tombstone slot is taken again
  EXPECT_EQ(FindObject(kFirst), c);
}

// The nil object's own name sits in a slot that looks like a removed name's: a name that hashes
// there must go on past it, or the nil object can no longer be found by its name.
TEST_F(SymbolsTest, ANameSharingTheNilObjectsHomeLeavesItFound) {
  const int nil_home = NameHashHome(KbNil()->name);
  // Two equal four-byte groups cancel in the hash, so this name's home is that of the nil
  // object's name "$$".
  const std::string sharing = std::string("ABCDABCD") + KbNil()->name;
  ASSERT_EQ(NameHashHome(sharing.c_str()), nil_home);
  KbObject* object = CreateObject(sharing.c_str(), nullptr);
  EXPECT_EQ(FindObject(KbNil()->name), KbNil());
  EXPECT_EQ(FindObject(sharing.c_str()), object);
  // A removed name in the same chain is still reused.
  DeleteObject(object);
  KbObject* again = CreateObject(sharing.c_str(), nullptr);
  EXPECT_EQ(FindObject(sharing.c_str()), again);
  EXPECT_EQ(FindObject(KbNil()->name), KbNil());
}

TEST_F(SymbolsTest, NormalizeName) {
  struct Case {
    const char* in;
    bool display_case;
    const char* out;
  };
  const Case cases[] = {
      {"  valve a1 ", false, "VALVE_A1"},
      {"  valve a1 ", true, "valve_a1"},
      {"   ", false, ""},
      {"", false, ""},
      {"\xE4x", false, "\xC4X"},  // code-page letters are upper-cased by table
  };
  for (const Case& c : cases) {
    SetNameCaseOptions(c.display_case, false);
    char buffer[64];
    std::strcpy(buffer, c.in);
    EXPECT_STREQ(NormalizeName(buffer), c.out) << c.in;
  }
  SetNameCaseOptions(false, false);
  const char* normalized = GetNormalizedName(" ab c");
  EXPECT_STREQ(normalized, "AB_C");
  SetNameCaseOptions(true, false);
  const char* kept = " ab c";
  EXPECT_EQ(GetNormalizedName(kept), kept);
}

TEST_F(SymbolsTest, CompareNames) {
  struct Case {
    const char* a;
    const char* b;
    bool display_case, case_sensitive;
    int expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, false, false, 0}, {"abc", nullptr, false, false, 1},
      {"abc", "ABC", false, false, 0},     {"abc", "ABC", true, false, 0},
      {"abc", "ABC", false, true, 0},      {"abc", "ABC", true, true, 1},
      {"ABC", "abc", true, true, -1},      {"abd", "abc", false, false, 1},
  };
  for (const Case& c : cases) {
    SetNameCaseOptions(c.display_case, c.case_sensitive);
    const int result = CompareNames(c.a, c.b);
    EXPECT_EQ(result > 0   ? 1
              : result < 0 ? -1
                           : 0,
              c.expected)
        << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
  }
}

}  // namespace
