// The printer setup (no menu entry: the frame runs its command) in the real program on the
// demo: the user's choice (the PDF file, A3, landscape) is kept in the settings file, the print
// dialog starts on it, and the printed PDF has the page the setup chose.
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <array>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/print_sheet_dlg.h"
#include "dialogs/printer_setup_dlg.h"
#include "dialogs/qt/dialog_window.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

using program_window_test::MenuEntry;
using program_window_test::ScriptedDialogs;
using program_window_test::Trigger;

const std::string kOutput = KESTRANE_TEST_OUTPUT;

void Choose(CTableDialog& dialog, int combo, const char* text) {
  auto* box = qobject_cast<QComboBox*>(dialog.control(combo));
  ASSERT_NE(box, nullptr);
  const int index = box->findText(text);
  ASSERT_GE(index, 0) << text;
  box->setCurrentIndex(index);
}

// pdfinfo's "Page size:" line, empty when it cannot be run.
std::string PdfPageSize(const std::string& path) {
  FILE* pipe = popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  pclose(pipe);
  const std::size_t at = out.find("Page size:");
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

class PrinterSetupWindowTest : public program_window_test::ProgramDialogTest {};

TEST_F(PrinterSetupWindowTest, TheSetupChoosesThePrintersPaperAndOrientation) {
  // No printer server: the platform offers none, and the PDF file is the default.
  setenv("CUPS_SERVER", "/nonexistent", 1);
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  const std::string ini = platform::SettingsFilePath();

  // Cancel keeps nothing.
  WhenDialogShows([](CTableDialog& dialog) {
    Choose(dialog, kSetupPaperCombo, "Letter");
    QTest::mouseClick(dialog.control(kIdCancel), Qt::LeftButton);
  });
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdPrinterSetup);
  EXPECT_TRUE(shown_);
  EXPECT_EQ(platform::GetProfileString(kPrinterSetupSection, kPaperKey, "", ini), "");

  WhenDialogShows([](CTableDialog& dialog) {
    Choose(dialog, kSetupPrinterCombo, "PDF file");
    Choose(dialog, kSetupPaperCombo, "A3");
    QTest::mouseClick(dialog.control(kSetupLandscapeRadio), Qt::LeftButton, {},
                      QPoint(6, dialog.control(kSetupLandscapeRadio)->height() / 2));
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/printer_setup.png")));
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdPrinterSetup);
  EXPECT_TRUE(shown_);
  EXPECT_EQ(ReadPrinterSetup(ini), (PrinterSetupValues{"PDF file", PrintPaper::kA3, true}));

  // The print dialog starts on the set-up printer; its OK asks for the PDF's name.
  ScriptedDialogs files(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&files);
  const std::string pdf = (scratch_ / "work" / "plan.pdf").string();
  files.names.push_back(pdf);
  WhenDialogShows([](CTableDialog& dialog) {
    auto* printers = qobject_cast<QComboBox*>(dialog.control(kPrintPrinterCombo));
    ASSERT_NE(printers, nullptr);
    EXPECT_EQ(printers->currentText(), "PDF file");
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdPrint), names::kCmdPrint));
  EXPECT_TRUE(shown_);
  SetFileCommandServices(program);
  EXPECT_EQ(files.asked, 1);
  char head[5] = {};
  std::ifstream(pdf, std::ios::binary).read(head, 4);
  EXPECT_STREQ(head, "%PDF");
  const std::string size = PdfPageSize(pdf);
  if (!size.empty()) EXPECT_NE(size.find("1191 x 842 pts (A3)"), std::string::npos) << size;
  unsetenv("CUPS_SERVER");
}

}  // namespace
