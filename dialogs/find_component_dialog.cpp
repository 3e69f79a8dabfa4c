/*
 * Runs a component search whenever the words or the required match change, and shows the hits with
 * the selected one's path and preview. Each trigger ends in Search, which refills the list,
 * selects the first hit and asks for a repaint; the frame then gets its picture through
 * FramePicturePath. `selection_` and `preview_checked_` mirror the controls for that call, which
 * has no host. Words and hits go into the record during each search, even if the dialog is later
 * cancelled, while `chosen` and `preview` are set only on OK.
 */
#include "dialogs/find_component_dialog.h"

#include <algorithm>

#include "dialogs/help_context.h"
#include "dialogs/localize_dialog.h"
#include "platform/ini_file.h"

int FindSliderPosition(const std::string& stored_threshold) {
  const auto value = platform::ParseLeadingInt(stored_threshold);
  // A text without a leading number counts as 95. The first clamp keeps the subtraction below
  // within small numbers, however large the stored value.
  const long threshold = std::clamp(value ? *value : kFindDefaultThreshold, -1000L, 1000L);
  // The slider shows what is searched: a value between steps rounds towards "Exakt", one
  // beyond either end takes that end.
  const long position = (100 - threshold) / kFindSliderSteps;
  // Worked values: 95 gives 5 / 5 = 1; 93 gives 7 / 5 = 1, which then searches with 95; 120 gives
  // -4, raised to 0; 50 gives 10, lowered to 5.
  return static_cast<int>(std::clamp(position, 0L, 5L));
}

CFindComponentDlg::CFindComponentDlg(FindComponentRecord& record, ComponentSearchFunction search)
    : record_(record), search_(std::move(search)) {}

const DialogTemplate& CFindComponentDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kFindComponentDialogId, "Komponente Suchen", {}};
    d.controls.push_back({kFindWordsGroup, ControlKind::kGroupBox,
                          "Suchbegriffe (durch Komma oder Leerschritt getrennt)"});
    d.controls.push_back({kFindWordsEdit, ControlKind::kEdit, "", kFindSearchTextLimit});
    // Split after \xDC because the following "b" is a hex digit and would be read into the escape.
    d.controls.push_back({kFindMatchGroup, ControlKind::kGroupBox,
                          "\xDC"
                          "bereinstimmung"});
    d.controls.push_back({kFindExactLabel, ControlKind::kLabel, "Exakt"});
    d.controls.push_back({kFindMatchSlider, ControlKind::kSlider, ""});
    d.controls.push_back({kFindSimilarLabel, ControlKind::kLabel, "\xC4hnlich", 0, 0, true});
    d.controls.push_back({kFindPathStatic, ControlKind::kLabel, ""});
    d.controls.push_back({kFindPreviewCheck, ControlKind::kCheck, "&Vorschau"});
    d.controls.push_back({kFindHitList, ControlKind::kListBox, ""});
    d.controls.push_back({kFindPreviewFrame, ControlKind::kPictureFrame, "", 0, 0, true});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CFindComponentDlg::OnInitDialog(DialogHost& host) {
  LocalizeDialog(host, Template());
  host.SetCaption(record_.caption);
  host.SetText(kFindPathStatic, "");
  const std::string stored =
      platform::GetProfileString(record_.ini_section, kFindThresholdKey,
                                 std::to_string(kFindDefaultThreshold), record_.ini_path);
  const int position = FindSliderPosition(stored);
  // Taken from the slider position and not from the stored text, so a stored 93 is searched, and
  // saved on OK, as 95.
  threshold_ = ThresholdOfSliderPosition(position);
  host.SetSliderRange(kFindMatchSlider, 0, 5);
  host.SetSliderTicks(kFindMatchSlider, 1, 1);
  host.SetSliderPosition(kFindMatchSlider, position);
  preview_checked_ = record_.preview;
  host.SetCheck(kFindPreviewCheck, preview_checked_);
  host.SetTextLimit(kFindWordsEdit, kFindSearchTextLimit);
  host.SetText(kFindWordsEdit, record_.search_text.substr(0, kFindSearchTextLimit));
  // Comes last, since it reads the words back from the edit and uses `threshold_`. The dialog thus
  // opens with hits already listed.
  Search(host);
}

void CFindComponentDlg::Search(DialogHost& host) {
  record_.search_text = host.GetText(kFindWordsEdit).substr(0, kFindSearchTextLimit);
  // The search fills the record's own hit list, so list row i is `hits[i]`; the selection code
  // relies on that order.
  record_.hit_count = search_(record_.search_text.c_str(), &record_.hits, threshold_);
  std::vector<std::string> lines;
  lines.reserve(record_.hits.size());
  for (const SearchHit& hit : record_.hits) lines.push_back(hit.menu_text);
  host.SetComboItems(kFindHitList, lines);
  // Selecting the first hit shows its path and preview without a click; -1 stands for an empty
  // list.
  selection_ = lines.empty() ? -1 : 0;
  host.SetComboSelection(kFindHitList, selection_);
  ShowSelectedPath(host);
  host.Repaint(kFindPreviewFrame);
}

void CFindComponentDlg::ShowSelectedPath(DialogHost& host) {
  // The index is checked against the current hits, so -1 gives an empty path line.
  const bool valid = selection_ >= 0 && selection_ < static_cast<int>(record_.hits.size());
  host.SetText(kFindPathStatic,
               valid ? record_.hits[static_cast<std::size_t>(selection_)].path : std::string());
}

void CFindComponentDlg::OnEditChange(DialogHost& host, int control) {
  if (control == kFindWordsEdit) Search(host);
}

void CFindComponentDlg::OnSliderMoved(DialogHost& host, int control) {
  if (control != kFindMatchSlider) return;
  const int threshold =
      ThresholdOfSliderPosition(std::clamp(host.GetSliderPosition(kFindMatchSlider), 0, 5));
  // A move that stays on the same step would list the same hits again and lose the user's
  // selection, as Search goes back to the first row.
  if (threshold == threshold_) return;
  threshold_ = threshold;
  Search(host);
}

void CFindComponentDlg::OnSelChange(DialogHost& host, int control) {
  if (control != kFindHitList) return;
  selection_ = host.GetComboSelection(kFindHitList);
  ShowSelectedPath(host);
  host.Repaint(kFindPreviewFrame);
}

void CFindComponentDlg::OnCommand(DialogHost& host, int control) {
  if (control == kFindPreviewCheck) {
    preview_checked_ = host.GetCheck(kFindPreviewCheck);
    host.Repaint(kFindPreviewFrame);
  } else if (control == kIdHelp) {
    OpenCurrentHelpTopic();
  }
}

void CFindComponentDlg::OnDoubleClick(DialogHost& host, int control) {
  if (control != kFindHitList) return;
  // Read again from the list, so the double-clicked row counts even if no selection change was
  // handled before.
  selection_ = host.GetComboSelection(kFindHitList);
  OnOK(host);
}

std::string CFindComponentDlg::FramePicturePath(int control) {
  // An empty path means no picture: another control, preview switched off, or no valid hit.
  if (control != kFindPreviewFrame || !preview_checked_) return {};
  if (selection_ < 0 || selection_ >= static_cast<int>(record_.hits.size())) return {};
  return record_.hits[static_cast<std::size_t>(selection_)].path;
}

void CFindComponentDlg::OnOK(DialogHost& host) {
  const int selected = host.GetComboSelection(kFindHitList);
  // OK is accepted without a hit too. The dialog still ends with kDialogOk, so a caller has to
  // test `chosen` for -1.
  record_.chosen =
      selected >= 0 && selected < static_cast<int>(record_.hits.size()) ? selected : -1;
  // Writes one of 100, 95, 90, 85, 80 or 75, the values of slider positions 0 to 5.
  platform::WriteProfileString(record_.ini_section, kFindThresholdKey, std::to_string(threshold_),
                               record_.ini_path);
  record_.preview = host.GetCheck(kFindPreviewCheck);
  host.End(kDialogOk);
}
