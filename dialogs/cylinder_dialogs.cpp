/*
 * Builds the plain or the intermediate cylinder dialog from one table of rows and carries its
 * values back to the caller's record. Each row yields both a unit field bound to a value and the
 * controls that show it. The fields work on the copy edited_, and the record changes only in OnOK,
 * so leaving any other way drops the edits. The marks button takes the same path as OK with one
 * flag set.
 */
#include "dialogs/cylinder_dialogs.h"

#include "dialogs/unit_value_dialogs.h"
#include "names/resource_texts.h"

CCylinderDlg::CCylinderDlg(bool intermediate, ParameterRecord& record, std::string title,
                           const CylinderBounds& b)
    : CObjectDlg(std::move(title)), record_(record), edited_(record) {
  template_.id = intermediate ? kIntermediateCylinderDialogId : kCylinderDialogId;
  template_.caption = "Zylinder";
  struct Row {
    int list, edit, value, digit;
    UnitGroup group;
    double minimum, maximum;
    int label_id;
    const char* label;
  };
  // The stroke that will be entered is not known here, so the position is bounded by the class's
  // largest stroke. CheckCylinderValues later holds it to the entered one.
  std::vector<Row> rows = {
      {2646, 2396, 0, kUnitCylinderStroke, UnitGroup::kLength, b.stroke_minimum, b.stroke_maximum,
       names::kRscMaximumStrokeLabel, "Maximaler Hub:"},
      {2647, 2398, 1, kUnitCylinderPosition, UnitGroup::kLength, 0, b.stroke_maximum,
       names::kRscPistonPositionLabel, "Kolbenposition:"},
  };
  if (intermediate) {
    // A position: read with the length units (the area units would misread it).
    rows.push_back({2649, 2402, 3, kUnitIntermediatePosition, UnitGroup::kLength, b.stroke_minimum,
                    b.stroke_maximum, names::kRscIntermediatePositionLabel, "Zwischenposition:"});
    // The label is split after \xE4 because a hex escape takes in all hex digits that follow, and
    // the c of the next part is one.
    rows.push_back({2650, 2404, 4, kUnitPistonArea, UnitGroup::kArea, b.piston_area_minimum,
                    b.piston_area_maximum, names::kRscPistonAreaLabel,
                    "Kolbenfl\xE4"
                    "che:"});
    rows.push_back({2651, 2304, 5, kUnitAnnulusArea, UnitGroup::kArea, b.annulus_minimum,
                    b.annulus_maximum, names::kRscAnnulusAreaLabel,
                    "Ringfl\xE4"
                    "che:"});
  } else {
    rows.push_back({2648, 2400, 2, kUnitPistonArea, UnitGroup::kArea, b.piston_area_minimum,
                    b.piston_area_maximum, names::kRscPistonAreaLabel,
                    "Kolbenfl\xE4"
                    "che:"});
    // These control ids belong to the intermediate position in the other layout, so an id alone
    // does not tell which quantity it shows.
    rows.push_back({2649, 2402, 3, kUnitAnnulusArea, UnitGroup::kArea, b.annulus_minimum,
                    b.annulus_maximum, names::kRscAnnulusAreaLabel,
                    "Ringfl\xE4"
                    "che:"});
  }
  for (const Row& r : rows) {
    // The field keeps the address of a value inside edited_, so a copy of the dialog would still
    // be bound to the original's values.
    AddUnitField(r.list, r.edit, &edited_.values[r.value], r.digit, r.group, r.minimum, r.maximum);
    AddQuantityRow(template_, r.label_id, r.label, r.edit, r.list);
  }
  template_.controls.push_back(
      {kCylinderShowVelocity, ControlKind::kCheck, "&Geschwindigkeit einblenden"});
  template_.controls.push_back(
      {kCylinderMarksButton, ControlKind::kButton, "&Bet\xE4tigungsmarken einrichten..."});
  AddStandardButtons(template_);
}

void CCylinderDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  if (edited_.FocusedValue() != nullptr)
    FocusUnitField(host, &edited_.values[static_cast<std::size_t>(edited_.focus_value)]);
  // Cleared on each opening; otherwise a request left from the previous round would go back with a
  // plain OK.
  edited_.marks_requested = 0;
  host.SetCheck(kCylinderShowVelocity, edited_.flag_a != 0);
}

void CCylinderDlg::OnCommand(DialogHost& host, int control) {
  if (control == kCylinderMarksButton) {
    // Set before OnOK, which copies edited_ into the record.
    edited_.marks_requested = 1;
    return OnOK(host);
  }
  CObjectDlg::OnCommand(host, control);
}

void CCylinderDlg::OnOK(DialogHost& host) {
  // The controls must be read into edited_ before it is copied to the record.
  ReadUnitFields(host);
  edited_.flag_a = host.GetCheck(kCylinderShowVelocity) ? 1 : 0;
  record_ = edited_;
  host.End(kDialogOk);
}
