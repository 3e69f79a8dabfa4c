// The layers, line and parts-list properties dialogs, played on the fake host.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/message_texts.h"
#include "dialogs/dialog_colors.h"
#include "dialogs/launchers.h"
#include "dialogs/layers_dialog.h"
#include "dialogs/line_dialog.h"
#include "dialogs/parts_list_properties_dialog.h"
#include "dialogs/testing/fake_dialog_session.h"

namespace {

constexpr int kColumns = 1000;
constexpr int kUpDown = 1027;
// Control numbers hold within one dialog: the layers and line dialogs below use 2647 for other
// choices.
constexpr int kSortColumns = 2647;

TEST(LayersDialog, WidthsOpenOnTheirEntryAndLongNamesStayWhole) {
  LayersRecord record;
  // Width 14 opens on entry 7. The odd 7 and the negative -2 open on the first entry, and 15, past
  // the end, opens on the last. Pressing OK writes back the entry's width, so 7 becomes 0 and 15
  // becomes 14.
  record.widths = {0, 14, 7, 15, -2, 2, 4, 6};
  record.names[0] = std::string(25, 'n');
  record.names[1] = "Pneumatik";
  record.default_layer[8] = 1;
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.controls[2645].selection, 0);
    EXPECT_EQ(s.host.controls[2646].selection, 7);
    EXPECT_EQ(s.host.controls[2647].selection, 0);
    EXPECT_EQ(s.host.controls[2648].selection, 7);
    EXPECT_EQ(s.host.controls[2649].selection, 0);
    // The control shows 20 of the 25 characters. As the user does not edit it, the record must
    // keep the whole name and not take over the shortened one.
    EXPECT_EQ(s.host.controls[2394].text.size(), 20u);
    EXPECT_TRUE(s.host.controls[2252].checked);
    s.Type(2396, "Hydraulik");
    s.Click(2406);
    // The default layer is a single choice: this click sets index 7 and has to clear index 8,
    // which the dialog opened with.
    s.Click(2250);
    s.Click(kIdOk);
  });
  ASSERT_EQ(RunLayersDialog(record), 1);
  EXPECT_EQ(std::vector<int>(record.widths.begin(), record.widths.begin() + 5),
            (std::vector<int>{0, 14, 0, 14, 0}));
  EXPECT_EQ(record.names[0], std::string(25, 'n'));
  EXPECT_EQ(record.names[1], "Hydraulik");
  EXPECT_EQ(record.shown[0], 1);
  EXPECT_EQ(record.default_layer[7], 1);
  EXPECT_EQ(record.default_layer[8], 0);
}

TEST(LineDialog, AStyleOutsideTheListOpensOnTheFirstAndALayerOutsideStays) {
  ParameterRecord record;
  record.line_style = 9;
  record.colour = kDialogColors[3];
  record.layer_names = {"1", "2"};
  // There are two layer names, so index 5 has no entry. The list opens without a selection, and OK
  // must then leave the index alone.
  record.layer_index = 5;
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.controls[2645].selection, 3);
    EXPECT_EQ(s.host.controls[2646].selection, 0);
    EXPECT_EQ(s.host.controls[2647].selection, -1);
    s.Click(kIdOk);
  });
  ASSERT_EQ(RunLineDialog(record, "Linie"), 1);
  // Unlike the layer, the style is replaced: the dialog opened on the first entry, which stands
  // for style 2, and OK stores that in place of 9.
  EXPECT_EQ(record.line_style, 2);
  EXPECT_EQ(record.layer_index, 5);
  EXPECT_EQ(record.colour, kDialogColors[3]);
}

// Gives texts for the two list titles and null for other numbers. It is a plain function because
// the provider is set by a function's address.
const char* Titles(long number) {
  return number == 461 ? "Summenliste" : number == 480 ? "Positionsliste" : nullptr;
}

// The text provider is shared by the whole program, so each test puts its own in and gives the
// previous one back afterwards.
class PartsListPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = SetMessageTextProvider(&Titles); }
  void TearDown() override { SetMessageTextProvider(previous_); }
  // Turns rows into short strings for comparing, with "A+" for a checked row and "A-" for an
  // unchecked one.
  static std::vector<std::string> Texts(const std::vector<CheckListRow>& rows) {
    std::vector<std::string> texts;
    for (const CheckListRow& r : rows) texts.push_back(r.text + (r.checked ? "+" : "-"));
    return texts;
  }
  PartsListPropertiesRecord Record() {
    PartsListPropertiesRecord record;
    // The number gives the place, and a minus or 0 means hidden. B and D share the size 1, which
    // tests how a tie is ordered.
    record.columns = {{"A", "2"}, {"B", "-1"}, {"C", "0"}, {"D", "1"}};
    record.layer_names = {"1", "2", "3"};
    record.sort_column = 2;
    return record;
  }
  MessageTextProvider previous_ = nullptr;
};

TEST_F(PartsListPropertiesTest, ColumnsListByTheirPlaceAndComeBackInListOrder) {
  PartsListPropertiesRecord record = Record();
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    // The rows follow the size of the number, 0, 1, 1, 2, and at the tie B stays before D, as in
    // the record.
    EXPECT_EQ(Texts(s.host.controls[kColumns].rows),
              (std::vector<std::string>{"C-", "B-", "D+", "A+"}));
    EXPECT_EQ(s.host.controls[kColumns].row_selection, 0);
    EXPECT_TRUE(s.host.controls[kUpDown].enabled);
    s.Click(kIdOk);
  });
  ASSERT_EQ(RunPartsListPropertiesDialog(record, "Stückliste"), 1);
  // Places are numbered anew from 1 in list order, with a minus for unchecked rows, so C goes from
  // 0 to -1 and A from 2 to 4.
  EXPECT_EQ(record.columns, (std::vector<std::pair<std::string, std::string>>{
                                {"C", "-1"}, {"B", "-2"}, {"D", "3"}, {"A", "4"}}));
  // The new numbers alone do not count as a change; the user neither moved nor toggled a row.
  EXPECT_EQ(record.arrangement_changed, 0);

  record = Record();
  ScriptedDialogRunner mover([](FakeDialogSession& s) {
    // The order of these steps matters: A moves from row 3 to row 2 and pushes D down to row 3, so
    // the toggle that follows hits D.
    s.SelectRow(kColumns, 3);
    s.Spin(kUpDown, -1);       // A up
    s.ToggleRow(kColumns, 3);  // D off
    s.Click(kIdOk);
  });
  ASSERT_EQ(RunPartsListPropertiesDialog(record, "Stückliste"), 1);
  EXPECT_EQ(record.columns, (std::vector<std::pair<std::string, std::string>>{
                                {"C", "-1"}, {"B", "-2"}, {"A", "3"}, {"D", "-4"}}));
  EXPECT_EQ(record.arrangement_changed, 1);
}

TEST_F(PartsListPropertiesTest, EveryRowComesBackAndOneRowCannotMove) {
  PartsListPropertiesRecord record;
  // All columns claim place 1, so nothing may be dropped for sharing a place or for the sheer
  // number of rows.
  for (int i = 0; i < 405; ++i) record.columns.push_back({"c" + std::to_string(i), "1"});
  ScriptedDialogRunner ok([](FakeDialogSession& s) { s.Click(kIdOk); });
  ASSERT_EQ(RunPartsListPropertiesDialog(record, "t"), 1);
  EXPECT_EQ(record.columns.size(), 405u);
  record.columns = {{"only", "1"}};
  ScriptedDialogRunner one([](FakeDialogSession& s) {
    EXPECT_FALSE(s.host.controls[kUpDown].enabled);
    s.Click(kIdOk);
  });
  ASSERT_EQ(RunPartsListPropertiesDialog(record, "t"), 1);
}

TEST_F(PartsListPropertiesTest, TheListKindSwapsOnlyTheFirstSortChoice) {
  PartsListPropertiesRecord record = Record();
  record.not_sorted = 0;
  record.ascending = 1;
  record.layer_index = 9;  // names no entry
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    // The choices are the list's title and then the columns in the record's order, not by place.
    // Sort column 2 is therefore B.
    EXPECT_EQ(s.host.controls[kSortColumns].items,
              (std::vector<std::string>{"Positionsliste", "A", "B", "C", "D"}));
    EXPECT_TRUE(s.host.controls[kSortColumns].enabled);
    s.Click(2418);
    EXPECT_EQ(s.host.controls[kSortColumns].items,
              (std::vector<std::string>{"Summenliste", "A", "B", "C", "D"}));
    // Swapping the first title must not lose the user's choice, though the items have changed.
    EXPECT_EQ(s.host.controls[kSortColumns].selection, 2);
    // Switching sorting off disables the sort controls, yet the chosen column still comes back as
    // 2.
    s.Click(2422);
    EXPECT_FALSE(s.host.controls[kSortColumns].enabled);
    EXPECT_FALSE(s.host.controls[2408].enabled);
    s.Type(2396, "12");
    s.Click(kIdOk);
  });
  ASSERT_EQ(RunPartsListPropertiesDialog(record, "t"), 1);
  EXPECT_EQ(record.summary, 1);
  EXPECT_EQ(record.not_sorted, 1);
  EXPECT_EQ(record.text_height, 12);
  // Index 9 matches none of the three layers, so OK leaves it as it was.
  EXPECT_EQ(record.layer_index, 9);
  EXPECT_EQ(record.sort_column, 2);
}

}  // namespace
