/*
 * Edits three description texts in a dialog that can show less than a stored text holds. Each
 * field's text is remembered as it opened, and OK stores only the fields that differ from that, so
 * an untouched long text is not shortened. The circuit and library entry points run the same
 * dialog and differ only in the title and record they are given.
 */
#include "dialogs/description_dialog.h"

#include "dialogs/dialog_runner.h"
#include "dialogs/help_context.h"
#include "dialogs/localize_dialog.h"
#include "names/resource_texts.h"

namespace {

// The order must match record_.texts and shown_, which are read with the same index.
constexpr int kFields[3] = {kDescriptionEdit, kDescriptionEditorEdit, kDescriptionCustomerEdit};

// Returns 1 for OK and 0 for any other ending.
int RunDescription(DescriptionRecord& record, const std::string& title) {
  CDescriptionDlg dialog(record, title);
  return RunModalDialog(dialog) == kDialogOk ? 1 : 0;
}

}  // namespace

CDescriptionDlg::CDescriptionDlg(DescriptionRecord& record, std::string title)
    : record_(record), title_(std::move(title)) {}

const DialogTemplate& CDescriptionDlg::Template() const {
  // Built once and shared by all instances, so the title of each dialog is set in OnInitDialog
  // instead.
  static const DialogTemplate t = [] {
    DialogTemplate d{kDescriptionDialogId, "Schaltkreis - Eigenschaften", {}};
    d.controls.push_back({names::kRscDescriptionFieldLabel, ControlKind::kLabel, "Beschreibung"});
    d.controls.push_back({kDescriptionEdit, ControlKind::kEdit, "", kDescriptionFieldLimit});
    d.controls.push_back({names::kRscEditorFieldLabel, ControlKind::kLabel, "Bearbeiter"});
    d.controls.push_back({kDescriptionEditorEdit, ControlKind::kEdit, "", kDescriptionFieldLimit});
    d.controls.push_back({names::kRscCustomerFieldLabel, ControlKind::kLabel, "Kunde"});
    d.controls.push_back(
        {kDescriptionCustomerEdit, ControlKind::kEdit, "", kDescriptionFieldLimit});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CDescriptionDlg::OnInitDialog(DialogHost& host) {
  LocalizeDialog(host, Template());
  host.SetCaption(title_);
  for (int i = 0; i < 3; ++i) {
    host.SetTextLimit(kFields[i], kDescriptionFieldLimit);
    host.SetText(kFields[i], record_.texts[i].substr(0, kDescriptionFieldLimit));
    // Read back from the control, not taken from the record, so that a change the control itself
    // makes to the text does not count as an edit.
    shown_[i] = host.GetText(kFields[i]);
  }
}

void CDescriptionDlg::OnOK(DialogHost& host) {
  for (int i = 0; i < 3; ++i) {
    const std::string text = host.GetText(kFields[i]).substr(0, kDescriptionFieldLimit);
    // A field left as it opened keeps the stored text whole, also beyond what it showed.
    if (text != shown_[i]) record_.texts[i] = text.substr(0, kDescriptionTextLimit);
  }
  host.End(kDialogOk);
}

void CDescriptionDlg::OnCommand(DialogHost& host, int control) {
  (void)host;
  // Only the help button is handled here; other commands have no effect in this method.
  if (control == kIdHelp) OpenCurrentHelpTopic();
}

int RunCircuitDescriptionDialog(DescriptionRecord& record, const std::string& title) {
  return RunDescription(record, title);
}

int RunLibraryDescriptionDialog(DescriptionRecord& record, const std::string& title) {
  return RunDescription(record, title);
}
