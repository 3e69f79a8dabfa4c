/*
 * Runs number fields that a user can read and type in different units while the record keeps base
 * units. A derived dialog registers its fields with AddUnitField before OnInitDialog fills and
 * shows them; OnSelChange then converts a field whose number is untouched, and ReadUnitFields
 * stores what the edits hold. The fields work on the unit digits in CurrentUnitSettings, which the
 * constructor reads in and the destructor writes out.
 */
#include "dialogs/object_dialog.h"

#include "dialogs/help_context.h"
#include "dialogs/localize_dialog.h"
#include "sheets/file_header_readers.h"
#include "units/number_text.h"

namespace {

int g_caption_language = 49;  // the language of the templates' own captions

std::string CaptionInLanguage(const std::string& caption) {
  const char* text = GetSymTextOrName(caption.c_str(), nullptr, g_caption_language);
  return text != nullptr && *text != '\0' ? text : caption;
}

}  // namespace

void SetObjectDialogLanguage(int language) { g_caption_language = language; }

CObjectDlg::CObjectDlg(std::string title) : title_(std::move(title)) { ReadUnitSettings(); }

CObjectDlg::~CObjectDlg() { WriteUnitSettings(); }

// Keeps the pointer, not the number, so `value` must stay valid as long as the dialog uses it.
// `digit` is an index into the unit settings, not a unit.
void CObjectDlg::AddUnitField(int list, int edit, double* value, int digit, UnitGroup group,
                              double minimum, double maximum) {
  unit_fields_.push_back({list, edit, value, digit, group, minimum, maximum, {}});
}

void CObjectDlg::OnInitDialog(DialogHost& host) {
  host.SetCaption(!title_.empty() ? title_ : CaptionInLanguage(Template().caption));
  LocalizeDialog(host, Template());
  for (UnitField& f : unit_fields_) {
    FillUnitRangeCombo(host, f.list, f.minimum, f.maximum, CurrentUnitSettings().digits[f.digit],
                       f.group);
    ShowField(host, f);
  }
}

// Matches by address, so two fields holding equal numbers are not confused.
void CObjectDlg::FocusUnitField(DialogHost& host, const double* value) {
  for (const UnitField& f : unit_fields_)
    if (f.value == value) return host.SetFocus(f.edit);
}

void CObjectDlg::ShowField(DialogHost& host, UnitField& f) {
  // The text is kept exactly as shown, because ConvertOnUnitChange compares the edit with it to
  // see whether the user typed.
  f.last_shown = FormatEditNumber(
      ToDisplayUnit(StoredValueForChange(f), CurrentUnitSettings().digits[f.digit], f.group));
  host.SetText(f.edit, f.last_shown);
}

void CObjectDlg::OnCommand(DialogHost& host, int control) {
  (void)host;
  if (control == kIdHelp) OpenCurrentHelpTopic();
}

void CObjectDlg::OnSelChange(DialogHost& host, int control) {
  for (UnitField& f : unit_fields_)
    if (f.list == control)
      ConvertOnUnitChange(host, f.list, f.edit, StoredValueForChange(f),
                          &CurrentUnitSettings().digits[f.digit], f.group, &f.last_shown);
}

void CObjectDlg::ReadUnitFields(DialogHost& host) {
  for (UnitField& f : unit_fields_)
    ParseValueInUnit(host, f.list, f.edit, f.value, &CurrentUnitSettings().digits[f.digit], true);
}

void FillUnitRangeCombo(DialogHost& host, int list, double minimum, double maximum, int index,
                        UnitGroup group) {
  host.SetComboItems(list, UnitEntryTexts(group, minimum, maximum));
  host.SetComboSelection(list, index);
}

void ParseValueInUnit(DialogHost& host, int list, int edit, double* value, int* unit_index,
                      bool take_selection) {
  if (take_selection) {
    // The unit is taken before the edit is looked at, so it is remembered even when the edit is
    // empty.
    const int chosen = host.GetComboSelection(list);
    if (chosen >= 0) *unit_index = chosen;
  }
  const std::string typed = host.GetText(edit);
  if (typed.empty()) return;
  const std::string entry = host.GetComboItemText(list, *unit_index);
  if (entry.empty()) return;
  *value = ParseInUnit(entry, typed, *value);
}

// With 5 typed over the shown number and the list moved from entry 0 to 2, the index stays 0;
// ReadUnitFields later reads that 5 in entry 2.
bool ConvertOnUnitChange(DialogHost& host, int list, int edit, double stored, int* unit_index,
                         UnitGroup group, std::string* last_shown) {
  const std::string typed = host.GetText(edit);
  if (typed.empty() || host.GetComboItemText(list, *unit_index).empty()) return false;
  if (typed != *last_shown) return false;  // the user's number stays, read on OK
  // The new text is made from `stored`, not from the shown text, so switching units repeatedly
  // does not add up rounding.
  const int chosen = host.GetComboSelection(list);
  if (chosen < 0) return false;
  *unit_index = chosen;
  *last_shown = FormatEditNumber(ToDisplayUnit(stored, chosen, group));
  host.SetText(edit, *last_shown);
  return true;
}
