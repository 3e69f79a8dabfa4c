#pragma once
// The sheet's print dialog: the printer (one of the platform's or a PDF file), copies and
// collation, the scale with "fit to paper", margins, turning and mirroring, printing all
// project files with one of three scaling modes, and a page preview at the printer's metrics.
// What the user chose is kept for the program's run.

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_logic.h"
#include "view/print_job.h"
#include "view/print_preview_layout.h"
#include "view/print_sheet_dialog.h"

inline constexpr int kPrintDialogId = 1538;
inline constexpr int kPrintCaptionText = 3080;
inline constexpr int kPrintPrinterCombo = 1136;
inline constexpr int kPrintCopiesEdit = 1154;
inline constexpr int kPrintCollateCheck = 1041;
inline constexpr int kPrintProjectGroup = 3308;
inline constexpr int kPrintAllCheck = 3309;
inline constexpr int kPrintModeGroup = 3310;
inline constexpr int kPrintModeManual = 3311;
inline constexpr int kPrintModeAuto = 3312;
inline constexpr int kPrintModeLast = 3313;
inline constexpr int kPrintScaleEdit = 1006;
inline constexpr int kPrintScaleSpin = 1005;
inline constexpr int kPrintFitButton = 1010;
inline constexpr int kPrintLeftEdit = 1007;
inline constexpr int kPrintLeftSpin = 1008;
inline constexpr int kPrintTopEdit = 1009;
inline constexpr int kPrintTopSpin = 1011;
inline constexpr int kPrintRotateCheck = 3264;
inline constexpr int kPrintFlipCheck = 3265;
inline constexpr int kPrintPreviewFrame = 1000;
inline constexpr int kPrintInfoTexts[4] = {1102, 1012, 1104, 1013};
inline constexpr int kPrintMarginLimit = 100;  // millimetres either way
// The labels the system's print dialog brought in its own language: each is addressed by the
// number of its text, so the dialog's localisation gives it the language's words.
inline constexpr int kPrintPrinterLabel = 3266;
inline constexpr int kPrintCopiesLabel = 3267;
inline constexpr int kPrintCollateText = 3268;
inline constexpr int kPrintScaleLabel = 3269;
inline constexpr int kPrintFitText = 3270;
inline constexpr int kPrintLeftLabel = 3271;
inline constexpr int kPrintTopLabel = 3272;

// What the dialog keeps between prints.
struct PrintDialogKept {
  int scale_percent = 100;
  double left_margin_mm = 0, top_margin_mm = 0;
  bool print_all = false;
  int mode = 0;  // 0 each by hand, 1 always fitted, 2 the last value for each
  std::string scale_text = "100";
  bool rotate = false, flip = false;
  std::string printer;  // by name
  int copies = 1;
  bool collate = false;
};

// The printers the dialog offers: the platform's, then a PDF file.
class PrinterChoice {
 public:
  virtual ~PrinterChoice() = default;
  virtual std::vector<std::string> Names() = 0;
  virtual int DefaultIndex() = 0;
  virtual view::PrinterMetrics Metrics(int index) = 0;
};

// Paints the sheet into the preview with the layout's scale and margins; the preview's
// page rectangle is already filled.
using PrintPreviewPainter =
    std::function<void(platform::Canvas& canvas, const view::PrintPreviewLayout& layout,
                       const view::PrintPreviewParams& params, bool rotate, bool flip)>;

class CPrintSheetDlg : public DialogLogic {
 public:
  CPrintSheetDlg(PrintDialogKept& kept, const view::PrintPreviewParams& params,
                 PrinterChoice& printers, bool has_project, PrintPreviewPainter painter = {});
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCancel(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;
  void OnEditChange(DialogHost& host, int control) override;
  void OnSelChange(DialogHost& host, int control) override;
  bool PaintFrame(int control, platform::Canvas& canvas, platform::Size size) override;

  // A later file of a project run in mode 1 or 2 confirms itself without being shown: the
  // kept turn and flip, fitted (never above 100 %) in mode 1, the last scale text in mode 2.
  // The printer is the one initialised, else the kept one by name.
  void ConfirmLaterProjectFile();

  // After OK: the printer chosen and the values to print with.
  int PrinterIndex() const { return printer_; }
  view::PrintSettings Settings() const;

 private:
  void UpdateEnabling(DialogHost& host);
  static int ChosenMode(DialogHost& host);
  int KeptPrinter(const std::vector<std::string>& names);
  void FitToPaper(DialogHost& host);
  int TypedScale(DialogHost& host) const;
  int HeldScale(int typed) const;
  view::PrinterMetrics Printer() { return printers_.Metrics(printer_); }

  PrintDialogKept& kept_;
  view::PrintPreviewParams params_;
  PrinterChoice& printers_;
  bool has_project_;
  PrintPreviewPainter painter_;
  int printer_ = 0;
  bool rotate_ = false, flip_ = false;
  int preview_scale_ = 100;
  double left_mm_ = 0, top_mm_ = 0;
  int chosen_scale_ = 100;
};
