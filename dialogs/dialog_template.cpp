/*
 * Appends the three shared buttons after whatever controls the table already holds.
 */
#include "dialogs/dialog_template.h"

void AddStandardButtons(DialogTemplate& t) {
  t.controls.push_back({kIdOk, ControlKind::kButton, "OK"});
  t.controls.push_back({kIdCancel, ControlKind::kButton, "Abbrechen"});
  t.controls.push_back({kIdHelp, ControlKind::kButton, "&Hilfe"});
}
