// The valve's choice in the dialog's record: every field goes to its control's place and comes
// back unchanged, and the rest position is the one radio that is set.
#include <gtest/gtest.h>

#include "dialogs/valve_choice_dialog.h"

namespace {

TEST(ValveChoiceDialog, TheChoiceSurvivesTheRecord) {
  ValveChoice choice;
  choice.symbol_name = "CV";
  choice.cells = {1, 4, 0, 2};
  choice.rest_position = 3;
  choice.actuations = {1, 2, 3, 4, 5, 0};
  choice.pilot_left = true;
  choice.spring_right = true;
  const ParameterRecord record = ValveChoiceToRecord(choice);
  EXPECT_EQ(record.designation, "CV");
  EXPECT_EQ(record.bodies, (std::array<int, 4>{1, 4, 0, 2}));
  EXPECT_EQ(record.valve_flags, (std::array<int, 4>{1, 0, 0, 1}));
  EXPECT_EQ(record.valve_radios, (std::array<int, 4>{0, 0, 0, 1}));
  EXPECT_EQ(ValveChoiceFromRecord(record), choice);

  ParameterRecord no_radio = record;
  no_radio.valve_radios = {};
  EXPECT_EQ(ValveChoiceFromRecord(no_radio).rest_position, 0);
}

}  // namespace
