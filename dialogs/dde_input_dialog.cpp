/*
 * Shows a DDE object's label, address and inverted switch, and stores them in the caller's record
 * on OK. The lists work with indexes, so the record's address fields hold positions in the lists
 * and not the numbers shown. One file-wide switch decides whether the address controls can be
 * used; the label and the inverted switch do not depend on it.
 */
#include "dialogs/dde_input_dialog.h"

#include "dialogs/simple_parameter_dialogs.h"
#include "dialogs/unit_value_dialogs.h"
#include "names/resource_texts.h"

namespace {

// Read when a dialog opens, so a change does not reach one that is already on screen.
bool g_addresses_enabled = false;

// Includes the group box and the labels, so that the whole address block is greyed together with
// its lists.
constexpr int kAddressControls[] = {kDdeModuleList, kDdeWordList, kDdeByteList, 3224,
                                    3225,           3226,         3227};

// Numbers(1, 8) gives "1" to "8" and Numbers(0, 2) gives "0" and "1".
std::vector<std::string> Numbers(int first, int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back(std::to_string(first + i));
  return items;
}

// A stored choice that names no entry opens with none chosen and goes back as it came.
void Choose(DialogHost& host, int list, int stored) { host.SetComboSelection(list, stored); }
// A negative index means nothing is chosen, and the stored value is returned unchanged.
int Chosen(DialogHost& host, int list, int stored) {
  const int index = host.GetComboSelection(list);
  return index >= 0 ? index : stored;
}

}  // namespace

void SetDdeAddressesEnabled(bool enabled) { g_addresses_enabled = enabled; }
bool DdeAddressesEnabled() { return g_addresses_enabled; }

CDdeInputDlg::CDdeInputDlg(ParameterRecord& record, std::string title)
    : CObjectDlg(std::move(title)), record_(record) {}

const DialogTemplate& CDdeInputDlg::Template() const {
  // Built on the first call and shared by all later dialogs, so nothing that belongs to one record
  // may go into it.
  static const DialogTemplate t = [] {
    DialogTemplate d{kDdeInputDialogId, "DDE-Input", {}};
    AddQuantityRow(d, names::kRscMarkLabel, "Kennzeichnung:", kDdeLabelEdit, 0);
    d.controls.push_back({3224, ControlKind::kGroupBox, "DUV-Adresse"});
    d.controls.push_back({3225, ControlKind::kLabel, "Modul"});
    d.controls.push_back({kDdeModuleList, ControlKind::kCombo, ""});
    d.controls.push_back({3226, ControlKind::kLabel, "Wort"});
    d.controls.push_back({kDdeWordList, ControlKind::kCombo, ""});
    d.controls.push_back({3227, ControlKind::kLabel, "Byte"});
    d.controls.push_back({kDdeByteList, ControlKind::kCombo, ""});
    d.controls.push_back({kDdeInvert, ControlKind::kCheck, "Funktionsweise umkehren (Lo = 1)"});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CDdeInputDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  host.SetText(kDdeLabelEdit, record_.label);
  // Module numbers start at 1, so index 0 shows "1" and a stored 2 shows "3". In the word and byte
  // lists the index equals the number shown.
  host.SetComboItems(kDdeModuleList, Numbers(1, 8));
  host.SetComboItems(kDdeWordList, Numbers(0, 8));
  host.SetComboItems(kDdeByteList, Numbers(0, 2));
  Choose(host, kDdeModuleList, record_.module_address);
  Choose(host, kDdeWordList, record_.word_address);
  Choose(host, kDdeByteList, record_.byte_address);
  host.SetCheck(kDdeInvert, record_.flag_a != 0);
  // Comes after the selections are set: disabled lists still show the stored address, and OnOK
  // reads the same choice back.
  for (int id : kAddressControls) host.Enable(id, g_addresses_enabled);
}

void CDdeInputDlg::OnOK(DialogHost& host) {
  // Starts from the record so that fields without a control here keep their values.
  ParameterRecord edited = record_;
  edited.label = CutText(host.GetText(kDdeLabelEdit), 255);
  edited.module_address = Chosen(host, kDdeModuleList, record_.module_address);
  edited.word_address = Chosen(host, kDdeWordList, record_.word_address);
  edited.byte_address = Chosen(host, kDdeByteList, record_.byte_address);
  edited.flag_a = host.GetCheck(kDdeInvert) ? 1 : 0;
  record_ = edited;
  host.End(kDialogOk);
}
