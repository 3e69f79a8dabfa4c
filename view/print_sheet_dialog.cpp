/*
 * Keeps one print dialog and its maker in a function-local static; the dialog is made when first
 * asked for and stays until it is dropped or a new maker is set.
 */
#include "view/print_sheet_dialog.h"

namespace view {
namespace {

struct KeptDialog {
  std::function<std::unique_ptr<PrintSheetDialog>()> maker;
  std::unique_ptr<PrintSheetDialog> dialog;
};

KeptDialog& Kept() {
  static KeptDialog kept;
  return kept;
}

}  // namespace

void SetPrintSheetDialogMaker(std::function<std::unique_ptr<PrintSheetDialog>()> maker) {
  Kept().dialog.reset();
  Kept().maker = std::move(maker);
}

PrintSheetDialog* KeptPrintSheetDialog() {
  KeptDialog& kept = Kept();
  if (!kept.dialog && kept.maker) kept.dialog = kept.maker();
  return kept.dialog.get();
}

void ForgetPrintSheetDialog() { Kept().dialog.reset(); }

}  // namespace view
