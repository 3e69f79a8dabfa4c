/*
 * Lists the platform's printers with a PDF entry after them, and builds a QPrinter for a chosen
 * index. The printers are read once, in the constructor, and each index is a position in that
 * list, so names, default, metrics and printing agree on what a number means. An index outside the
 * list means the PDF file.
 */
#include "app/program/qt_printer_choice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace {

QPageSize PageSizeOf(PrintPaper paper) {
  switch (paper) {
    case PrintPaper::kA3:
      return QPageSize(QPageSize::A3);
    case PrintPaper::kA5:
      return QPageSize(QPageSize::A5);
    case PrintPaper::kLetter:
      return QPageSize(QPageSize::Letter);
    case PrintPaper::kLegal:
      return QPageSize(QPageSize::Legal);
    case PrintPaper::kA4:
      break;
  }
  return QPageSize(QPageSize::A4);
}

}  // namespace

QtPrinterChoice::QtPrinterChoice(const PrinterSetupValues& setup)
    : setup_(setup), printers_(QPrinterInfo::availablePrinters()) {}

std::vector<std::string> QtPrinterChoice::Names() {
  std::vector<std::string> names;
  for (const QPrinterInfo& info : printers_) names.push_back(info.printerName().toStdString());
  // With two printers the PDF entry gets index 2, just past the list, which IsPdf() recognises.
  names.push_back(kPdfPrinterName);
  return names;
}

int QtPrinterChoice::DefaultIndex() {
  int fallback = static_cast<int>(printers_.size());  // no printer: the PDF file
  const QString name = QPrinterInfo::defaultPrinterName();
  // Without a match the fallback stays on the PDF entry.
  for (int i = 0; i < printers_.size(); ++i)
    if (printers_[i].printerName() == name) fallback = i;
  return SetupPrinterIndex(setup_, Names(), fallback);
}

view::PrinterMetrics QtPrinterChoice::Metrics(int index) {
  const std::unique_ptr<QPrinter> printer = MakePrinter(index, {});
  const int dpi = printer->resolution();
  // Pixels at the printer's own resolution, to match the dpi returned: portrait Letter as PDF at
  // 600 dpi gives 5100 by 6600.
  const QRect page = printer->pageLayout().paintRectPixels(dpi);
  return {dpi, dpi, {page.width(), page.height()}};
}

std::unique_ptr<QPrinter> QtPrinterChoice::MakePrinter(int index,
                                                       const std::string& pdf_path) const {
  std::unique_ptr<QPrinter> printer;
  if (IsPdf(index)) {
    // The PDF page is printable to its edges.
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(kPdfResolution);
    printer->setFullPage(true);
    if (!pdf_path.empty()) printer->setOutputFileName(QString::fromStdString(pdf_path));
  } else {
    printer = std::make_unique<QPrinter>(printers_[index], QPrinter::HighResolution);
  }
  // Set for both kinds of printer; Metrics() also builds its printer here, so it measures the same
  // paper and orientation that printing uses.
  printer->setPageSize(PageSizeOf(setup_.paper));
  printer->setPageOrientation(setup_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  return printer;
}
