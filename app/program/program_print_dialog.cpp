#include "app/program/program_print_dialog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/file_commands/file_commands.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/print_sheet_dlg.h"
#include "sheets/sheet_row.h"
#include "view/paint_state_hold.h"
#include "view/qt/qt_print_device.h"
#include "view/sheet_painter.h"

namespace {

constexpr char kPdfFileName[] = "PDF file";
constexpr int kPdfResolution = 600;
// A4 at 600 dpi, less nothing: the PDF page is printable to its edges.
constexpr platform::Size kPdfPagePixels{4961, 7016};

class QtPrinterChoice final : public PrinterChoice {
 public:
  QtPrinterChoice() : printers_(QPrinterInfo::availablePrinters()) {}
  std::vector<std::string> Names() override {
    std::vector<std::string> names;
    for (const QPrinterInfo& info : printers_) names.push_back(info.printerName().toStdString());
    names.push_back(kPdfFileName);
    return names;
  }
  int DefaultIndex() override {
    const QString name = QPrinterInfo::defaultPrinterName();
    for (int i = 0; i < printers_.size(); ++i)
      if (printers_[i].printerName() == name) return i;
    return static_cast<int>(printers_.size());  // no printer: the PDF file
  }
  view::PrinterMetrics Metrics(int index) override {
    if (index < 0 || index >= printers_.size())
      return {kPdfResolution, kPdfResolution, kPdfPagePixels};
    QPrinter printer(printers_[index], QPrinter::HighResolution);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    return {printer.resolution(), printer.resolution(), {page.width(), page.height()}};
  }
  bool IsPdf(int index) const { return index < 0 || index >= printers_.size(); }
  const QPrinterInfo& Info(int index) const { return printers_[index]; }

 private:
  QList<QPrinterInfo> printers_;
};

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

// A4 at 600 dpi into the file at `path`.
std::unique_ptr<QPrinter> PdfPrinter(const std::string& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setResolution(kPdfResolution);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setFullPage(true);
  printer->setOutputFileName(QString::fromStdString(path));
  return printer;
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
    QtPrinterChoice printers;
    CPrintSheetDlg dialog(kept_, params_, printers, false, &PaintPreviewSheet);
    // A print start has nobody at the dialog: it confirms itself, as it does for a
    // project's later files, on the default printer, else a PDF file beside the circuit.
    const bool unattended = g_print_start;
    if (!unattended && RunModalDialog(dialog) != 1) return 0;
    settings_ = dialog.Settings();
    const int index = unattended ? printers.DefaultIndex() : dialog.PrinterIndex();
    if (unattended && printers.IsPdf(index)) {
      const SheetRow* row = GetSheetRow(params_.sheet);
      if (row == nullptr || !row->name || row->name->empty()) return 0;
      std::string path = *row->name;
      const std::size_t dot = path.find_last_of('.');
      const std::size_t slash = path.find_last_of('/');
      if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
      printer_ = PdfPrinter(path + ".pdf");
    } else if (printers.IsPdf(index)) {
      FileDialogRequest request;
      request.save = true;
      request.filter = "*.pdf";
      request.proposed_name = "print.pdf";
      std::string path;
      if (!GetFileCommandServices().AskFileName(request, &path) || path.empty()) return 0;
      printer_ = PdfPrinter(path);
    } else {
      printer_ = std::make_unique<QPrinter>(printers.Info(index), QPrinter::HighResolution);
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
    static PrintDialogKept kept;
    return std::make_unique<ProgramPrintDialog>(kept);
  });
}

void SetPrintStartConfirmsPrintDialog(bool print_start) { g_print_start = print_start; }
