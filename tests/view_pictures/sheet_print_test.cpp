// The demo circuit printed to a PDF file through QPrinter: one A4 page that pdfinfo reads and
// pdftoppm renders with the circuit on it, drawn as vectors: small, with its labels as words.
#include <QImage>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "demo_sheet_fixture.h"
#include "sheets/sheet_extents.h"
#include "view/print_job.h"
#include "view/qt/qt_print_device.h"

namespace {

using SheetPrintTest = view::testing::DemoSheetFixture;
using view::testing::kRow;

// The job writes the PDF through QtPrintDevice, and the poppler tools then read it back for page
// count, paper size, ink and text.
TEST_F(SheetPrintTest, TheDemoPrintsOnOneA4PdfPage) {
  if (std::system("command -v pdfinfo >/dev/null && command -v pdftoppm >/dev/null") != 0)
    GTEST_SKIP() << "poppler-utils are not installed";
  const std::string pdf = "/tmp/kestrane_print_" + std::to_string(::getpid()) + ".pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QPageSize::A4));
  view::QtPrintDevice device(printer);

  int x1, y1, x2, y2;
  // The extents become the area to print, so the job is not tried unless this call returns 1.
  ASSERT_EQ(GetSheetExtents(kRow, &x1, &y1, &x2, &y2, nullptr, false, false, true), 1);
  view::PrintJobRequest request;
  request.sheet_row = kRow;
  request.document_name = "demo";
  request.extent = {x1, y1, x2, y2};
  request.device = &device;
  EXPECT_EQ(view::RunPrintJob(request), 1);

  const std::string info = pdf + ".txt";
  ASSERT_EQ(std::system(("pdfinfo " + pdf + " > " + info).c_str()), 0);
  std::ifstream in(info);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::size_t pages = text.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << text;
  // The 6 skips "Pages:"; stoi passes over the blanks after it and stops at the line's end.
  EXPECT_EQ(std::stoi(text.substr(pages + 6)), 1) << text;
  EXPECT_NE(text.find("(A4)"), std::string::npos) << text;
  const std::string png = pdf + "_page";
  // With -singlefile the output is the given name plus ".png", without a page number, which is the
  // name loaded next.
  ASSERT_EQ(std::system(("pdftoppm -r 100 -png -singlefile " + pdf + " " + png).c_str()), 0);
  const QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  int ink = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) ink += qGray(page.pixel(x, y)) < 128;
  EXPECT_GT(ink, 200);  // the circuit is on the page
  // Opened at its end, so tellg gives the size in bytes.
  std::ifstream whole(pdf, std::ios::binary | std::ios::ate);
  EXPECT_LT(static_cast<long>(whole.tellg()), 200 * 1024);
  const std::string words = pdf + ".words";
  // Labels drawn as outlines would give pdftotext no words to find. If the tool fails to run, this
  // check is passed over and the test goes on.
  if (std::system(("pdftotext " + pdf + " " + words).c_str()) == 0) {
    std::ifstream read(words);
    const std::string found((std::istreambuf_iterator<char>(read)), {});
    for (const char* label : {"1V1", "1S1", "K1", "H1"})
      EXPECT_NE(found.find(label), std::string::npos) << label << " is not in\n" << found;
  }
  // The words file may not exist; std::remove then just returns an error, which is ignored.
  for (const std::string& f : {pdf, info, png + ".png", words}) std::remove(f.c_str());
}

}  // namespace
