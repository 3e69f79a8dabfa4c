/*
 * Builds eight component dialogs from data. Each kind function returns a fixed description of
 * quantities and an optional label, and one class turns it into template rows and unit fields. The
 * constructor ties every field to a value in the dialog's working copy, and OnOK reads the fields
 * into that copy before assigning it to the caller's record. Until then the record is untouched,
 * so cancelling needs nothing undone.
 */
#include "dialogs/unit_value_dialogs.h"

#include "names/resource_texts.h"

namespace {

using G = UnitGroup;
// Edits and lists of the templates.
constexpr int kEdit1 = 2394, kEdit2 = 2396, kEdit3 = 2398;
constexpr int kList1 = 2645, kList2 = 2646, kList3 = 2647;

// The pressures share one unit digit by default. The accumulator passes another for its charging
// state, so its two pressures do not use the same digit.
UnitQuantity Pressure(int list, int edit, int value, int label_id, const char* label,
                      int digit = kUnitPressure) {
  return {list, edit, value, digit, G::kPressure, label_id, label};
}
UnitQuantity Flow(int list, int edit, int value, int label_id, const char* label) {
  return {list, edit, value, kUnitFlow, G::kFlow, label_id, label};
}

}  // namespace

void AddQuantityRow(DialogTemplate& t, int label_id, const char* label, int edit, int list,
                    int edit_limit) {
  t.controls.push_back({label_id, ControlKind::kLabel, label});
  t.controls.push_back({edit, ControlKind::kEdit, "", edit_limit});
  // List 0 means a field without units, such as the throttle's percentage or a label; no combo box
  // is added then.
  if (list) t.controls.push_back({list, ControlKind::kCombo, ""});
}

// The kinds are static because CUnitValueDlg keeps a reference, not a copy. Here kEdit2 is the
// label's field, while the relief valve and the accumulator use the same id for their second
// quantity; one kind must not use it for both.
const UnitValueDialogKind& PressureSwitchKind() {
  static const UnitValueDialogKind k{
      2048,
      "Druckschalter",
      {Pressure(kList1, kEdit1, 0, names::kRscSwitchingPressureLabel, "Schaltdruck:")},
      kEdit2,
      16};
  return k;
}
const UnitValueDialogKind& DifferentialPressureSwitchKind() {
  static const UnitValueDialogKind k{
      2026,
      "Differenzdruckschalter",
      {Pressure(kList1, kEdit1, 0, names::kRscDifferentialPressureLabel, "Differenzdruck P1-P2:")},
      kEdit2,
      255};
  return k;
}
const UnitValueDialogKind& CompressorKind() {
  static const UnitValueDialogKind k{
      2094,
      "Verdichter",
      {Pressure(kList1, kEdit1, 0, names::kRscOperatingPressureLabel, "Betriebsdruck:")}};
  return k;
}
const UnitValueDialogKind& ReliefValveKind() {
  static const UnitValueDialogKind k{
      2044,
      "DBV",
      {Pressure(kList1, kEdit1, 0, names::kRscSetPressureLabel, "Einstelldruck:"),
       Flow(kList2, kEdit2, 1, names::kRscFlowLabel, "Volumenstrom:")}};
  return k;
}
const UnitValueDialogKind& VacuumSwitchKind() {
  static const UnitValueDialogKind k{
      2028,
      "Vakuumschaltkopf",
      {Pressure(kList1, kEdit1, 0, names::kRscSetPressureLabel, "Einstelldruck:")}};
  return k;
}
const UnitValueDialogKind& ReducingValveKind() {
  static const UnitValueDialogKind k{
      2052,
      "Druckreduzierventil",
      {Pressure(kList1, kEdit1, 0, names::kRscSetPressureLabel, "Einstelldruck:")}};
  return k;
}
const UnitValueDialogKind& FlowControlValveKind() {
  static const UnitValueDialogKind k{
      2090,
      "Stromregelventil",
      {Flow(kList1, kEdit1, 0, names::kRscSetFlowLabel, "Sollvolumenstrom:")}};
  return k;
}
// The caller's bounds must follow this order: set pressure, flow, charging state.
const UnitValueDialogKind& AccumulatorKind() {
  static const UnitValueDialogKind k{
      2088,
      "Membranspeicher",
      {Pressure(kList1, kEdit1, 0, names::kRscSetPressureLabel, "Einstelldruck:"),
       Flow(kList2, kEdit2, 1, names::kRscFlowLabel, "Volumenstrom:"),
       Pressure(kList3, kEdit3, 2, names::kRscChargingStateLabel,
                "Ladezustand:", kUnitPressureSecondary)}};
  return k;
}

CUnitValueDlg::CUnitValueDlg(const UnitValueDialogKind& kind, ParameterRecord& record,
                             std::string title, std::vector<std::pair<double, double>> bounds)
    : CObjectDlg(std::move(title)), kind_(kind), record_(record), edited_(record) {
  template_.id = kind.id;
  template_.caption = kind.caption;
  for (size_t i = 0; i < kind.quantities.size(); ++i) {
    const UnitQuantity& q = kind.quantities[i];
    // Fewer bounds than quantities are accepted: the rest get the pair 0, 0 instead of a read past
    // the end.
    const auto range = i < bounds.size() ? bounds[i] : std::pair<double, double>{0, 0};
    // The address points into edited_, not record_, which keeps the caller's values unchanged
    // while the user types.
    AddUnitField(q.list, q.edit, &edited_.values[q.value], q.digit, q.group, range.first,
                 range.second);
    AddQuantityRow(template_, q.label_id, q.label, q.edit, q.list);
  }
  if (kind.label_edit)
    AddQuantityRow(template_, names::kRscMarkLabel, "Kennzeichnung:", kind.label_edit, 0,
                   kind.label_buffer == 16 ? 16 : 0);
  AddStandardButtons(template_);
}

void CUnitValueDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  // The record says which value to focus, but the field is found by its address in edited_, since
  // that is what the constructor registered. The index is used only after the null test.
  if (record_.FocusedValue() != nullptr)
    FocusUnitField(host, &edited_.values[static_cast<std::size_t>(record_.focus_value)]);
  if (kind_.label_edit) {
    if (kind_.label_buffer == 16) host.SetTextLimit(kind_.label_edit, 16);
    host.SetText(kind_.label_edit, record_.label);
  }
}

void CUnitValueDlg::OnOK(DialogHost& host) {
  // Must come before the assignment to record_, or the caller would get the old numbers.
  ReadUnitFields(host);
  if (kind_.label_edit) edited_.label = CutText(host.GetText(kind_.label_edit), kind_.label_buffer);
  record_ = edited_;
  host.End(kDialogOk);
}
