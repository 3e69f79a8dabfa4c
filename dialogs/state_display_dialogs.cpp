/*
 * Builds the control tables of the two dialogs and carries values between the caller's records and
 * the controls. For both, Template() gives the table, OnInitDialog translates it and then fills
 * the controls, and OnOK reads them back and ends the dialog with kDialogOk. The records are held
 * by reference and written in OnOK, so they must outlive the dialog. The chosen units take another
 * path: they come from the current unit settings and go back through the unit setters.
 */
#include "dialogs/state_display_dialogs.h"

#include "dialogs/dialog_colors.h"
#include "dialogs/help_context.h"
#include "dialogs/localize_dialog.h"
#include "dialogs/parameter_record.h"
#include "names/resource_texts.h"
#include "names/string_table.h"
#include "units/number_text.h"
#include "units/unit_settings.h"

namespace {

constexpr int kStepWidthHeading = 3357;  // "Step width", shared with the diagram editor

// Takes off trailing spaces and keeps leading ones, so "bar  " becomes "bar" and a name of nothing
// but spaces becomes empty. The name must not be null, as it goes straight into a std::string.
std::string Trimmed(const char* name) {
  std::string s = name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

DialogTemplate StateVariablesTemplate(bool hydraulic) {
  DialogTemplate d{hydraulic ? kHydraulicStateVariablesDialogId : kPneumaticStateVariablesDialogId,
                   "Zustandsgr\xF6\xDF"
                   "en",
                   {}};
  d.controls.push_back({kIdStatic, ControlKind::kLabel, ""});
  d.controls.push_back({names::kRscShowForNone, ControlKind::kLabel, "Keine", 0, 0, true});
  d.controls.push_back(
      {names::kRscShowForSelected, ControlKind::kLabel, "Ausgew\xE4hlte", 0, 0, true});
  d.controls.push_back({names::kRscShowForAll, ControlKind::kLabel, "Alle", 0, 0, true});
  d.controls.push_back({names::kRscKeyColumn, ControlKind::kLabel, "Taste", 0, 0, true});
  // The row order must match kStateRadioIds and the words in StateDisplaySettings, since all three
  // are indexed by the same r. Force has to stay last, because the pneumatic variant simply stops
  // after six rows. A unit_list of 0 means the row gets no unit list.
  const struct {
    int label_id;
    const char* label;
    const char* key;
    int unit_list;
  } rows[7] = {
      {names::kRscVelocityRow, "Geschwindigkeit v [m/s]", "V", 0},
      {names::kRscOpeningRow,
       "\xD6"
       "ffnungsgrad [%]",
       "O", 0},
      {names::kRscPressureRow, "Druck p", "P", kStatePressureUnitList},
      {names::kRscFlowRow, "Volumenstrom q", "Q", kStateFlowUnitList},
      {names::kRscVoltageRow, "Spannung U [V]", "U", 0},
      {names::kRscCurrentRow, "Strom I [A]", "I", 0},
      {names::kRscForceRow, "Kraft F", "F", kStateForceUnitList},
  };
  for (int r = 0; r < (hydraulic ? 7 : 6); ++r) {
    d.controls.push_back({rows[r].label_id, ControlKind::kLabel, rows[r].label});
    // The row number plus one is the radio group, so a choice in one row leaves the marks in the
    // other rows alone.
    for (int c = 0; c < 3; ++c)
      d.controls.push_back({kStateRadioIds[r][c], ControlKind::kRadio, "", 0, r + 1});
    d.controls.push_back({kIdStatic, ControlKind::kLabel, rows[r].key});
    if (rows[r].unit_list) d.controls.push_back({rows[r].unit_list, ControlKind::kCombo, ""});
  }
  d.controls.push_back({kStateShowUnits, ControlKind::kCheck,
                        "Ma\xDF"
                        "einheiten einblenden"});
  AddStandardButtons(d);
  return d;
}

void SetCaptionFromResource(DialogHost& host, long number) {
  if (const char* caption = LocalizedResourceText(number)) host.SetCaption(caption);
}

}  // namespace

CStateVariablesDlg::CStateVariablesDlg(bool hydraulic, StateDisplaySettings& settings)
    : hydraulic_(hydraulic), settings_(settings) {}

const DialogTemplate& CStateVariablesDlg::Template() const {
  // Both tables are built on the first call and then shared by all dialog objects, so the returned
  // reference stays valid after the dialog is gone.
  static const DialogTemplate hydraulic = StateVariablesTemplate(true);
  static const DialogTemplate pneumatic = StateVariablesTemplate(false);
  return hydraulic_ ? hydraulic : pneumatic;
}

void CStateVariablesDlg::OnInitDialog(DialogHost& host) {
  SetCaptionFromResource(host, 3133);
  LocalizeDialog(host, Template());
  const int rows = hydraulic_ ? 7 : 6;
  // Three words per row: pressure is row 2, so its "selected" button in column 1 reads words[2 * 3
  // + 1], which is words[7].
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 3; ++c)
      host.SetCheck(kStateRadioIds[r][c], settings_.words[r * 3 + c] != 0);
  host.SetCheck(kStateShowUnits, settings_.words[21] != 0);
  ReadUnitSettings();
  const UnitSettings& units = CurrentUnitSettings();
  // The list position is itself the unit code exchanged with the unit settings: 2 selects psi
  // here, so reordering the entries would change what a stored unit means. The items go in before
  // the selection, which needs entries to point to.
  host.SetComboItems(kStatePressureUnitList,
                     {Trimmed(names::StringTableText(names::kStrUnitBar)),
                      Trimmed(names::StringTableText(names::kStrUnitMegapascal)), "psi"});
  host.SetComboSelection(kStatePressureUnitList, units.display_pressure_unit);
  host.SetComboItems(
      kStateFlowUnitList,
      {Trimmed(names::StringTableText(names::kStrUnitLitrePerMinute)), "US gal/min", "UK gal/min"});
  host.SetComboSelection(kStateFlowUnitList, units.display_flow_unit);
  if (hydraulic_) {
    host.SetComboItems(kStateForceUnitList, {"N", "lbf"});
    host.SetComboSelection(kStateForceUnitList, units.display_force_unit);
  }
}

void CStateVariablesDlg::OnCommand(DialogHost& host, int control) {
  (void)host;
  if (control == kIdHelp) OpenCurrentHelpTopic();
}

void CStateVariablesDlg::OnOK(DialogHost& host) {
  // The pneumatic variant writes words 0 to 17 and 21; the force words 18 to 20 keep what the
  // caller had in them.
  const int rows = hydraulic_ ? 7 : 6;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 3; ++c) settings_.words[r * 3 + c] = host.GetCheck(kStateRadioIds[r][c]);
  settings_.words[21] = host.GetCheck(kStateShowUnits) ? 1 : 0;
  SetPressureUnit(host.GetComboSelection(kStatePressureUnitList));
  SetFlowUnit(host.GetComboSelection(kStateFlowUnitList));
  if (hydraulic_) SetForceUnit(host.GetComboSelection(kStateForceUnitList));
  host.End(kDialogOk);
}

const DialogTemplate& CStateDiagramDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kStateDiagramDialogId, "Zustandsdiagramm", {}};
    d.controls.push_back({names::kRscIntervalLabel, ControlKind::kLabel, "Anzeigeintervall [s]:"});
    d.controls.push_back({kDiagramStartEdit, ControlKind::kEdit, "", 4});
    d.controls.push_back({kDiagramEndEdit, ControlKind::kEdit, "", 4});
    d.controls.push_back({names::kRscProtocolFileLabel, ControlKind::kLabel, "Protokolldatei:"});
    d.controls.push_back({kDiagramPathEdit, ControlKind::kEdit, ""});
    d.controls.push_back({3004, ControlKind::kLabel, "Zeichenebene"});
    d.controls.push_back({kDiagramLayerList, ControlKind::kCombo, ""});
    d.controls.push_back({2993, ControlKind::kLabel, "Farbe"});
    d.controls.push_back({kDiagramColorList, ControlKind::kColorList, ""});
    d.controls.push_back({kDiagramAutoAdjust, ControlKind::kCheck, "Automatisch anpassen"});
    d.controls.push_back({kDiagramFill, ControlKind::kCheck,
                          "Fl\xE4"
                          "che f\xFCllen"});
    d.controls.push_back(
        {kDiagramLogChanges, ControlKind::kCheck, "Nur Zustandswechsel protokollieren"});
    d.controls.push_back({kStepWidthHeading, ControlKind::kGroupBox, "Schrittweite"});
    const char* steps[4] = {"  1 s", " 1/10 s", "1/100 s", "1/1000 s"};
    // All four buttons are in group 1, so one step width excludes the others.
    for (int i = 0; i < 4; ++i)
      d.controls.push_back({kDiagramStepRadios[i], ControlKind::kRadio, steps[i], 0, 1});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CStateDiagramDlg::OnInitDialog(DialogHost& host) {
  SetCaptionFromResource(host, 3176);
  LocalizeDialog(host, Template());
  if (const char* colour = LocalizedResourceText(3180)) host.SetText(2993, colour);
  // The entries have no text; their number and order are what counts, because OnOK turns the
  // chosen position back into kDialogColors[position].
  host.SetComboItems(kDiagramColorList, std::vector<std::string>(kDialogColors.size()));
  const int colour = DialogColorIndex(record_.colour);
  // A colour with a negative index, one the table does not hold, shows as entry 0, and OnOK then
  // stores that entry's colour.
  host.SetComboSelection(kDiagramColorList, colour >= 0 ? colour : 0);
  host.SetComboItems(kDiagramLayerList, record_.layer_names);
  host.SetComboSelection(kDiagramLayerList, record_.layer_index);
  host.SetTextLimit(kDiagramStartEdit, 4);
  host.SetTextLimit(kDiagramEndEdit, 4);
  // The times appear as whole numbers and OnOK reads them back from this text, so a stored
  // fraction does not survive OK.
  host.SetText(kDiagramStartEdit, std::to_string(TruncateToLong(record_.start)));
  host.SetText(kDiagramEndEdit, std::to_string(TruncateToLong(record_.end)));
  host.SetText(kDiagramPathEdit, record_.protocol_path);
  host.SetCheck(kDiagramAutoAdjust, record_.auto_adjust != 0);
  host.SetCheck(kDiagramFill, record_.fill != 0);
  host.SetCheck(kDiagramLogChanges, record_.log_changes_only != 0);
  for (int i = 0; i < 4; ++i) host.SetCheck(kDiagramStepRadios[i], record_.step[i] != 0);
}

void CStateDiagramDlg::OnCommand(DialogHost& host, int control) {
  (void)host;
  if (control == kIdHelp) OpenCurrentHelpTopic();
}

void CStateDiagramDlg::OnOK(DialogHost& host) {
  // The edits go into a copy that replaces the record in one assignment at the end. Fields without
  // a control of their own, such as layer_names, come through unchanged.
  StateDiagramRecord edited = record_;
  edited.start = ReadNumber(host.GetText(kDiagramStartEdit));
  edited.end = ReadNumber(host.GetText(kDiagramEndEdit));
  const int layer = host.GetComboSelection(kDiagramLayerList);
  // With nothing selected the index is negative and the old layer stays; the colour below is
  // guarded in the same way.
  if (layer >= 0) edited.layer_index = layer;
  const int colour = host.GetComboSelection(kDiagramColorList);
  if (colour >= 0 && colour < 16) edited.colour = kDialogColors[colour];
  edited.auto_adjust = host.GetCheck(kDiagramAutoAdjust) ? 1 : 0;
  edited.fill = host.GetCheck(kDiagramFill) ? 1 : 0;
  edited.log_changes_only = host.GetCheck(kDiagramLogChanges) ? 1 : 0;
  for (int i = 0; i < 4; ++i) edited.step[i] = host.GetCheck(kDiagramStepRadios[i]) ? 1 : 0;
  edited.protocol_path = CutText(host.GetText(kDiagramPathEdit), 255);
  record_ = edited;
  host.End(kDialogOk);
}
