#pragma once
// The DXF import dialog: the drawing's size, the scale in percent (edit with a spin button,
// 1 to 10,000) and how the drawing becomes objects. The record changes only on OK; the range
// of the scale is the caller's to check.
#include "dialogs/dialog_logic.h"
#include "view/dxf_import_settings.h"

inline constexpr int kDxfImportDialogId = 2754;
inline constexpr int kDxfImportCaptionText = 3026;
inline constexpr int kDxfScaleSpin = 1005;
inline constexpr int kDxfScaleEdit = 2394;
inline constexpr int kDxfWidthField = 2396;
inline constexpr int kDxfHeightField = 2398;
inline constexpr int kDxfWholeDrawingCheck = 3027;
inline constexpr int kDxfEachBlockCheck = 3028;
inline constexpr int kDxfIgnoreUngroupedCheck = 3029;
inline constexpr int kDxfScaleEditLimit = 5;
inline constexpr int kDxfScaleReadLimit = 10;
inline constexpr int kDxfSpinMinimum = 1;
inline constexpr int kDxfSpinMaximum = 10000;

class CDxfImportDlg final : public DialogLogic {
 public:
  explicit CDxfImportDlg(DxfImportSettings& settings) : settings_(settings) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;

 private:
  DxfImportSettings& settings_;
};
