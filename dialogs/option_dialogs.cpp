/*
 * Runs three option dialogs that each show a caller's record on opening; only OnOK writes it back.
 * Each OnInitDialog starts with Open for the caption and texts, then sets its controls. The
 * drawing size dialog has the most logic: a format list and a custom check exclude each other, and
 * its OnOK stores either choice as a custom width and height, which the next opening matches
 * against a table to find the format again. The records are held by reference and must outlive the
 * dialogs.
 */
#include "dialogs/option_dialogs.h"

#include <algorithm>
#include <climits>

#include "dialogs/help_context.h"
#include "dialogs/localize_dialog.h"
#include "names/resource_texts.h"
#include "names/string_table.h"
#include "units/number_text.h"

namespace {

// Buttons with one group number belong together; the grid dialog uses 1 for spacing and 2 for
// display.
void AddRadio(DialogTemplate& t, int id, const char* text, int group) {
  t.controls.push_back({id, ControlKind::kRadio, text, 0, group});
}

// Strips trailing blanks only; `name` must not be null.
std::string Trimmed(const char* name) {
  std::string s = name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Table sizes and typed sizes both pass through here, so the record's texts share one number
// format, taken from the string table.
std::string StoredNumber(double value) {
  return FormatNumbers(names::StringTableText(names::kStrDialogNumberFormat), {value});
}

// The position in kPaperSizes is the format's number everywhere: as list entry, in kCustomMatches,
// in kDinA4Entry and, for the first five, in the record's `din`. Inserting or moving a row means
// changing these too.
struct PaperSize {
  const char* entry;
  double width, height;  // upright, centimetres for DIN, inches for US
  bool metric;
};
constexpr PaperSize kPaperSizes[] = {
    {"DIN A5: 148 x  210 mm", 14.8, 21, true},
    {"DIN A4: 210 x  297 mm", 21, 29.7, true},
    {"DIN A3: 297 x  420 mm", 29.7, 42, true},
    {"DIN A2: 420 x  594 mm", 42, 59.4, true},
    {"DIN A1: 594 x  841 mm", 59.4, 84.1, true},
    {"DIN A0: 841 x 1188 mm", 84.1, 118.8, true},
    {"US A (Letter): 8.5 x 11 in", 8.5, 11, false},
    {"Legal: 8.5 x 14 in", 8.5, 14, false},
    {"US B: 11 x 17 in", 11, 17, false},
    {"US C: 17 x 22 in", 17, 22, false},
    {"US D: 22 x 34 in", 22, 34, false},
    {"US E: 34 x 44 in", 34, 44, false},
};
// A stored custom size, in tenths, that is one of the formats.
constexpr struct {
  // Tenths of a centimetre or of an inch: 85 by 110 with `metric` false is 8.5 by 11 inches, entry
  // 6.
  long width, height;
  bool metric;
  int entry;
} kCustomMatches[] = {
    {148, 210, true, 0},  {210, 297, true, 1},  {297, 420, true, 2},   {420, 594, true, 3},
    {594, 841, true, 4},  {841, 1188, true, 5}, {85, 110, false, 6},   {85, 140, false, 7},
    {110, 170, false, 8}, {170, 220, false, 9}, {220, 340, false, 10}, {340, 440, false, 11},
};
constexpr int kDinA4Entry = 1;
constexpr size_t kTypedSizeBuffer = 31;

}  // namespace

void COptionDlg::Open(DialogHost& host, long caption_text) {
  if (const char* caption = LocalizedResourceText(caption_text)) host.SetCaption(caption);
  LocalizeDialog(host, Template());
}

void COptionDlg::OnCommand(DialogHost& host, int control) {
  (void)host;
  if (control == kIdHelp) OpenCurrentHelpTopic();
}

const DialogTemplate& CCatalogueOptionsDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{2770, "Optionen - Produktkatalog", {}};
    d.controls.push_back(
        {names::kRscAccessoryTextFields, ControlKind::kGroupBox, "Textfelder f\xFCr Zubeh\xF6r"});
    d.controls.push_back(
        {names::kRscLimitCountTo, ControlKind::kLabel, "Maximale Anzahl begrenzen auf"});
    d.controls.push_back({2396, ControlKind::kEdit, ""});
    d.controls.push_back({names::kRscPiecesUnit, ControlKind::kLabel, "STK", 0, 0, true});
    d.controls.push_back(
        {names::kRscCreateSymbolIds, ControlKind::kGroupBox, "Symbolkennungen erzeugen"});
    AddRadio(d, names::kRscModeAlways, "Immer", 1);
    AddRadio(d, names::kRscModeNever, "Nie", 1);
    AddRadio(d, names::kRscModeAutomatic, "Automatisch", 1);
    d.controls.push_back({3088, ControlKind::kLabel, "Schrifth\xF6he"});
    d.controls.push_back({2394, ControlKind::kEdit, ""});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CCatalogueOptionsDlg::OnInitDialog(DialogHost& host) {
  Open(host, names::kRscCatalogueOptionsCaption);
  host.SetCheck(names::kRscModeAlways, record_.mode_always != 0);
  host.SetCheck(names::kRscModeNever, record_.mode_never != 0);
  host.SetCheck(names::kRscModeAutomatic, record_.mode_automatic != 0);
  host.SetText(2394, std::to_string(record_.text_height));
  host.SetText(2396, std::to_string(record_.accessory_count));
}

void CCatalogueOptionsDlg::OnOK(DialogHost& host) {
  record_.mode_always = host.GetCheck(names::kRscModeAlways);
  record_.mode_never = host.GetCheck(names::kRscModeNever);
  record_.mode_automatic = host.GetCheck(names::kRscModeAutomatic);
  // The clamp comes before the cast, so where long is wider than int a number out of range is
  // stored as the nearest limit of int.
  record_.text_height =
      static_cast<int>(std::clamp<long>(ReadLong(host.GetText(2394)), INT_MIN, INT_MAX));
  record_.accessory_count =
      static_cast<int>(std::clamp<long>(ReadLong(host.GetText(2396)), INT_MIN, INT_MAX));
  host.End(kDialogOk);
}

namespace {
// In the order of the fields of GridOptionsRecord, coarse to show, since both handlers pair button
// i with field i.
constexpr int kGridButtons[] = {3057, 3058, 3059, 3060, 3061, 3062, 3063};
}

const DialogTemplate& CGridOptionsDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{2064, "Optionen - Gitter", {}};
    d.controls.push_back({3055, ControlKind::kGroupBox, "Gitterweite"});
    AddRadio(d, 3057, "Grob", 1);
    AddRadio(d, 3058, "Mittel", 1);
    AddRadio(d, 3059, "Fein", 1);
    d.controls.push_back({3056, ControlKind::kGroupBox, "Darstellung"});
    AddRadio(d, 3060, "Punkte", 2);
    AddRadio(d, 3061, "Kreuze", 2);
    AddRadio(d, 3062, "Linien", 2);
    d.controls.push_back({3063, ControlKind::kCheck, "Gitter &zeigen"});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CGridOptionsDlg::OnInitDialog(DialogHost& host) {
  Open(host, 3064);
  const int* words = &record_.coarse;
  for (int i = 0; i < 7; ++i) host.SetCheck(kGridButtons[i], words[i] != 0);
}

void CGridOptionsDlg::OnOK(DialogHost& host) {
  int* words = &record_.coarse;
  for (int i = 0; i < 7; ++i) words[i] = host.GetCheck(kGridButtons[i]) ? 1 : 0;
  host.End(kDialogOk);
}

const DialogTemplate& CPaperFormatDlg::Template() const {
  static const DialogTemplate t = [] {
    // The title is split into two literals because a hex escape takes every hex digit that follows
    // it, and the final e would be read as part of the escape.
    DialogTemplate d{2012,
                     "Zeichnungsgr\xF6\xDF"
                     "e",
                     {}};
    d.controls.push_back({3306, ControlKind::kGroupBox, "Format"});
    d.controls.push_back({3307, ControlKind::kLabel, "Standard"});
    d.controls.push_back({kPaperFormatList, ControlKind::kCombo, ""});
    d.controls.push_back({kPaperCustomCheck, ControlKind::kCheck, "Benutzerdefiniert"});
    d.controls.push_back({3097, ControlKind::kLabel, "Breite:"});
    d.controls.push_back({kPaperWidthEdit, ControlKind::kEdit, "", 8});
    d.controls.push_back({3098, ControlKind::kLabel, "H\xF6he:"});
    d.controls.push_back({kPaperHeightEdit, ControlKind::kEdit, "", 8});
    d.controls.push_back({kPaperUnitList, ControlKind::kCombo, ""});
    AddRadio(d, kPaperPortrait, "Hochformat", 1);
    AddRadio(d, kPaperLandscape, "Querformat", 1);
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CPaperFormatDlg::OnInitDialog(DialogHost& host) {
  Open(host, 3007);
  std::vector<std::string> entries;
  for (const PaperSize& p : kPaperSizes) entries.push_back(p.entry);
  host.SetComboItems(kPaperFormatList, entries);
  int entry = -1;
  if (record_.custom) {
    // Sizes are compared as whole tenths: a metric record of 29.7 by 42 becomes 297 by 420 and
    // finds entry 2, A3. With no match, `entry` stays -1 and the dialog opens as custom.
    const long w = TruncateToLong(ReadNumber(record_.width) * 10);
    const long h = TruncateToLong(ReadNumber(record_.height) * 10);
    for (const auto& m : kCustomMatches)
      if (m.width == w && m.height == h && m.metric == (record_.metric != 0)) entry = m.entry;
  } else {
    // Searches from A1 down to A5 and stops at the first flag set, so the largest format wins if
    // several are.
    for (int i = 4; i >= 0 && entry < 0; --i)
      if (record_.din[i]) entry = i;
  }
  host.SetComboSelection(kPaperFormatList, entry);
  host.SetCheck(kPaperCustomCheck, entry < 0);
  host.SetCheck(kPaperPortrait, record_.portrait != 0);
  host.SetCheck(kPaperLandscape, record_.landscape != 0);
  host.SetTextLimit(kPaperWidthEdit, 8);
  host.SetTextLimit(kPaperHeightEdit, 8);
  host.SetText(kPaperWidthEdit, record_.width);
  host.SetText(kPaperHeightEdit, record_.height);
  // Entry 0 is millimetres, 1 centimetres and 2 inches; OnOK relies on this order. The record
  // holds centimetres or inches, so the dialog opens on 1 or 2.
  host.SetComboItems(kPaperUnitList,
                     {"mm", Trimmed(names::StringTableText(names::kStrUnitCentimetre)),
                      Trimmed(names::StringTableText(names::kStrUnitInch))});
  host.SetComboSelection(kPaperUnitList, record_.metric ? 1 : 2);
  EnableCustom(host, entry < 0);
}

void CPaperFormatDlg::EnableCustom(DialogHost& host, bool custom) {
  for (int id : {kPaperWidthEdit, kPaperHeightEdit, kPaperUnitList, 3097, 3098})
    host.Enable(id, custom);
}

// Checking custom remembers the chosen format and clears the list; unchecking brings it back. With
// A3 chosen, entry 2 is remembered and restored; if the dialog opened as custom, nothing was
// remembered and A4 is chosen.
void CPaperFormatDlg::OnCommand(DialogHost& host, int control) {
  if (control != kPaperCustomCheck) return COptionDlg::OnCommand(host, control);
  const bool custom = host.GetCheck(kPaperCustomCheck);
  if (custom) {
    const int chosen = host.GetComboSelection(kPaperFormatList);
    if (chosen >= 0) remembered_ = chosen;
    host.SetComboSelection(kPaperFormatList, -1);
  } else if (host.GetComboSelection(kPaperFormatList) < 0) {
    host.SetComboSelection(kPaperFormatList, remembered_ >= 0 ? remembered_ : kDinA4Entry);
  }
  EnableCustom(host, custom);
}

// Choosing a format unchecks custom. A call with nothing chosen is ignored, so an emptied list
// does not switch custom off.
void CPaperFormatDlg::OnSelChange(DialogHost& host, int control) {
  if (control != kPaperFormatList || host.GetComboSelection(kPaperFormatList) < 0) return;
  host.SetCheck(kPaperCustomCheck, false);
  EnableCustom(host, false);
}

void CPaperFormatDlg::OnOK(DialogHost& host) {
  const int unit = host.GetComboSelection(kPaperUnitList);
  record_.metric = unit == 0 || unit == 1;
  // A checked custom box gives -1 and leads to the typed sizes, as does a list with nothing
  // chosen.
  const int format =
      host.GetCheck(kPaperCustomCheck) ? -1 : host.GetComboSelection(kPaperFormatList);
  if (format >= 0) {
    // The size is stored upright whatever the orientation, which has its own two flags.
    const PaperSize& p = kPaperSizes[format];
    record_.width = StoredNumber(p.width);
    record_.height = StoredNumber(p.height);
    record_.metric = p.metric;
  } else {
    // Millimetres are stored as centimetres: 210 typed in mm is divided by 10 and stored as 21.
    const double divisor = unit == 0 ? 10 : 1;
    record_.width = StoredNumber(
        ReadNumber(host.GetText(kPaperWidthEdit).substr(0, kTypedSizeBuffer - 1)) / divisor);
    record_.height = StoredNumber(
        ReadNumber(host.GetText(kPaperHeightEdit).substr(0, kTypedSizeBuffer - 1)) / divisor);
  }
  // Set for a listed format too; `din` is not updated, so the next opening goes by width, height
  // and unit.
  record_.custom = 1;
  record_.portrait = host.GetCheck(kPaperPortrait);
  record_.landscape = host.GetCheck(kPaperLandscape);
  host.End(kDialogOk);
}
