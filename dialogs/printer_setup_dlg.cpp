/*
 * Keeps the default printer, paper and orientation in a settings file and lets the user change
 * them in a dialog. ReadPrinterSetup supplies the values the dialog is built with, OnInitDialog
 * shows them and OnOK updates the dialog's own copy. The dialog does not write the file: its
 * caller takes Values and passes them to WritePrinterSetup. Printers and papers are stored by
 * name, so a changed order of either list does not alter what a stored setup means.
 */
#include "dialogs/printer_setup_dlg.h"

#include <algorithm>
#include <utility>

#include "core/message_texts.h"
#include "dialogs/localize_dialog.h"
#include "dialogs/print_sheet_dlg.h"
#include "platform/ini_file.h"

// These names are both the items of the paper list and the values in the settings file. Changing
// one makes files that hold the old name read as A4.
std::string_view PaperName(PrintPaper paper) {
  switch (paper) {
    case PrintPaper::kA3:
      return "A3";
    case PrintPaper::kA5:
      return "A5";
    case PrintPaper::kLetter:
      return "Letter";
    case PrintPaper::kLegal:
      return "Legal";
    // A4 shares the return below with any value outside the enumeration, so the result is never
    // empty.
    case PrintPaper::kA4:
      break;
  }
  return "A4";
}

// Searches with PaperName itself, so the two directions cannot drift apart. The comparison is
// exact: "A3" is found, "a3" gives A4. A paper missing from kPrintPapers would never be
// recognised.
PrintPaper PaperFromName(std::string_view name) {
  for (PrintPaper paper : kPrintPapers)
    if (PaperName(paper) == name) return paper;
  return PrintPaper::kA4;
}

PrinterSetupValues ReadPrinterSetup(const std::string& ini_path) {
  PrinterSetupValues values;
  values.printer = platform::GetProfileString(kPrinterSetupSection, kPrinterNameKey, "", ini_path);
  values.paper =
      PaperFromName(platform::GetProfileString(kPrinterSetupSection, kPaperKey, "A4", ini_path));
  // Any number other than 0 means landscape; a missing key gives portrait.
  values.landscape = platform::GetProfileInt(kPrinterSetupSection, kLandscapeKey, 0, ini_path) != 0;
  return values;
}

bool WritePrinterSetup(const PrinterSetupValues& values, const std::string& ini_path) {
  // The printer first: a file that refuses it is left whole.
  return platform::WriteProfileString(kPrinterSetupSection, kPrinterNameKey, values.printer,
                                      ini_path) &&
         platform::WriteProfileString(kPrinterSetupSection, kPaperKey, PaperName(values.paper),
                                      ini_path) &&
         platform::WriteProfileString(kPrinterSetupSection, kLandscapeKey,
                                      values.landscape ? "1" : "0", ini_path);
}

// With names "P1" and "P2", a setup for "P2" gives 1, and one for a printer no longer listed gives
// the fallback. The setup itself is not changed.
int SetupPrinterIndex(const PrinterSetupValues& values, const std::vector<std::string>& names,
                      int fallback) {
  // An empty name stands for the platform's default and is not looked up.
  if (values.printer.empty()) return fallback;
  const auto it = std::find(names.begin(), names.end(), values.printer);
  return it != names.end() ? static_cast<int>(it - names.begin()) : fallback;
}

// Built once and shared by all instances; the printer and paper lists are filled in OnInitDialog.
const DialogTemplate& CPrinterSetupDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kPrinterSetupDialogId, "Print Setup", {}};
    d.controls.push_back({kPrintPrinterLabel, ControlKind::kLabel, "Printer:"});
    d.controls.push_back({kSetupPrinterCombo, ControlKind::kCombo, ""});
    d.controls.push_back({kSetupPaperLabel, ControlKind::kLabel, "Paper size:"});
    d.controls.push_back({kSetupPaperCombo, ControlKind::kCombo, ""});
    d.controls.push_back({kSetupOrientationGroup, ControlKind::kGroupBox, "Orientation"});
    d.controls.push_back({kSetupPortraitRadio, ControlKind::kRadio, "Portrait"});
    d.controls.push_back({kSetupLandscapeRadio, ControlKind::kRadio, "Landscape"});
    d.controls.push_back({kIdOk, ControlKind::kButton, "OK"});
    d.controls.push_back({kIdCancel, ControlKind::kButton, "Cancel"});
    return d;
  }();
  return t;
}

void CPrinterSetupDlg::OnInitDialog(DialogHost& host) {
  const std::vector<std::string> names = printers_.Names();
  host.SetComboItems(kSetupPrinterCombo, names);
  // If the stored printer is not listed, the default one is selected instead, and OK then stores
  // that printer's name.
  host.SetComboSelection(kSetupPrinterCombo,
                         SetupPrinterIndex(values_, names, printers_.DefaultIndex()));
  std::vector<std::string> papers;
  // The items follow the order of kPrintPapers, so an index in the list is also an index into that
  // array. OnOK relies on this.
  for (PrintPaper paper : kPrintPapers) papers.emplace_back(PaperName(paper));
  host.SetComboItems(kSetupPaperCombo, papers);
  const auto paper = std::find(std::begin(kPrintPapers), std::end(kPrintPapers), values_.paper);
  host.SetComboSelection(kSetupPaperCombo, static_cast<int>(paper - std::begin(kPrintPapers)));
  host.SetCheck(kSetupPortraitRadio, !values_.landscape);
  host.SetCheck(kSetupLandscapeRadio, values_.landscape);
  if (const char* caption = LocalizedResourceText(kSetupCaptionText)) host.SetCaption(caption);
  LocalizeDialog(host, Template());
  // The radios' control ids are not the numbers of their texts, so their words are set separately
  // here.
  for (const auto [control, text] : {std::pair{kSetupPortraitRadio, kSetupPortraitText},
                                     std::pair{kSetupLandscapeRadio, kSetupLandscapeText}})
    if (const char* words = LocalizedResourceText(text)) host.SetText(control, words);
}

void CPrinterSetupDlg::OnCommand(DialogHost& host, int control) {
  // The two radios exclude each other whichever host shows them.
  if (control == kSetupPortraitRadio || control == kSetupLandscapeRadio) {
    const bool landscape = control == kSetupLandscapeRadio;
    host.SetCheck(kSetupPortraitRadio, !landscape);
    host.SetCheck(kSetupLandscapeRadio, landscape);
    return;
  }
  // Other controls keep the handling of the base class.
  DialogLogic::OnCommand(host, control);
}

// values_ changes only here, so until OK it still holds what the dialog was given.
void CPrinterSetupDlg::OnOK(DialogHost& host) {
  const int printer = host.GetComboSelection(kSetupPrinterCombo);
  const std::string name = host.GetComboItemText(kSetupPrinterCombo, printer);
  // Without a text for the selected item the earlier printer name stays.
  if (!name.empty()) values_.printer = name;
  const int paper = host.GetComboSelection(kSetupPaperCombo);
  // An index outside the array, such as that of an empty selection, leaves the paper as it was.
  if (paper >= 0 && paper < static_cast<int>(std::size(kPrintPapers)))
    values_.paper = kPrintPapers[paper];
  values_.landscape = host.GetCheck(kSetupLandscapeRadio);
  host.End(kDialogOk);
}
