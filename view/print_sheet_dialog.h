#pragma once
// The sheet's print dialog as printing sees it: it is handed the sheet's values for its page
// preview, takes the default printer, is shown, and gives back the printer and the chosen
// values. The program makes one on the first print and keeps it; Cancel drops it.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "view/print_job.h"

namespace view {

// What the dialog's page preview shows.
struct PrintPreviewParams {
  int sheet = 0;
  int page_count = 0;
  int width = 0, height = 0;  // drawing units the sheet reaches to
  double min_zoom = 0, max_zoom = 0;
  std::string title;
  std::array<std::string, 3> texts;  // description, editor, customer
};

class PrintSheetDialog {
 public:
  virtual ~PrintSheetDialog() = default;
  virtual void SetPrintPreviewParams(const PrintPreviewParams& params) = 0;
  // Takes the default printer without showing anything.
  virtual void UseDefaultPrinter() = 0;
  virtual void SetLandscape() = 0;
  // 1 when the user chose to print.
  virtual int DoModal() = 0;
  // The printer chosen, null without one.
  virtual PrintDevice* Printer() = 0;
  virtual PrintSettings Settings() const = 0;
};

// How the program makes its dialog; empty: printing has no dialog and prints nothing.
void SetPrintSheetDialogMaker(std::function<std::unique_ptr<PrintSheetDialog>()> maker);
// The dialog kept since the first print, made now when there is none; null without a maker.
PrintSheetDialog* KeptPrintSheetDialog();
// Drops the kept dialog (after a Cancel).
void ForgetPrintSheetDialog();

}  // namespace view
