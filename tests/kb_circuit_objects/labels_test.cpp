/*
 * Checks the search for objects by label on one sheet, both as a walk of the object table and
 * through the per-sheet index that must give the same answers. The fixture places an asker with
 * own number 9 and label K1; the tests place more objects and compare the names found, in table
 * order. A result is a null-ended list in a buffer that the next search reuses, so Names copies it
 * into strings.
 */
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "kb/labels.h"
#include "tests/kb_circuit_objects/circuit_fixture.h"

namespace {

class LabelsTest : public CircuitTest {
 protected:
  void SetUp() override {
    CircuitTest::SetUp();
    Run({"OCO(valve [rechteck])", "OCO(" + Str(names::kStrSixLabelClass) + " [rechteck])"});
    asker_ = Place("asker", "valve", 1);
    // The 9 is what the exclusion lists below are tested against. With K1 as its own label the
    // asker would match its own search, so leaving it out can be seen.
    Run({"OSV(asker " + Sym(names::kSymOwnNumber) + " INT 9)",
         "OSV(asker " + Sym(names::kSymTag) + " STRING K1)"});
  }

  KbObject* Tagged(const std::string& name, const std::string& label, int sheet = 1) {
    KbObject* object = Place(name, "valve", sheet);
    Run({"OSV(" + name + " " + Sym(names::kSymTag) + " STRING " + label + ")"});
    return object;
  }

  // Walks up to the null entry, so a search must write that entry even when nothing matches.
  static std::vector<std::string> Names(KbObject** found) {
    std::vector<std::string> names;
    for (; *found; ++found) names.push_back((*found)->name);
    return names;
  }

  KbObject* asker_ = nullptr;
};

TEST_F(LabelsTest, FindsTaggedObjectsOfTheSheetOnly) {
  Tagged("a", "K1");
  Tagged("b", "k1");  // labels compare without case
  Tagged("c", "K2");
  Tagged("d", "K1", 2);
  // Sheet, class and label all fit; mark 4 alone keeps this object out of the result.
  Tagged("internal", "K1")->mark = 4;
  // Made without Place, so its sheet has to be set by hand below.
  Run({"OCO(pump [])", "OCI(loose [pump])", "OSV(loose " + Sym(names::kSymTag) + " STRING K1)"});
  FindObject("loose")->sheet_row = 1;  // not a framed object
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "K1", asker_, 0)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Names(FindObjectsWithLabel(2, "K1", asker_, 0)), (std::vector<std::string>{"d"}));
  // The asker itself is left out even though it carries the label.
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "K1", nullptr, 0)),
            (std::vector<std::string>{"asker", "a", "b"}));
  // The search starts at the table index given.
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "K1", asker_, LocateObject(FindObject("b")))),
            (std::vector<std::string>{"b"}));
}

TEST_F(LabelsTest, ExclusionListHoldingTheAskersNumberHidesTheObject) {
  const std::string exclude = Sym(names::kSymExcludeList);
  struct Case {
    std::vector<int> list;
    bool found;
  };
  // A 9 hides the object at any place reached in the list, as in {3, 9}. Behind a zero or a
  // negative entry it no longer counts: {3, 0, 9} and {-1, 9} leave the object visible.
  const Case cases[] = {
      {{}, true}, {{9}, false}, {{3, 9}, false}, {{3, 0, 9}, true}, {{-1, 9}, true}, {{8}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "x" + std::to_string(n++);
    Tagged(name, "K1");
    for (int v : c.list) Run({"OAV(" + name + " " + exclude + " 0 INT " + std::to_string(v) + ")"});
    const std::vector<std::string> found = Names(FindObjectsWithLabel(1, "K1", asker_, 0));
    EXPECT_EQ(std::count(found.begin(), found.end(), name), c.found ? 1 : 0) << name;
    Run({"ODO(" + name + ")"});
  }
}

TEST_F(LabelsTest, SixLabelObjectsAreSearchedByEveryLabel) {
  const std::string six = Str(names::kStrSixLabelClass);
  auto slot = [](int i) {
    char name[64];
    std::snprintf(name, sizeof name, names::StringTableText(names::kStrLabelSlotFormat), i);
    return std::string(name);
  };
  Place("s1", six, 1);
  Place("s2", six, 1);
  // s1 holds K1 in its last slot, so the search must go on past the X in slot 0. s2 holds K1 too,
  // but its exclusion of 9 applies to six-label objects as well.
  Run({"OSV(s1 " + slot(0) + " STRING X)", "OSV(s1 " + slot(5) + " STRING K1)",
       "OSV(s2 " + slot(2) + " STRING K1)", "OSV(s2 " + Sym(names::kSymExcludeList) + " INT 9)"});
  // A tag on a six-label object does not count.
  Run({"OSV(s2 " + Sym(names::kSymTag) + " STRING K7)"});
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "K1", asker_, 0)), (std::vector<std::string>{"s1"}));
  EXPECT_TRUE(Names(FindObjectsWithLabel(1, "K7", asker_, 0)).empty());
}

// The index answers every search as the walk of the table does: random sheets of tagged,
// six-label, internal and excluding objects on two sheets, every label, asker and start.
TEST_F(LabelsTest, TheSheetIndexAnswersAsTheTableWalk) {
  // K1 and k1 differ by case alone, and so do the two strings with a byte above 127 when read as
  // Latin-1. Both searches must therefore fold case in the same way.
  const char* labels[] = {"K1", "k1", "K2", "\xe4x", "\xc4X", "K3"};
  // The fixed seed gives the same sheets on every run, so a mismatch can be repeated.
  std::mt19937 rng(7);
  for (int n = 0; n < 60; ++n) {
    const std::string name = "o" + std::to_string(n);
    const int sheet = 1 + static_cast<int>(rng() % 2);
    if (rng() % 4 == 0) {
      Place(name, Str(names::kStrSixLabelClass).c_str(), sheet);
      for (int k = 0; k < 6; ++k) {
        if (rng() % 2) continue;
        char slot[64];
        std::snprintf(slot, sizeof slot, Str(names::kStrLabelSlotFormat).c_str(), k);
        Run({"OSV(" + name + " " + slot + " STRING " + labels[rng() % 6] + ")"});
      }
    } else {
      Tagged(name, labels[rng() % 6], sheet);
    }
    if (rng() % 8 == 0) FindObject(name.c_str())->mark = 4;
    if (rng() % 6 == 0) Run({"OSV(" + name + " " + Sym(names::kSymExcludeList) + " INT 9)"});
  }
  size_t matches = 0;
  for (int sheet = 1; sheet <= 2; ++sheet) {
    // Built after the last object is placed and before the searches, which change nothing on the
    // sheet.
    const SheetLabelIndex index(sheet);
    // The starts include -1, before the table, and ObjectTableCount(), just past its last entry,
    // so out-of-range starts must agree too. The askers include none at all and one of the random
    // objects.
    for (const char* label : labels)
      for (KbObject* asker : {asker_, static_cast<KbObject*>(nullptr), FindObject("o3")})
        for (int first : {-1, 0, 5, ObjectTableCount() / 2, ObjectTableCount()}) {
          const std::vector<std::string> walked =
              Names(FindObjectsWithLabel(sheet, label, asker, first));
          EXPECT_EQ(Names(index.Find(label, asker, first)), walked)
              << sheet << " " << label << " " << first;
          matches += walked.size();
        }
  }
  // Two empty lists also compare equal, so the total shows that real matches were compared.
  EXPECT_GT(matches, 100u);
}

TEST_F(LabelsTest, StopsAfter127MatchesAndEndsWithNull) {
  // Three more than fit: m0 to m126 fill the 127 entries and m127 to m129 are dropped.
  for (int i = 0; i < 130; ++i) Tagged("m" + std::to_string(i), "K1");
  KbObject** found = FindObjectsWithLabel(1, "K1", asker_, 0);
  const std::vector<std::string> names = Names(found);
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kMaxLabelMatches));
  EXPECT_EQ(names.front(), "m0");
  EXPECT_EQ(names.back(), "m126");
  // The closing null sits at index 127, so the buffer needs one entry more than the match limit.
  EXPECT_EQ(found[kMaxLabelMatches], nullptr);
  // The buffer is reused: a search that finds nothing leaves it empty.
  EXPECT_EQ(FindObjectsWithLabel(1, "none", asker_, 0)[0], nullptr);
}

TEST_F(LabelsTest, DdeOutputWithoutTagUsesTheDdeSlotByOption) {
  Run({"OCO(DDEOutput [DXF,rechteck])"});
  Place("dde", "DDEOutput", 1);
  Run({"OSV(dde " + Str(names::kStrDuvLabelSlot) + " STRING OUT1)",
       "OSV(dde " + Str(names::kStrDdeLabelSlot) + " STRING OUT2)"});
  // The object has no tag, so the option picks the slot that supplies its label: mode 1 finds
  // OUT1, mode 0 finds OUT2. Nothing is rebuilt between the two searches, so the option must take
  // effect at once.
  host_.options.dde_duv_mode = 1;
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "OUT1", asker_, 0)), (std::vector<std::string>{"dde"}));
  host_.options.dde_duv_mode = 0;
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "OUT2", asker_, 0)), (std::vector<std::string>{"dde"}));
}

}  // namespace
