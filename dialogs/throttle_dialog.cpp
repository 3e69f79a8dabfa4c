/*
 * Edits one percentage through a text field and a slider that are kept in step. A slider move
 * rewrites the text and then takes the same path as typing, so clamping happens in OnEditChange
 * alone. All changes go to a copy of the caller's record, and OnOK hands the copy back; a
 * cancelled dialog leaves the record as it was.
 */
#include "dialogs/throttle_dialog.h"

#include "dialogs/unit_value_dialogs.h"
#include "names/resource_texts.h"
#include "units/number_text.h"

namespace {
// Counts characters, not a value: 100 fits, 12.5 does not.
constexpr int kOpeningLimit = 3;
}

CThrottleDlg::CThrottleDlg(ParameterRecord& record, std::string title)
    : CObjectDlg(std::move(title)), record_(record), edited_(record) {}

const DialogTemplate& CThrottleDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kThrottleDialogId, "Drosselventil", {}};
    AddQuantityRow(d, names::kRscOpeningDegreeLabel,
                   "\xD6"
                   "ffnungsgrad [%]:",
                   kThrottleEdit, 0, kOpeningLimit);
    d.controls.push_back({kThrottleSlider, ControlKind::kSlider, ""});
    d.controls.push_back(
        {kThrottleShowOpening, ControlKind::kCheck, "\xD6&ffnungsgrad einblenden"});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CThrottleDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  host.SetCheck(kThrottleShowOpening, edited_.flag_a != 0);
  host.SetTextLimit(kThrottleEdit, kOpeningLimit);
  host.SetText(kThrottleEdit, FormatEditNumber(edited_.values[0]));
  host.SetSliderRange(kThrottleSlider, edited_.slider_minimum, edited_.slider_maximum);
  host.SetSliderPosition(kThrottleSlider, edited_.slider_position);
  host.SetSliderTicks(kThrottleSlider, 10, 10);
}

void CThrottleDlg::OnEditChange(DialogHost& host, int control) {
  if (control != kThrottleEdit) return;
  double& value = edited_.values[0];
  value = ReadNumber(host.GetText(kThrottleEdit));
  if (value < edited_.slider_minimum) value = edited_.slider_minimum;
  if (value > edited_.slider_maximum) value = edited_.slider_maximum;
  // The slider takes whole steps while the record keeps the fraction: 7.5 is stored as 7.5 and
  // shown at position 7.
  const int position = TruncateToInt(value);
  if (host.GetSliderPosition(kThrottleSlider) != position)
    host.SetSliderPosition(kThrottleSlider, position);
}

void CThrottleDlg::OnSliderMoved(DialogHost& host, int control) {
  if (control != kThrottleSlider) return;
  const int position = host.GetSliderPosition(kThrottleSlider);
  // Text that already reads as the slider's position is left as typed.
  if (ReadNumber(host.GetText(kThrottleEdit)) != position) {
    host.SetText(kThrottleEdit, std::to_string(position));
    // Called directly, so the stored value follows the slider whether or not the host reports a
    // text set by the program.
    OnEditChange(host, kThrottleEdit);
  }
}

void CThrottleDlg::OnOK(DialogHost& host) {
  // The number is already in the copy from OnEditChange; the check box has no handler and is read
  // only here.
  edited_.flag_a = host.GetCheck(kThrottleShowOpening) ? 1 : 0;
  record_ = edited_;
  host.End(kDialogOk);
}
