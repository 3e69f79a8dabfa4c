/*
 * Shows the export options and takes them back on OK. OnInitDialog copies the options to the
 * controls, OnCommand lets the other separator be typed only while its radio is set, and OnOK is
 * where the options are changed, so leaving the dialog another way keeps them as they were.
 */
#include "dialogs/parts_list_export_dialog.h"

#include "dialogs/help_context.h"
#include "dialogs/localize_dialog.h"

namespace {

constexpr int kFieldNames = 3321;
constexpr int kQuotes = 3322;
constexpr int kSeparatorGroup = 3081;
constexpr int kTab = 3082;
constexpr int kSemicolon = 3083;
constexpr int kComma = 3320;
constexpr int kOther = 3084;
constexpr int kOtherText = 2394;
constexpr long kCaption = 3085;
constexpr int kRadioGroup = 1;

// The radio the export would use, so the group shows one.
int ChosenRadio(const PartsListExportOptions& o) {
  // Tested in the same order as PartsListSeparator: with both semicolon and comma set, the
  // semicolon radio is shown.
  if (o.semicolon) return kSemicolon;
  if (o.comma) return kComma;
  if (o.other) return kOther;
  return kTab;
}

}  // namespace

const DialogTemplate& CPartsListExportDlg::Template() const {
  static const DialogTemplate t = [] {
    // The literal is split after \xFC because the c that follows is a hexadecimal digit and would
    // join the escape.
    DialogTemplate d{2117,
                     "St\xFC"
                     "cklisten-Export",
                     {}};
    d.controls.push_back({kFieldNames, ControlKind::kCheck, "Feldbezeichner"});
    d.controls.push_back({kQuotes, ControlKind::kCheck, "Anf\xFChrungszeichen"});
    d.controls.push_back({kSeparatorGroup, ControlKind::kGroupBox, "Trennzeichen"});
    d.controls.push_back({kTab, ControlKind::kRadio, "Tabulator", 0, kRadioGroup});
    d.controls.push_back({kSemicolon, ControlKind::kRadio, "Semikolon", 0, kRadioGroup});
    d.controls.push_back({kComma, ControlKind::kRadio, "Komma", 0, kRadioGroup});
    d.controls.push_back({kOther, ControlKind::kRadio, "Anderes:", 0, kRadioGroup});
    d.controls.push_back({kOtherText, ControlKind::kEdit, "", 1, 0, true});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CPartsListExportDlg::OnInitDialog(DialogHost& host) {
  if (const char* caption = LocalizedResourceText(kCaption)) host.SetCaption(caption);
  LocalizeDialog(host, Template());
  const int chosen = ChosenRadio(options_);
  for (int radio : {kTab, kSemicolon, kComma, kOther}) host.SetCheck(radio, radio == chosen);
  host.SetCheck(kFieldNames, options_.field_names != 0);
  host.SetCheck(kQuotes, options_.quotes != 0);
  host.SetTextLimit(kOtherText, 1);
  host.SetText(kOtherText, options_.other_separator);
  // Set from `chosen` rather than from options_.other, which another flag may override.
  host.Enable(kOtherText, chosen == kOther);
}

void CPartsListExportDlg::OnCommand(DialogHost& host, int control) {
  if (control == kIdHelp) OpenCurrentHelpTopic();
  if (control == kTab || control == kSemicolon || control == kComma || control == kOther)
    host.Enable(kOtherText, host.GetCheck(kOther));
}

void CPartsListExportDlg::OnOK(DialogHost& host) {
  // The four flags come from one radio group, so a mix of several that a settings line may hold is
  // gone after OK.
  options_.tab = host.GetCheck(kTab);
  options_.semicolon = host.GetCheck(kSemicolon);
  options_.comma = host.GetCheck(kComma);
  options_.other = host.GetCheck(kOther);
  options_.field_names = host.GetCheck(kFieldNames);
  options_.quotes = host.GetCheck(kQuotes);
  // An empty text stays empty; with "Anderes" chosen the export then uses a blank.
  options_.other_separator = host.GetText(kOtherText).substr(0, 1);
  host.End(kDialogOk);
}
