/*
 * Drives eleven component dialogs from tables. Each Kind function returns a static description of
 * its controls; one dialog class builds its template from that, fills the controls from the record
 * and reads them back on OK. A table entry names its record field by index or enum, so filling and
 * reading go through the same mapping. The dialog holds references to the table and the record,
 * and both must outlive it.
 */
#include "dialogs/simple_parameter_dialogs.h"

#include "dialogs/unit_value_dialogs.h"
#include "names/resource_texts.h"
#include "units/number_text.h"

namespace {

// Several kinds reuse these ids; they need to be unique only within one dialog.
constexpr int kEdit1 = 2394, kEdit2 = 2396;
constexpr size_t kPlainNumberBuffer = 90;

// Returns a reference, so that OnInitDialog can read and OnOK can write through it. A kind using
// kSecondLabel needs a record whose more_labels has a first entry.
std::string& TextOf(ParameterRecord& r, RecordText t) {
  return t == RecordText::kLabel ? r.label : r.more_labels[0];
}
int& FlagOf(ParameterRecord& r, RecordFlag f) { return f == RecordFlag::kA ? r.flag_a : r.flag_b; }

LabelField Label(int edit, size_t buffer, RecordText text = RecordText::kLabel) {
  return {edit, text, buffer, names::kRscMarkLabel, "Kennzeichnung:"};
}

}  // namespace

double ReadPlainNumber(const std::string& text) {
  return ReadNumber(CutText(text, kPlainNumberBuffer));
}

const SimpleDialogKind& CounterKind() {
  // The lists stand in member order: numbers, labels, radios, checks. An empty pair of braces
  // holds the place of an unused list, so that the ones after it reach the right member.
  static const SimpleDialogKind k{2100,
                                  "Pneumatischer Vorw\xE4rtsz\xE4hler",
                                  {{kEdit1, 0, 4, names::kRscCounterValueLabel, "Z\xE4hlerwert:"}},
                                  {},
                                  {},
                                  {}};
  return k;
}
const SimpleDialogKind& DelayRelayKind() {
  // The decimal separator counts towards the three characters: 9.5 or 999 fits, 10.5 does not.
  static const SimpleDialogKind k{
      2072,
      "Relais mit Verz\xF6gerung",
      {{kEdit1, 0, 3, names::kRscDelayTimeLabel, "Verz\xF6gerungszeit [s]:"}},
      {Label(kEdit2, 16)},
      {},
      {}};
  return k;
}
const SimpleDialogKind& CounterRelayKind() {
  static const SimpleDialogKind k{2076,
                                  "Relais mit Z\xE4hlvorrichtung",
                                  {{kEdit1, 0, 4, names::kRscCounterValueLabel, "Z\xE4hlerwert:"}},
                                  {Label(kEdit2, 16)},
                                  {},
                                  {}};
  return k;
}
const SimpleDialogKind& RelayKind() {
  static const SimpleDialogKind k{2070, "Relais", {}, {Label(kEdit1, 16)}, {}, {}};
  return k;
}
const SimpleDialogKind& ConnectionLabelKind() {
  static const SimpleDialogKind k{2040, "Anschluss", {}, {Label(kEdit1, 255)}, {}, {}};
  return k;
}
const SimpleDialogKind& RotaryCylinderKind() {
  // The two labels go to different record texts, while the radios fill words 0 and 1.
  static const SimpleDialogKind k{2057,
                                  "Schwenkzylinder",
                                  {},
                                  {Label(kEdit1, 16),
                                   {kEdit2, RecordText::kSecondLabel, 16,
                                    names::kRscSecondLabelLabel, "Zweite Kennzeichnung:"}},
                                  {{3217, "Links", 0}, {3218, "Rechts", 1}},
                                  {}};
  return k;
}
const SimpleDialogKind& ImpulseValveKind() {
  static const SimpleDialogKind k{
      2030, "Impulsventil", {}, {}, {{3217, "&Links", 0}, {3218, "&Rechts", 1}}, {}};
  return k;
}
const SimpleDialogKind& RollerValveKind() {
  static const SimpleDialogKind k{2056,
                                  "3/2-Wege-Kipprollenventil",
                                  {},
                                  {},
                                  {{3213, "Beim Au&sfahren", 0}, {3214, "Beim &Einfahren", 1}},
                                  {}};
  return k;
}
const SimpleDialogKind& SpringCheckValveKind() {
  // The caption is split after its hex escape because the c that follows is a hex digit and would
  // be read as part of it. LimitSwitchKind splits before an e for the same reason.
  static const SimpleDialogKind k{
      2084,
      "R\xFC"
      "ckschlagventil mit Feder",
      {},
      {},
      {{2418, "1 bar  (0.1 MPa;  14.7psi)", 0}, {2420, "5 bar  (0.5 MPa;  73.5 psi)", 1}},
      {}};
  return k;
}
const SimpleDialogKind& LimitSwitchKind() {
  // The only kind with a group box, id 3305. Its radios use words 0 to 2, so a record that
  // ReadFamilyState filled from type 2 opens on the second button.
  static const SimpleDialogKind k{
      2762,
      "Schalter (Schlie\xDF"
      "er)",
      {},
      {Label(kEdit1, 16)},
      {{3302, "Grenztaster", 0}, {3303, "Endschalter-Rolle", 1}, {3304, "Reedkontakt", 2}},
      {},
      3305};
  return k;
}
const SimpleDialogKind& ElectricalConnectionKind() {
  // The two checks have separate flags, so both, one or neither can be set.
  static const SimpleDialogKind k{
      2112, "Elektrischer Anschluss",
      {},   {},
      {},   {{3215, "Spannung [V]", RecordFlag::kA}, {3216, "Stromst\xE4rke [A]", RecordFlag::kB}}};
  return k;
}

CSimpleParameterDlg::CSimpleParameterDlg(const SimpleDialogKind& kind, ParameterRecord& record,
                                         std::string title, bool fixed_variant)
    : CObjectDlg(std::move(title)), kind_(kind), record_(record), fixed_variant_(fixed_variant) {
  // The template belongs to the object, as its controls depend on the kind. The caption comes from
  // the table; the title goes to the base class.
  template_.id = kind.id;
  template_.caption = kind.caption;
  for (const NumberField& n : kind.numbers)
    AddQuantityRow(template_, n.label_id, n.label, n.edit, 0, n.limit);
  // Only a buffer of 16 gives the edit a limit; any other passes 0 for none, and the text is then
  // cut only in OnOK.
  for (const LabelField& l : kind.labels)
    AddQuantityRow(template_, l.label_id, l.label, l.edit, 0, l.buffer == 16 ? 16 : 0);
  // An id of 0 means that the kind has no group box.
  if (kind.radio_group_box)
    template_.controls.push_back({kind.radio_group_box, ControlKind::kGroupBox, "Schalterart"});
  for (const RadioField& r : kind.radios)
    template_.controls.push_back({r.id, ControlKind::kRadio, r.text, 0, 1});
  for (const CheckField& c : kind.checks)
    template_.controls.push_back({c.id, ControlKind::kCheck, c.text});
  AddStandardButtons(template_);
}

void CSimpleParameterDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  for (const NumberField& n : kind_.numbers) {
    host.SetTextLimit(n.edit, n.limit);
    host.SetText(n.edit, FormatEditNumber(record_.values[n.value]));
  }
  for (const LabelField& l : kind_.labels) {
    if (l.buffer == 16) host.SetTextLimit(l.edit, 16);
    host.SetText(l.edit, TextOf(record_, l.text));
  }
  for (const RadioField& r : kind_.radios) {
    // Each button follows its own word, so a record with all words at 0 opens with none chosen.
    host.SetCheck(r.id, record_.radio[r.word] != 0);
    // A disabled button still shows its state, and OnOK still reads it back.
    if (fixed_variant_) host.Enable(r.id, false);
  }
  if (fixed_variant_ && kind_.radio_group_box) host.Enable(kind_.radio_group_box, false);
  for (const CheckField& c : kind_.checks) host.SetCheck(c.id, FlagOf(record_, c.flag) != 0);
  // Moves the focus to the edit whose value index the record asks for; an index that no number
  // field has leaves the focus alone.
  for (const NumberField& n : kind_.numbers)
    if (n.value == record_.focus_value) host.SetFocus(n.edit);
}

void CSimpleParameterDlg::OnOK(DialogHost& host) {
  // Reading into a copy keeps the fields this kind does not show, and the record changes in one
  // assignment after all controls are read.
  ParameterRecord edited = record_;
  for (const NumberField& n : kind_.numbers)
    edited.values[n.value] = ReadPlainNumber(host.GetText(n.edit));
  // The cut keeps one character less than the buffer: of ABCDEFGHIJKLMNOP, the P is lost with a
  // buffer of 16.
  for (const LabelField& l : kind_.labels)
    TextOf(edited, l.text) = CutText(host.GetText(l.edit), l.buffer);
  for (const RadioField& r : kind_.radios) edited.radio[r.word] = host.GetCheck(r.id) ? 1 : 0;
  for (const CheckField& c : kind_.checks) FlagOf(edited, c.flag) = host.GetCheck(c.id) ? 1 : 0;
  record_ = edited;
  host.End(kDialogOk);
}
