#pragma once
// The throttle valve's dialog: the opening degree as a number and as a slider that follow each
// other; the number is clamped to the slider's range.

#include "dialogs/object_dialog.h"
#include "dialogs/parameter_record.h"

inline constexpr int kThrottleDialogId = 2046;
inline constexpr int kThrottleEdit = 2394;
inline constexpr int kThrottleSlider = 1043;
inline constexpr int kThrottleShowOpening = 3209;

class CThrottleDlg : public CObjectDlg {
 public:
  CThrottleDlg(ParameterRecord& record, std::string title);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  // The number typed (or put there by the slider): clamp it and move the slider to it.
  void OnEditChange(DialogHost& host, int control) override;
  // Any move of the slider by the user, by mouse, keys, wheel or page: the edit shows it.
  void OnSliderMoved(DialogHost& host, int control) override;

 private:
  ParameterRecord& record_;
  ParameterRecord edited_;
};
