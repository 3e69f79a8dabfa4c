#include "app/program/program_print_dialog.h"

#include <QPageLayout>
#include <filesystem>
#include <QPrinter>

#include "app/file_commands/file_commands.h"
#include "app/program/qt_printer_choice.h"
#include "app/services/settings_file.h"
#include "dialogs/dialog_runner.h"
#include "core/error_report.h"
#include "dialogs/print_sheet_dlg.h"
#include "dialogs/printer_setup_dlg.h"
#include "platform/paths.h"
#include "sheets/project_files.h"
#include "sheets/sheet_row.h"
#include "view/paint_state_hold.h"
#include "view/qt/qt_print_device.h"
#include "view/sheet_painter.h"

namespace {

// The file dialog of a print into a PDF file: its title and the name of its filter.
constexpr int kPdfFileTitleText = 654;
constexpr int kPdfFilesText = 655;

// The sheet on the preview, through the painter with the print switch on.
void PaintPreviewSheet(platform::Canvas& canvas, const view::PrintPreviewLayout& layout,
                       const view::PrintPreviewParams& params, bool rotate, bool flip) {
  view::PaintStateHold hold;
  ResetPaintState();
  SetDrawTarget(kDrawTargetOther);
  PaintState& state = GetPaintState();
  state.drawing = &canvas;
  state.printing = true;
  state.units_per_pixel = layout.units_per_pixel;
  state.origin_x = -(layout.page.left + layout.margin_x);
  state.origin_y = -(layout.page.top + layout.margin_y);
  if (rotate) state.page_rotation_height = params.width;
  if (flip) state.page_mirror_width = rotate ? params.height : params.width;
  PaintSheetLayers(params.sheet, 0, 0, 0, 0, kPaintModePrint);
}

bool g_print_start = false;
bool g_later_project_file = false;
// Kept across dialogs for the program's run: Cancel drops the dialog, not what the user chose
// before.
PrintDialogKept g_kept;

bool HasOpenProject() {
  const ProjectRecord* project = GetProjectRecord();
  return project != nullptr && !project->base_name.empty();
}

class ProgramPrintDialog final : public view::PrintSheetDialog {
 public:
  explicit ProgramPrintDialog(PrintDialogKept& kept) : kept_(kept) {}
  void SetPrintPreviewParams(const view::PrintPreviewParams& params) override { params_ = params; }
  void UseDefaultPrinter() override {}
  void SetLandscape() override { landscape_ = true; }
  int DoModal() override {
    device_.reset();
    printer_.reset();
    QtPrinterChoice printers(ReadPrinterSetup(platform::SettingsFilePath()));
    CPrintSheetDlg dialog(kept_, params_, printers, HasOpenProject(), &PaintPreviewSheet);
    // A print start has nobody at the dialog: it confirms itself on the default printer,
    // else a PDF file beside the circuit. A later file of a project run in mode 1 or 2
    // confirms itself too, on the kept printer.
    const bool unattended =
        g_print_start || (g_later_project_file && kept_.print_all && kept_.mode != 0);
    if (unattended && !g_print_start) dialog.ConfirmLaterProjectFile();
    if (!unattended && RunModalDialog(dialog) != 1) return 0;
    settings_ = dialog.Settings();
    const int index = g_print_start ? printers.DefaultIndex() : dialog.PrinterIndex();
    if (unattended && printers.IsPdf(index)) {
      const SheetRow* row = GetSheetRow(params_.sheet);
      if (row == nullptr || !row->name || row->name->empty()) return 0;
      std::string path = *row->name;
      const std::size_t dot = path.find_last_of('.');
      const std::size_t slash = path.find_last_of('/');
      if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
      printer_ = printers.MakePrinter(index, path + ".pdf");
    } else if (printers.IsPdf(index)) {
      FileDialogRequest request;
      request.save = true;
      request.filter = "*.pdf";
      request.title_text = kPdfFileTitleText;
      request.filters = {{kPdfFilesText, request.filter}, {kTextAllFiles, "*"}};
      request.proposed_name = "print.pdf";
      std::string path;
      if (!GetFileCommandServices().AskFileName(request, &path) || path.empty()) return 0;
      printer_ = printers.MakePrinter(index, path);
    } else {
      printer_ = printers.MakePrinter(index, {});
    }
    if (landscape_) printer_->setPageOrientation(QPageLayout::Landscape);
    device_ = std::make_unique<view::QtPrintDevice>(*printer_);
    return 1;
  }
  view::PrintDevice* Printer() override { return device_.get(); }
  view::PrintSettings Settings() const override { return settings_; }

 private:
  PrintDialogKept& kept_;
  view::PrintPreviewParams params_;
  bool landscape_ = false;
  view::PrintSettings settings_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<view::QtPrintDevice> device_;
};

}  // namespace

void InstallProgramPrintDialog() {
  view::SetPrintSheetDialogMaker([] {
    // Kept across dialogs: Cancel drops the dialog, not what the user chose before.
    return std::make_unique<ProgramPrintDialog>(g_kept);
  });
}

void SetPrintStartConfirmsPrintDialog(bool print_start) { g_print_start = print_start; }

bool PrintAllProjectFilesChosen() { return HasOpenProject() && g_kept.print_all; }

PrintMargins KeptPrintMargins() { return {g_kept.left_margin_mm, g_kept.top_margin_mm}; }

void SetPrintingLaterProjectFile(bool later) { g_later_project_file = later; }

int RunPrinterSetupDialog(const std::string& ini_path) {
  QtPrinterChoice printers(ReadPrinterSetup(ini_path));
  CPrinterSetupDlg dialog(ReadPrinterSetup(ini_path), printers);
  if (RunModalDialog(dialog) != kDialogOk) return 0;
  MakeSettingsFolder(ini_path);
  if (!WritePrinterSetup(dialog.Values(), ini_path)) {
    ReportFileError(ini_path);
    return 0;
  }
  return 1;
}
