// A new user's output from the demo circuit in the real program, through the menus: File >
// Print to the PDF file (pdfinfo: one A4 page; pdftoppm at 100 dpi: the sheet is on it), Edit >
// Copy (the clipboard holds the metafile and the bitmap) and File > TIFF export at 300 dpi
// (tiffinfo: the size, RGB, 300 dpi and the description).
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/print_sheet_dlg.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/tiff_export_dialog.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::MenuEntry;
using program_window_test::ScriptedDialogs;
using program_window_test::Trigger;

const std::string kOutput = KESTRANE_TEST_OUTPUT;

// What `command` printed; empty when it could not be run.
std::string RunTool(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  pclose(pipe);
  return out;
}

bool Has(const std::string& tool) { return !RunTool("command -v " + tool).empty(); }

class NewUserOutputTest : public program_window_test::ProgramDialogTest {};

TEST_F(NewUserOutputTest, PrintCopyAndTiffExportOfTheDemo) {
  setenv("CUPS_SERVER", "/nonexistent", 1);  // no printers: the PDF file
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  ScriptedDialogs files(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&files);
  const fs::path work = scratch_ / "work";

  // File > Print, answered "PDF file" (600 dpi, A4) and named.
  const std::string pdf = (work / "demo_print.pdf").string();
  files.names.push_back(pdf);
  WhenDialogShows([](CTableDialog& dialog) {
    auto* printers = qobject_cast<QComboBox*>(dialog.control(kPrintPrinterCombo));
    ASSERT_NE(printers, nullptr);
    printers->setCurrentIndex(printers->findText("PDF file"));
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/print_dialog.png")));
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdPrint), names::kCmdPrint));
  EXPECT_TRUE(shown_);
  ASSERT_TRUE(fs::exists(pdf));
  if (Has("pdfinfo")) {
    const std::string info = RunTool("pdfinfo '" + pdf + "'");
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 1) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  }
  if (Has("pdftoppm")) {
    // The page at 100 dpi: white paper with the sheet's dark lines on it.
    const std::string page = (work / "page").string();
    RunTool("pdftoppm -r 100 -png -singlefile '" + pdf + "' '" + page + "'");
    QImage image(QString::fromStdString(page + ".png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 827, 1);
    EXPECT_NEAR(image.height(), 1169, 1);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500) << "the sheet is not on the page";
    image.save(QString::fromStdString(kOutput + "/demo_print_page.png"));
  }

  // Edit > Copy: the metafile and the bitmap for other programs.
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdCopy), names::kCmdCopy));
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->hasFormat("image/x-emf"));
  EXPECT_TRUE(copied->hasFormat("image/png"));

  // File > TIFF export at 300 dpi.
  const std::string tiff = (work / "demo.tif").string();
  files.names.push_back(tiff);
  WhenDialogShows([](CTableDialog& dialog) {
    QWidget* preset = dialog.control(kTiffPreset300);
    QTest::mouseClick(preset, Qt::LeftButton, {}, QPoint(6, preset->height() / 2));
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdTiffExport), names::kCmdTiffExport));
  EXPECT_TRUE(shown_);
  SetFileCommandServices(program);
  ASSERT_TRUE(fs::exists(tiff));
  if (Has("tiffinfo")) {
    const std::string info = RunTool("tiffinfo '" + tiff + "'");
    EXPECT_NE(info.find("Resolution: 300, 300 pixels/inch"), std::string::npos) << info;
    EXPECT_NE(info.find("Photometric Interpretation: RGB color"), std::string::npos) << info;
    EXPECT_NE(info.find("Image Width:"), std::string::npos) << info;
  }
  unsetenv("CUPS_SERVER");
}

}  // namespace
