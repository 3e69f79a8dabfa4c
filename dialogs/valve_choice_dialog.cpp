/*
 * Converts a valve configuration to the dialog's parameter record and back, and fills the dialog's
 * picture lists. The two converters mirror each other by position: an index into the flags or
 * radio buttons must mean the same in both. The caller's choice is replaced only after the dialog
 * is confirmed.
 */
#include "dialogs/valve_choice_dialog.h"

#include "dialogs/launchers.h"
#include "dialogs/picture_lists.h"

ParameterRecord ValveChoiceToRecord(const ValveChoice& choice) {
  ParameterRecord record;
  record.designation = choice.symbol_name;
  record.bodies = choice.cells;
  record.actuations = choice.actuations;
  // The checks in dialog order: left pilot, left spring, right pilot, right spring.
  record.valve_flags = {choice.pilot_left ? 1 : 0, choice.spring_left ? 1 : 0,
                        choice.pilot_right ? 1 : 0, choice.spring_right ? 1 : 0};
  // Sets one of four buttons: rest position 2 gives 0, 0, 1, 0. A position outside 0 to 3 sets
  // none.
  for (int i = 0; i < 4; ++i)
    record.valve_radios[static_cast<std::size_t>(i)] = i == choice.rest_position;
  return record;
}

ValveChoice ValveChoiceFromRecord(const ParameterRecord& record) {
  ValveChoice choice;
  choice.symbol_name = record.designation;
  choice.cells = record.bodies;
  choice.actuations = record.actuations;
  choice.pilot_left = record.valve_flags[0] != 0;
  choice.spring_left = record.valve_flags[1] != 0;
  choice.pilot_right = record.valve_flags[2] != 0;
  choice.spring_right = record.valve_flags[3] != 0;
  // With no button set, the rest position keeps the default of a new ValveChoice; with several,
  // the last one wins.
  for (int i = 0; i < 4; ++i)
    if (record.valve_radios[static_cast<std::size_t>(i)]) choice.rest_position = i;
  return choice;
}

int RunValveChoiceDialog(ValveChoice& choice, const std::string& title, int cell_count,
                         int manual_count, int mechanical_count, int pilot_count) {
  ParameterRecord record = ValveChoiceToRecord(choice);
  if (!RunValveConfigDialog(record, title, cell_count, manual_count, mechanical_count, pilot_count))
    return 0;
  choice = ValveChoiceFromRecord(record);
  return 1;
}

void DialogCombiValveServices::OfferValveCells(const std::vector<const char*>& cells) {
  // None first (drawn empty), then every cell of the body, as the choice's indexes count them.
  std::vector<std::string> bodies{std::string()};
  bodies.insert(bodies.end(), cells.begin(), cells.end());
  SetPictureListNames(PictureListKind::kValveBodies, std::move(bodies));
  // The order must match the list numbers ValveActuationNames takes: 0 to 2 are the left side, 3
  // to 5 the right, so list 4 is mechanical right.
  constexpr PictureListKind kActuationLists[6] = {
      PictureListKind::kManualLeft,        PictureListKind::kMechanicalLeft,
      PictureListKind::kPilotElectricLeft, PictureListKind::kManualRight,
      PictureListKind::kMechanicalRight,   PictureListKind::kPilotElectricRight};
  for (int list = 0; list < 6; ++list) {
    const std::vector<const char*>& names = ValveActuationNames(list);
    SetPictureListNames(kActuationLists[list], {names.begin(), names.end()});
  }
}
