/*
 * Edits a LayersRecord in place through parallel id tables, where index i is the same layer in
 * every table and in the record's arrays. OnInitDialog copies the record into the controls and
 * OnOK copies them back, so a field added to one needs its counterpart in the other. Line widths
 * are shown by their position in kDialogLineWidths, with WidthEntry translating one way and OnOK
 * the other.
 */
#include "dialogs/layers_dialog.h"

#include <string>

#include "dialogs/dialog_colors.h"
#include "dialogs/help_context.h"
#include "dialogs/localize_dialog.h"

namespace {

constexpr int kNames[kDialogLayerCount] = {2394, 2396, 2398, 2400, 2402, 2404, 2304, 2308};
constexpr int kWidths[kDialogLayerCount] = {2645, 2646, 2647, 2648, 2649, 2650, 2651, 2652};
// One entry more than there are layers: the ninth, 2252, is kKeepOwnLayer, so loops over this
// table run to kDialogLayerCount inclusive.
constexpr int kDefaults[kDialogLayerCount + 1] = {2418, 2420, 2422, 2242, 2244,
                                                  2246, 2248, 2250, 2252};
constexpr int kShown[kDialogLayerCount] = {2406, 2410, 2414, 2306, 2312, 2316, 2320, 2324};
constexpr int kEditable[kDialogLayerCount] = {2408, 2412, 2416, 2310, 2314, 2318, 2322, 2326};
constexpr int kKeepOwnLayer = 2252;
constexpr long kCaption = 3069;
constexpr long kKeepOwnLayerText = 3325;
constexpr int kNameCharacters = 20;
constexpr int kRadioGroup = 1;
constexpr int kWidestEntry = 15;

// The entry showing the width; 15 or more the last, any other width without an entry the first.
int WidthEntry(int width) {
  // Tested before the search, so a width of 20 gets the last entry although the table need not
  // hold it.
  if (width >= kWidestEntry) return static_cast<int>(kDialogLineWidths.size()) - 1;
  for (std::size_t i = 0; i < kDialogLineWidths.size(); ++i)
    if (kDialogLineWidths[i] == width) return static_cast<int>(i);
  return 0;
}

}  // namespace

const DialogTemplate& CLayersDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{2768, "Zeichenebenen", {}};
    d.controls.push_back({3065, ControlKind::kLabel, "Ebene"});
    d.controls.push_back({3066, ControlKind::kLabel, "Bezeichnung", 0, 0, true});
    // The escape ends at 'r', which is no hex digit; a letter from a to f there would be read as
    // part of it.
    d.controls.push_back({3323, ControlKind::kLabel, "Linienst\xE4rke", 0, 0, true});
    d.controls.push_back({3324, ControlKind::kLabel, "Standard", 0, 0, true});
    d.controls.push_back({3067, ControlKind::kLabel, "Zeigen", 0, 0, true});
    d.controls.push_back({3068, ControlKind::kLabel, "Bearbeiten", 0, 0, true});
    // Each pass adds six controls in the order of the six headings above.
    for (int i = 0; i < kDialogLayerCount; ++i) {
      d.controls.push_back({kIdStatic, ControlKind::kLabel, std::to_string(i + 1)});
      d.controls.push_back({kNames[i], ControlKind::kEdit, "", kNameCharacters, 0, true});
      d.controls.push_back({kWidths[i], ControlKind::kLineWidthList, "", 0, 0, true});
      d.controls.push_back({kDefaults[i], ControlKind::kRadio, "", 0, kRadioGroup, true});
      d.controls.push_back({kShown[i], ControlKind::kCheck, "", 0, 0, true});
      d.controls.push_back({kEditable[i], ControlKind::kCheck, "", 0, 0, true});
    }
    // Shares the radio group of the eight layer buttons, so it is an alternative to them.
    d.controls.push_back({kKeepOwnLayer, ControlKind::kRadio,
                          "Zeichenebene des Objekts beibehalten", 0, kRadioGroup});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CLayersDlg::OnInitDialog(DialogHost& host) {
  // A null text leaves the template's German caption in place.
  if (const char* caption = LocalizedResourceText(kCaption)) host.SetCaption(caption);
  LocalizeDialog(host, Template());
  // Set after LocalizeDialog so that this text is the one that stays.
  if (const char* keep = LocalizedResourceText(kKeepOwnLayerText))
    host.SetText(kKeepOwnLayer, keep);
  // The entries are blank because only their number and position matter: entry i stands for
  // kDialogLineWidths[i].
  const std::vector<std::string> entries(kDialogLineWidths.size());
  for (int i = 0; i < kDialogLayerCount; ++i) {
    host.SetTextLimit(kNames[i], kNameCharacters);
    host.SetText(kNames[i], record_.names[i]);
    host.SetCheck(kShown[i], record_.shown[i] != 0);
    host.SetCheck(kEditable[i], record_.editable[i] != 0);
    host.SetComboItems(kWidths[i], entries);
    host.SetComboSelection(kWidths[i], WidthEntry(record_.widths[i]));
  }
  for (int i = 0; i <= kDialogLayerCount; ++i)
    host.SetCheck(kDefaults[i], record_.default_layer[i] != 0);
}

void CLayersDlg::OnCommand(DialogHost& host, int control) {
  (void)host;
  if (control == kIdHelp) OpenCurrentHelpTopic();
}

void CLayersDlg::OnOK(DialogHost& host) {
  for (int i = 0; i < kDialogLayerCount; ++i) {
    // A name the edit had to cut and the user left alone stays whole.
    const std::string name = host.GetText(kNames[i]);
    // A 25-character name is shown as its first 20; if the edit still holds just those 20, the
    // record keeps all 25.
    if (name != record_.names[i].substr(0, kNameCharacters)) record_.names[i] = name;
    record_.shown[i] = host.GetCheck(kShown[i]);
    record_.editable[i] = host.GetCheck(kEditable[i]);
    const int entry = host.GetComboSelection(kWidths[i]);
    // With no valid selection, such as -1, the old width stays.
    if (entry >= 0 && entry < static_cast<int>(kDialogLineWidths.size()))
      record_.widths[i] = kDialogLineWidths[entry];
  }
  for (int i = 0; i <= kDialogLayerCount; ++i)
    record_.default_layer[i] = host.GetCheck(kDefaults[i]);
  // Ends the dialog only once the record is complete.
  host.End(kDialogOk);
}
