/*
 * Runs the sheet's print dialog: it loads the kept choices into the controls, follows edits with a
 * live page preview and stores the result on OK. While the dialog is open, changes live in working
 * members such as printer_, rotate_ and left_mm_, which the preview reads; kept_ is overwritten in
 * OnOK. Settings then combines kept_ with chosen_scale_, so it is meaningful only after OnOK or
 * ConfirmLaterProjectFile has run. The latter repeats the kept choices for a further project file
 * without a host or any controls.
 */
#include "dialogs/print_sheet_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/message_texts.h"
#include "dialogs/localize_dialog.h"
#include "units/number_text.h"

namespace {

constexpr platform::ColorRef kButtonFace = 0xC0C0C0;
constexpr platform::ColorRef kPageColour = 0xFFFFFF;
constexpr platform::ColorRef kTileLine = 0x000080;  // dark red, 0x00BBGGRR

// Text that does not start with a number reads as 0 and trailing text is ignored: "12.5 mm" gives
// 12.5, an empty field 0, "250" the limit of 100.
double ParseMillimetres(const std::string& text) {
  return std::clamp(std::strtod(text.c_str(), nullptr), -double{kPrintMarginLimit},
                    double{kPrintMarginLimit});
}

// %g drops trailing zeros, so 10.0 shows as "10" and 12.5 as "12.5". It also rounds to six
// significant digits, which is why the margins are held as numbers beside their edit texts.
std::string MillimetreText(double mm) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", mm);
  return buffer;
}

}  // namespace

// kept and printers are held by reference and must outlive the dialog; params is copied.
CPrintSheetDlg::CPrintSheetDlg(PrintDialogKept& kept, const view::PrintPreviewParams& params,
                               PrinterChoice& printers, bool has_project,
                               PrintPreviewPainter painter)
    : kept_(kept),
      params_(params),
      printers_(printers),
      has_project_(has_project),
      painter_(std::move(painter)) {}

// Built once on first use and shared by all instances, so nothing that depends on one print may go
// in here. The info labels start empty for that reason and get their texts in OnInitDialog.
const DialogTemplate& CPrintSheetDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kPrintDialogId, "Print", {}};
    d.controls.push_back({kPrintPrinterLabel, ControlKind::kLabel, "Printer:"});
    d.controls.push_back({kPrintPrinterCombo, ControlKind::kCombo, ""});
    d.controls.push_back({kPrintCopiesLabel, ControlKind::kLabel, "Copies:"});
    d.controls.push_back({kPrintCopiesEdit, ControlKind::kEdit, "1", 3});
    d.controls.push_back({kPrintCollateCheck, ControlKind::kCheck, "Collate"});
    d.controls.push_back({kPrintProjectGroup, ControlKind::kGroupBox, "Project", 0, 1});
    d.controls.push_back({kPrintAllCheck, ControlKind::kCheck, "Print all project files", 0, 1});
    d.controls.push_back({kPrintModeGroup, ControlKind::kGroupBox, "Scale drawing", 0, 2});
    d.controls.push_back({kPrintModeManual, ControlKind::kRadio, "Arrange each manually", 0, 2});
    d.controls.push_back({kPrintModeAuto, ControlKind::kRadio, "Always scale automatically", 0, 2});
    d.controls.push_back({kPrintModeLast, ControlKind::kRadio, "Adjusted value for each", 0, 2});
    d.controls.push_back({kPrintScaleLabel, ControlKind::kLabel, "Scale [%]:"});
    d.controls.push_back({kPrintScaleEdit, ControlKind::kEdit, "100", 6});
    d.controls.push_back({kPrintScaleSpin, ControlKind::kSpin, ""});
    d.controls.push_back({kPrintFitButton, ControlKind::kButton, "Fit to paper size"});
    d.controls.push_back({kPrintLeftLabel, ControlKind::kLabel, "Left margin [mm]:"});
    d.controls.push_back({kPrintLeftEdit, ControlKind::kEdit, "0", 6});
    d.controls.push_back({kPrintLeftSpin, ControlKind::kSpin, ""});
    d.controls.push_back({kPrintTopLabel, ControlKind::kLabel, "Top margin [mm]:"});
    d.controls.push_back({kPrintTopEdit, ControlKind::kEdit, "0", 6});
    d.controls.push_back({kPrintTopSpin, ControlKind::kSpin, ""});
    d.controls.push_back({kPrintRotateCheck, ControlKind::kCheck, "Rotate"});
    d.controls.push_back({kPrintFlipCheck, ControlKind::kCheck, "Flip"});
    d.controls.push_back({kPrintPreviewFrame, ControlKind::kPictureFrame, ""});
    for (int id : kPrintInfoTexts) d.controls.push_back({id, ControlKind::kLabel, ""});
    d.controls.push_back({kIdOk, ControlKind::kButton, "OK"});
    d.controls.push_back({kIdCancel, ControlKind::kButton, "Cancel"});
    return d;
  }();
  return t;
}

// Fills the controls from kept_ and sets the working members alongside them, since texts set from
// code bring no edit change that would do it.
void CPrintSheetDlg::OnInitDialog(DialogHost& host) {
  if (const char* caption = LocalizedResourceText(kPrintCaptionText)) host.SetCaption(caption);
  LocalizeDialog(host, Template());
  // The check box and the button keep the ids the system's dialog gave them; their words are
  // numbered texts all the same.
  for (const auto [control, text] : {std::pair{kPrintCollateCheck, kPrintCollateText},
                                     std::pair{kPrintFitButton, kPrintFitText}})
    if (const char* words = LocalizedResourceText(text)) host.SetText(control, words);
  const std::vector<std::string> names = printers_.Names();
  host.SetComboItems(kPrintPrinterCombo, names);
  printer_ = KeptPrinter(names);
  host.SetComboSelection(kPrintPrinterCombo, printer_);
  // A kept count below 1 is shown as 1.
  host.SetText(kPrintCopiesEdit, std::to_string(std::max(1, kept_.copies)));
  host.SetCheck(kPrintCollateCheck, kept_.collate);
  // The ends of the spin's range are what HeldScale makes of a very small and a very large value,
  // so the spin and the typed text obey the same limits.
  host.SetSliderRange(kPrintScaleSpin, HeldScale(1), HeldScale(INT32_MAX));
  host.SetSliderRange(kPrintLeftSpin, -kPrintMarginLimit, kPrintMarginLimit);
  host.SetSliderRange(kPrintTopSpin, -kPrintMarginLimit, kPrintMarginLimit);
  host.SetText(kPrintScaleEdit, std::to_string(kept_.scale_percent));
  left_mm_ = kept_.left_margin_mm;
  top_mm_ = kept_.top_margin_mm;
  host.SetText(kPrintLeftEdit, MillimetreText(left_mm_));
  host.SetText(kPrintTopEdit, MillimetreText(top_mm_));
  rotate_ = kept_.rotate;
  flip_ = kept_.flip;
  host.SetCheck(kPrintRotateCheck, rotate_);
  host.SetCheck(kPrintFlipCheck, flip_);
  const std::string texts[4] = {params_.title, params_.texts[0], params_.texts[1],
                                params_.texts[2]};
  for (int i = 0; i < 4; ++i) host.SetText(kPrintInfoTexts[i], texts[i]);
  // Printing the project's other files is offered only with a project open.
  host.SetCheck(kPrintAllCheck, has_project_ && kept_.print_all);
  // Clamped so that exactly one of the three radios is checked, whatever number was kept.
  const int mode = std::clamp(kept_.mode, 0, 2);
  host.SetCheck(kPrintModeManual, mode == 0);
  host.SetCheck(kPrintModeAuto, mode == 1);
  host.SetCheck(kPrintModeLast, mode == 2);
  // Has to follow the setting of the project check box, whose state decides whether the modes are
  // enabled.
  UpdateEnabling(host);
  // Read back from the edit field, so the preview starts from the same text that OnOK will read.
  preview_scale_ = HeldScale(TypedScale(host));
  host.Repaint(kPrintPreviewFrame);
}

// Every scale that is previewed or printed passes through here, which ties it to the zoom limits
// of this sheet's parameters.
int CPrintSheetDlg::HeldScale(int typed) const {
  return view::HeldScalePercent(typed, params_.min_zoom, params_.max_zoom);
}

// Returns the number as typed, not yet limited: "80%" gives 80, an empty field 0. The clamp
// matters where long is wider than int, as a huge entry would otherwise change its value in the
// cast. Callers pass the result to HeldScale.
int CPrintSheetDlg::TypedScale(DialogHost& host) const {
  const long value = std::strtol(host.GetText(kPrintScaleEdit).c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

void CPrintSheetDlg::UpdateEnabling(DialogHost& host) {
  for (int id : {kPrintProjectGroup, kPrintAllCheck}) host.Enable(id, has_project_);
  const bool all = has_project_ && host.GetCheck(kPrintAllCheck);
  // The modes alone: the scale group's frame holds the scale, margins and preview too, which
  // a greyed frame would take with it.
  for (int id : {kPrintModeManual, kPrintModeAuto, kPrintModeLast}) host.Enable(id, all);
}

// With neither of the first two radios checked the answer is 2.
int CPrintSheetDlg::ChosenMode(DialogHost& host) {
  if (host.GetCheck(kPrintModeManual)) return 0;
  return host.GetCheck(kPrintModeAuto) ? 1 : 2;
}

// Changes only the text of the scale field. A caller that wants the preview to follow must set
// preview_scale_ afterwards, as OnCommand does.
void CPrintSheetDlg::FitToPaper(DialogHost& host) {
  const int fit = view::FitScalePercent(Printer(), params_.width, params_.height, rotate_);
  // Nothing worked out (no printable area): the scale stays as it was.
  if (fit <= 0) return;
  // Scaled automatically through a project, a small sheet is not enlarged.
  if (fit >= 100 && host.GetCheck(kPrintAllCheck) && host.GetCheck(kPrintModeAuto)) return;
  host.SetText(kPrintScaleEdit, std::to_string(fit));
}

// Finds the kept printer by name, because its position can differ from one list to the next. The
// first match wins; with no kept name, or one no longer listed, the default printer is taken.
int CPrintSheetDlg::KeptPrinter(const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!kept_.printer.empty() && names[i] == kept_.printer) return static_cast<int>(i);
  return printers_.DefaultIndex();
}

void CPrintSheetDlg::ConfirmLaterProjectFile() {
  // The printer and the turn come before the scale, because the fit below is worked out from both.
  printer_ = KeptPrinter(printers_.Names());
  rotate_ = kept_.rotate;
  flip_ = kept_.flip;
  int scale = std::atoi(kept_.scale_text.c_str());
  if (kept_.mode == 1) {
    // Fitted anew from 100 %, never enlarged: not the last file's scale.
    const int fit = view::FitScalePercent(Printer(), params_.width, params_.height, rotate_);
    // A fit of 62 prints at 62 %, a fit of 140 at 100 %, and no usable fit at 100 %.
    scale = fit > 0 ? std::min(fit, 100) : 100;
  }
  chosen_scale_ = HeldScale(scale);
  // Only the number is updated. scale_text stays as OK left it, so one file's fitted scale does
  // not become the text the next file starts from.
  kept_.scale_percent = chosen_scale_;
}

// Cases that break out of the switch repaint the preview; those that return have changed nothing
// it shows.
void CPrintSheetDlg::OnCommand(DialogHost& host, int control) {
  switch (control) {
    case kPrintFitButton:
      FitToPaper(host);
      // A text set from here brings no edit change: the preview takes the new scale itself.
      preview_scale_ = HeldScale(TypedScale(host));
      break;
    case kPrintModeAuto:
      // Set to 100 first because FitToPaper may leave the text alone. In a project run a fit of
      // 130 therefore ends at 100 and not at an earlier scale, while a fit of 70 replaces it.
      host.SetText(kPrintScaleEdit, "100");
      FitToPaper(host);
      preview_scale_ = HeldScale(TypedScale(host));
      break;
    case kPrintAllCheck:
      UpdateEnabling(host);
      return;
    case kPrintRotateCheck:
      // Turning the sheet does not fit it again: the scale stays as typed until the fit button or
      // the automatic mode is used.
      rotate_ = host.GetCheck(kPrintRotateCheck);
      break;
    case kPrintFlipCheck:
      flip_ = host.GetCheck(kPrintFlipCheck);
      break;
    default:
      return;
  }
  host.Repaint(kPrintPreviewFrame);
}

// Follows each change while the user types, so half-typed values are normal here. They are limited
// for the preview, and the text itself is left alone.
void CPrintSheetDlg::OnEditChange(DialogHost& host, int control) {
  switch (control) {
    case kPrintScaleEdit:
      preview_scale_ = HeldScale(TypedScale(host));
      break;
    case kPrintLeftEdit:
      left_mm_ = ParseMillimetres(host.GetText(kPrintLeftEdit));
      break;
    case kPrintTopEdit:
      top_mm_ = ParseMillimetres(host.GetText(kPrintTopEdit));
      break;
    default:
      return;
  }
  host.Repaint(kPrintPreviewFrame);
}

void CPrintSheetDlg::OnSelChange(DialogHost& host, int control) {
  if (control != kPrintPrinterCombo) return;
  const int chosen = host.GetComboSelection(kPrintPrinterCombo);
  // A negative index means no selection; the printer chosen before then stays in use.
  if (chosen >= 0) printer_ = chosen;
  host.Repaint(kPrintPreviewFrame);
}

// Draws from back to front: the surround, the page, the sheet, then the tile lines. False means
// nothing was painted, either because the control is another one or because no layout could be
// worked out.
bool CPrintSheetDlg::PaintFrame(int control, platform::Canvas& canvas, platform::Size size) {
  if (control != kPrintPreviewFrame) return false;
  view::PrintPreviewLayout layout;
  if (!view::ComputePrintPreview(Printer(), size, preview_scale_, params_.width, params_.height,
                                 rotate_, left_mm_, top_mm_, &layout))
    return false;
  canvas.FillRect({0, 0, size.cx, size.cy}, kButtonFace);
  canvas.FillRect(layout.page, kPageColour);
  canvas.SaveState();
  // Keeps the painter's output inside the page. The saved state is restored before the lines are
  // drawn, so nothing the painter set on the canvas affects them.
  canvas.IntersectClipRect(layout.page);
  if (painter_) painter_(canvas, layout, params_, rotate_, flip_);
  canvas.RestoreState();
  // The page boundaries: n - 1 inner lines each way and the right and bottom edges.
  const std::int64_t n = layout.tiles;
  const int w = layout.page.right - layout.page.left, h = layout.page.bottom - layout.page.top;
  // The last line is pulled back by one pixel to lie inside the page: with a width of 100 and 3
  // tiles the lines stand at 33, 66 and 99. The 64-bit counter also makes the product w * i 64
  // bits wide, so it cannot overflow an int.
  for (std::int64_t i = 1; i <= n; ++i) {
    const int x = layout.page.left + static_cast<int>(w * i / n) - (i == n ? 1 : 0);
    const int y = layout.page.top + static_cast<int>(h * i / n) - (i == n ? 1 : 0);
    canvas.FillRect({x, layout.page.top, x + 1, layout.page.bottom}, kTileLine);
    canvas.FillRect({layout.page.left, y, layout.page.right, y + 1}, kTileLine);
  }
  return true;
}

// Takes everything but the scale from kept_, so edits not yet confirmed by OK do not show up here.
view::PrintSettings CPrintSheetDlg::Settings() const {
  view::PrintSettings s;
  s.scale_percent = chosen_scale_;
  s.copies = std::max(1, kept_.copies);
  s.collate = kept_.collate;
  s.left_margin_mm = kept_.left_margin_mm;
  s.top_margin_mm = kept_.top_margin_mm;
  s.rotate = kept_.rotate;
  s.mirror = kept_.flip;
  return s;
}

void CPrintSheetDlg::OnOK(DialogHost& host) {
  // The scale printed is the one the preview showed.
  chosen_scale_ = HeldScale(TypedScale(host));
  kept_.scale_percent = chosen_scale_;
  kept_.scale_text = std::to_string(chosen_scale_);
  kept_.left_margin_mm = left_mm_;
  kept_.top_margin_mm = top_mm_;
  kept_.rotate = rotate_;
  kept_.flip = flip_;
  kept_.print_all = has_project_ && host.GetCheck(kPrintAllCheck);
  kept_.mode = ChosenMode(host);
  // Text that is no number counts as 0 and so becomes one copy.
  kept_.copies = std::clamp(std::atoi(host.GetText(kPrintCopiesEdit).c_str()), 1, 999);
  kept_.collate = host.GetCheck(kPrintCollateCheck);
  const std::vector<std::string> names = printers_.Names();
  // An index outside the current list leaves the printer name kept earlier.
  if (printer_ >= 0 && printer_ < static_cast<int>(names.size())) kept_.printer = names[printer_];
  host.End(kDialogOk);
}

void CPrintSheetDlg::OnCancel(DialogHost& host) {
  // The one kept value that Cancel changes: the next dialog opens with the project box unticked.
  // All other choices stay as the last OK left them.
  kept_.print_all = false;
  host.End(kDialogCancel);
}
