#pragma once
// The platform's printers and a PDF file, set up with the paper and orientation the printer
// setup keeps: what the print dialogs offer and what a print runs on.

#include <QList>
#include <QPrinterInfo>
#include <memory>

#include "dialogs/print_sheet_dlg.h"
#include "dialogs/printer_setup_dlg.h"

class QPrinter;

inline constexpr char kPdfPrinterName[] = "PDF file";
inline constexpr int kPdfResolution = 600;

class QtPrinterChoice final : public PrinterChoice {
 public:
  explicit QtPrinterChoice(const PrinterSetupValues& setup);
  std::vector<std::string> Names() override;
  // The setup's printer when it is there, else the platform's default, else the PDF file.
  int DefaultIndex() override;
  view::PrinterMetrics Metrics(int index) override;
  bool IsPdf(int index) const { return index < 0 || index >= printers_.size(); }
  // The printer at `index` on the setup's paper and orientation; a PDF file writes `pdf_path`.
  std::unique_ptr<QPrinter> MakePrinter(int index, const std::string& pdf_path) const;

 private:
  PrinterSetupValues setup_;
  QList<QPrinterInfo> printers_;
};
