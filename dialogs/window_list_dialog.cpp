/*
 * Runs the window list against a WindowListSource, which does the actual work on the windows.
 * FillWindowList takes a snapshot of the source's windows into listed_, and selected_ is an index
 * into that snapshot and into the source alike, so the list is taken again after a button has
 * minimised, restored or closed a window. Refills and list clicks both end in OnSelectionChange,
 * which matches the preview and the Minimize button to the selected line. The picture itself is
 * drawn only in PaintFrame.
 */
#include "dialogs/window_list_dialog.h"

#include "dialogs/localize_dialog.h"

namespace {

std::string TextOr(long number, const char* fallback) {
  const char* text = LocalizedResourceText(number);
  return text != nullptr ? text : fallback;
}

}  // namespace

const DialogTemplate& CWindowListDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kWindowListDialogId, "Window List", {}};
    d.controls.push_back({kWindowListLines, ControlKind::kListBox, ""});
    d.controls.push_back({kWindowListPreview, ControlKind::kPictureFrame, "", 0, 0, true});
    d.controls.push_back({kWindowListActivate, ControlKind::kButton, "Activate"});
    d.controls.push_back({kWindowListMinimize, ControlKind::kButton, "Minimize"});
    d.controls.push_back({kWindowListClose, ControlKind::kButton, "Close Window"});
    d.controls.push_back({kWindowListPreviewCheck, ControlKind::kCheck, "Preview"});
    d.controls.push_back({kIdOk, ControlKind::kButton, "OK"});
    d.controls.push_back({kIdHelp, ControlKind::kButton, "Help"});
    return d;
  }();
  return t;
}

// preview_ mirrors the check box and both are set before the list is filled, because filling asks
// for a repaint and PaintFrame reads preview_.
void CWindowListDlg::OnInitDialog(DialogHost& host) {
  host.SetCaption(TextOr(kWindowListCaption, "Window List"));
  LocalizeDialog(host, Template());
  host.SetCheck(kWindowListPreviewCheck, true);
  preview_ = true;
  FillWindowList(host);
}

int CWindowListDlg::FillWindowList(DialogHost& host) {
  listed_ = source_.Windows();
  std::vector<std::string> lines;
  lines.reserve(listed_.size());
  for (const ListedWindow& w : listed_) lines.push_back(w.title);
  host.SetComboItems(kWindowListLines, lines);
  selected_ = listed_.empty() ? -1 : 0;
  host.SetComboSelection(kWindowListLines, selected_);
  OnSelectionChange(host);
  return static_cast<int>(listed_.size());
}

// The repaint is asked for before the range check, so the preview is also refreshed when no line
// is left to show.
void CWindowListDlg::OnSelectionChange(DialogHost& host) {
  host.Repaint(kWindowListPreview);
  if (selected_ < 0 || selected_ >= static_cast<int>(listed_.size())) return;
  host.SetText(kWindowListMinimize, listed_[selected_].minimised
                                        ? TextOr(kWindowListRestoreText, "Restore")
                                        : TextOr(kWindowListMinimize, "Minimize"));
}

// Shared by the button and the double click. If the source refuses or no line is selected, the
// dialog stays open.
void CWindowListDlg::OnActivate(DialogHost& host) {
  if (!source_.CanActivate()) return;
  if (selected_ < 0 || selected_ >= static_cast<int>(listed_.size())) return;
  source_.Activate(selected_);
  host.End(kDialogOk);
}

void CWindowListDlg::OnCommand(DialogHost& host, int control) {
  const bool has_line = selected_ >= 0 && selected_ < static_cast<int>(listed_.size());
  switch (control) {
    case kWindowListActivate:
      OnActivate(host);
      break;
    case kWindowListMinimize:
      if (!has_line) return;
      source_.ToggleMinimised(selected_);
      FillWindowList(host);
      break;
    case kWindowListClose:
      if (!has_line) return;
      source_.Close(selected_);
      // Closing the last window leaves nothing to choose from, so the dialog ends as with OK.
      if (FillWindowList(host) == 0) host.End(kDialogOk);
      break;
    case kWindowListPreviewCheck:
      preview_ = host.GetCheck(kWindowListPreviewCheck);
      host.Repaint(kWindowListPreview);
      break;
    default:
      break;
  }
}

void CWindowListDlg::OnSelChange(DialogHost& host, int control) {
  if (control != kWindowListLines) return;
  selected_ = host.GetComboSelection(kWindowListLines);
  OnSelectionChange(host);
}

void CWindowListDlg::OnDoubleClick(DialogHost& host, int control) {
  if (control == kWindowListLines) OnActivate(host);
}

bool CWindowListDlg::PaintFrame(int control, platform::Canvas& canvas, platform::Size size) {
  if (control != kWindowListPreview || !preview_) return false;
  if (selected_ < 0 || selected_ >= static_cast<int>(listed_.size())) return false;
  return source_.PaintPreview(selected_, canvas, size);
}
