// The parts list built from a sheet: which objects count, the rows and columns they give, the
// box fitted to them, the designations, and the sheet left as it was.
#include <string>
#include <vector>

#include "dialogs/parts_list_designation.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "platform/ini_file.h"
#include "sheets/undo_history.h"
#include "tests/dialogs_parts_list/parts_list_fixture.h"

namespace {

namespace slot = parts_list_slots;
using circuit_slots::Str;
using circuit_slots::Sym;

TEST_F(PartsListTest, ASummaryMergesEqualPartsAndCountsThem) {
  kb::SetSlot(list_, slot::kSummary, 1);
  for (const char* name : {"v1", "v2", "v3"}) Part(name, {"Typ", "5/2"});
  Part("v4", {"Typ", "3/2"});
  const PartsListTable table = BuildPartsList(list_);
  ASSERT_EQ(table.result, 1);
  // Fields are joined by a tab and a blank. The item number and the count are padded to five
  // characters, and an attribute value has a blank after it, so a missing part number reads as two
  // blanks.
  EXPECT_EQ(table.rows,
            (std::vector<std::string>{"Pos.\t Summenstückliste\t Bestellnummer\t Typ",
                                      "    1\t    3\t  \t 5/2 ", "    2\t    1\t  \t 3/2 "}));
  // The list had no arrangement of its own, so these pairs of name and place were written to it by
  // the build.
  EXPECT_EQ(Arrangement(), (std::vector<std::string>{"Bestellnummer", "1", "Typ", "2"}));
  // One width a column, each its widest field (1,000 a character here) plus the margin.
  // (the header's titles after the first and each value keep their blanks; "ü" is two bytes
  // in this source)
  EXPECT_EQ(table.widths,
            (std::vector<int>{5000 + 10240, 18000 + 10240, 14000 + 10240, 5000 + 10240}));
  // Every column hidden: one row for all.
  Part("v5", {"Typ", "4/2"});
  // Arrange appends, so the old pairs have to go first. A minus hides a column; with both hidden,
  // nothing shown tells the parts apart, and 3 + 1 + 1 of them merge into one row of 5.
  circuit_slots::DeleteOwnSlotNamed(list_, slot::kAttributes);
  Arrange({"Bestellnummer", "-1", "Typ", "-2"});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Pos.\t Summenstückliste", "    1\t    5"}));
}

TEST_F(PartsListTest, OnlyTextsDrawingsAndGroupsWithAttributesOrAPartNumberCount) {
  struct Case {
    const char* class_name;
    bool listed;
  };
  // The fixture does not create this class. It derives from rechteck just as DXF does, so the case
  // shows that the parent alone does not make an object count.
  Run({"OCO(Valve [rechteck])"});
  const Case cases[] = {{"DXF", true},       {"TEXT", true},     {"group", true},
                        {"Valve", false},    {"Leitung", false}, {"Connection", false},
                        {"PART_LIST", false}};
  int n = 0;
  for (const Case& c : cases) {
    // The class name doubles as the Typ value, so a row tells which object it came from. Each
    // object also gets a text below, which leaves the class as the difference that decides.
    KbObject* part = Part(Format("p%d", n++).c_str(), {"Typ", c.class_name}, c.class_name);
    kb::SetSlot(part, Str(names::kStrTextObjectTextSlot), "T");
  }
  // This DXF part would be listed for its attribute; the slot set on it keeps it out.
  KbObject* hidden = Part("hidden", {"Typ", "hidden"});
  kb::SetSlot(hidden, slot::kNotListed, true);
  Part("bare", {});
  // A part number alone is enough to be listed, while "bare", with neither number nor attributes,
  // gives no row.
  KbObject* numbered = Part("numbered", {});
  kb::SetSlot(numbered, slot::kPartNumber, "P-1");
  std::vector<std::string> types;
  // The Typ column is the last one, and the 2 skips its tab and leading blank. The numbered part
  // has no Typ, which leaves just the trailing blank.
  for (const std::string& row : Rows()) types.push_back(row.substr(row.rfind('\t') + 2));
  EXPECT_EQ(types, (std::vector<std::string>{"Typ", "DXF ", "TEXT ", "group ", " "}));
}

TEST_F(PartsListTest, AGroupMemberCountsOnlyWhileTheSheetRuns) {
  // The group has neither attributes nor a part number, so it gives no row itself and a second row
  // can come from the member alone.
  KbObject* group = Part("g", {});
  KbObject* member = Part("m", {"Typ", "member"});
  kb::SetSlot(member, Sym(names::kSymGroup), group);
  EXPECT_EQ(Rows().size(), 1u);
  GetSheetRow(sheet_)->run_state = 16;
  EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(PartsListTest, AnItemListShowsDesignationsAndABlankForNone) {
  kb::SetSlot(list_, slot::kNoItemNumbers, 1);
  Part("v1", {"Typ", "5/2"});
  // Without item numbers the designation column comes first. The part has no label near it, so its
  // designation shows as a single blank.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Positionsstückliste\t Bestellnummer\t Typ",
                                              " \t  \t 5/2 "}));
}

TEST_F(PartsListTest, ANewAttributeBecomesAHiddenColumn) {
  Part("v1", {"Typ", "5/2"});
  Arrange({"Bestellnummer", "1", "Typ", "2"});
  Part("v2", {"Typ", "3/2", "Farbe", "rot"});
  // The build has to run before the arrangement is read, because it is what appends the missing
  // pair. Farbe gets the next place, 3, with a minus, so the header below stays without it.
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(Arrangement(),
            (std::vector<std::string>{"Bestellnummer", "1", "Typ", "2", "Farbe", "-3"}));
  EXPECT_EQ(rows[0], "Pos.\t Positionsstückliste\t Bestellnummer\t Typ");
}

// A list saved in another language comes back with its part-number column named in that
// language: the column takes the program's name again at its place, and shows the numbers.
// An arrangement that already has the column, or whose first pair is an attribute's, stays.
TEST_F(PartsListTest, APartNumberColumnSavedInAnotherLanguageFollowsTheProgramsLanguage) {
  struct Case {
    // Names and places alternate, as in the list's attribute slot; a minus before the place hides
    // the column.
    std::vector<const char*> stored;
    std::vector<std::string> header;
    std::vector<std::string> arrangement;
  };
  // The first two cases are renamed in place, shown at 2 or still hidden at -1. The last two keep
  // their pairs and get the program's column appended as hidden.
  const Case cases[] = {
      {{"Part number", "2", "Typ", "1"},
       {"Typ", "Bestellnummer"},
       {"Bestellnummer", "2", "Typ", "1"}},
      {{"Part number", "-1", "Typ", "1"}, {"Typ"}, {"Bestellnummer", "-1", "Typ", "1"}},
      {{"partnumber", "1", "Typ", "2"},
       {"partnumber", "Typ"},
       {"partnumber", "1", "Typ", "2", "Bestellnummer", "-1"}},
      {{"Typ", "1", "Part number", "2"},
       {"Typ", "Part number"},
       {"Typ", "1", "Part number", "2", "Bestellnummer", "-1"}},
  };
  KbObject* valve = Part("v1", {"Typ", "5/2"});
  kb::SetSlot(valve, slot::kPartNumber, "V-5211");
  for (const Case& c : cases) {
    // Without this the pairs of the previous case, and those the build added to them, would stay
    // in front of the new ones.
    circuit_slots::DeleteOwnSlotNamed(list_, slot::kAttributes);
    for (const char* p : c.stored) kb::AppendSlot(list_, slot::kAttributes, p);
    const std::vector<std::string> rows = Rows();
    std::string header = "Pos.\t Positionsstückliste";
    for (const std::string& h : c.header) header += "\t " + h;
    EXPECT_EQ(rows.at(0), header) << c.stored[0];
    EXPECT_EQ(Arrangement(), c.arrangement) << c.stored[0];
    const bool numbers_shown = rows.at(1).find("V-5211") != std::string::npos;
    // The number is expected in the first and third cases, where the leading column is shown. The
    // second hides that column, and the fourth starts with Typ, so its "Part number" stays an
    // ordinary column without the number.
    EXPECT_EQ(numbers_shown, std::string(c.stored[0]) != "Typ" && std::string(c.stored[1]) != "-1")
        << rows.at(1);
  }
}

TEST_F(PartsListTest, ColumnNamesCompareIgnoringCaseInTheLanguagesCodePage) {
  struct Case {
    int language;
    const char* lower;
    const char* upper;
  };
  // The literals are split because a following e or E would be read as part of the hex escape. The
  // bytes above 0x7F that differ between the spellings are 0x20 apart, so folding ASCII letters
  // alone would not match them.
  const Case cases[] = {{49,
                         "Gr\xF6\xDF"
                         "e",
                         "GR\xD6\xDF"
                         "E"},
                        {7, "\xD0\xE0\xE7\xEC\xE5\xF0", "\xD0\xC0\xC7\xCC\xC5\xD0"}};
  int n = 0;
  for (const Case& c : cases) {
    measure_.language = c.language;
    circuit_slots::DeleteOwnSlotNamed(list_, slot::kAttributes);
    KbObject* a = Part(Format("a%d", n).c_str(), {c.lower, "1"});
    KbObject* b = Part(Format("b%d", n++).c_str(), {c.upper, "2"});
    EXPECT_EQ(Arrangement(), (std::vector<std::string>{}));
    const std::vector<std::string> rows = Rows();
    // Two pairs, the part number and one attribute. Had the spellings been kept apart there would
    // be three pairs, or six entries.
    EXPECT_EQ(Arrangement().size(), 4u) << c.language;
    // The second part's value stands in the last column, which it shares with the first part's
    // spelling.
    EXPECT_EQ(rows.back().substr(rows.back().rfind('\t') + 2), "2 ");
    // Both parts have to go, or their attribute would add a column to the next language's list.
    DeleteObject(a);
    DeleteObject(b);
  }
}

TEST_F(PartsListTest, TheBoxKeepsTheCornerItsAnchorNames) {
  struct Case {
    int anchor;
    int x1, y1, x2, y2;
  };
  // Each fitted box is 150,000 wide and 44,032 high. Anchor 0 keeps x1 and y1, 1 keeps x2 and y1,
  // 2 keeps x1 and y2, and 3 keeps x2 and y2; the opposite edges move.
  const Case cases[] = {{0, 100000, 200000, 250000, 244032},
                        {1, 150000, 200000, 300000, 244032},
                        {2, 100000, 355968, 250000, 400000},
                        {3, 150000, 355968, 300000, 400000}};
  for (const Case& c : cases) {
    kb::SetSlot(list_, slot::kAnchor, c.anchor);
    // The fit overwrites the box, so each case starts again from the same one.
    list_->box[0] = 100000, list_->box[1] = 200000, list_->box[2] = 300000, list_->box[3] = 400000;
    FitPartsListBox(list_, 3, 10, 150000);
    EXPECT_EQ(std::vector<int>(list_->box, list_->box + 4),
              (std::vector<int>{c.x1, c.y1, c.x2, c.y2}))
        << c.anchor;
  }
  // 16,000 rows at height 127 reach past 2^31: the edge stops at the largest int.
  kb::SetSlot(list_, slot::kAnchor, 0);
  // The box still has the last case's y1 of 355,968. Anchor 0 holds that edge, so the overflow
  // would show in y2.
  FitPartsListBox(list_, 16000, 127, 1);
  EXPECT_EQ(list_->box[3], 2147483647);
}

TEST_F(PartsListTest, DesignationsComeFromTheTextTheHandOrTheNearestLabel) {
  KbObject* text = Place("t", "TEXT", 0, 0, 10240, 10240);
  kb::SetSlot(text, Str(names::kStrTextObjectTextSlot), "own");
  EXPECT_EQ(GetComponentDesignation(text), "own");

  KbObject* part = Place("p", "DXF", 0, 0, 10240, 10240);
  // The label starts 9,216 to the right of the part's edge, which is 9 units of 1,024, and 9
  // squared is the 81. One unit more gives 10 squared, the 100 below.
  KbObject* near = Place("near", "TEXT", 19456, 0, 19456 + 10240, 10240);  // gap 81
  // Just the part of the label before the bar becomes the designation.
  kb::SetSlot(near, Str(names::kStrTextObjectTextSlot), "Y1|Z");
  // This text lies exactly on the part and would otherwise be its nearest label.
  text->sheet_row = 0;  // out of the way
  EXPECT_EQ(GetComponentDesignation(part), "Y1");
  EXPECT_STREQ(kb::SlotText(part, slot::kDesignation), "Y1");
  near->box[0] += 1024, near->box[2] += 1024;  // gap 100: too far
  // The "Y1" stored by the earlier call is not reused: without the manual mark the designation is
  // looked up again.
  EXPECT_EQ(GetComponentDesignation(part), "");
  near->box[0] -= 1024, near->box[2] -= 1024;
  kb::SetSlot(near, Str(names::kStrAttachmentSlot), "cyl");
  EXPECT_EQ(GetComponentDesignation(part), "");  // attached elsewhere

  // The label is far outside the search range, so it is found through the link in the part's slot
  // and not by distance.
  KbObject* linked = Place("linked", "TEXT", 900000, 0, 910240, 10240);
  kb::SetSlot(linked, Str(names::kStrTextObjectTextSlot), "K1");
  kb::SetSlot(part, Str(names::kStrTextCompSlot), linked);
  EXPECT_EQ(GetComponentDesignation(part), "K1");

  // The manual mark outranks the link, which is still set.
  kb::SetSlot(part, slot::kManualDesignation, 1);
  kb::SetSlot(part, slot::kDesignation, "manual");
  EXPECT_EQ(GetComponentDesignation(part), "manual");
}

TEST_F(PartsListTest, TheBuildLeavesTheSheetAsItWas) {
  Part("v1", {"Typ", "5/2"});
  GetSheetRow(sheet_)->flags = 0x55;
  GetSheetTable().options.part_list_update = true;
  // The undo state is read by the same call before and after the build, so the two results can be
  // compared.
  const int suspended = SuspendUndoRecording(-1);
  ASSERT_EQ(BuildPartsList(list_).result, 1);
  EXPECT_EQ(GetSheetRow(sheet_)->flags, 0x55);
  EXPECT_TRUE(GetSheetTable().options.part_list_update);
  EXPECT_EQ(SuspendUndoRecording(-1), suspended);
}

TEST_F(PartsListTest, ClearingEmptyAttributesTakesThePartOut) {
  KbObject* empty = Part("v1", {"Typ", ""});
  // An empty value still counts as an attribute, so there is a row below the header until the
  // setting is switched on.
  EXPECT_EQ(Rows().size(), 2u);
  ASSERT_TRUE(platform::WriteProfileString("Kestrane", "CLEAR_PARTS_LIST", "1", measure_.ini));
  EXPECT_EQ(Rows().size(), 1u);
  // The build changes the part itself, not just the list. A count of zero or below stands for no
  // values.
  EXPECT_LE(GetSlotValueCount(empty, slot::kAttributes), 0);
}

TEST_F(PartsListTest, AnUnmeasurableTextCountsElevenUnitsACharacter) {
  measure_.fail = true;
  // 11,264 is 11 times 1,024, so three characters give 33,792. A null text measures 0 even while
  // measuring fails.
  EXPECT_EQ(MeasurePartsListText(sheet_, "abc", 10), 3 * 11264);
  EXPECT_EQ(MeasurePartsListText(sheet_, nullptr, 10), 0);
}

}  // namespace
