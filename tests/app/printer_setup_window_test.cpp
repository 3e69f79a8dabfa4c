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
#include "app/program/frame_dialogs.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/print_sheet_dlg.h"
#include "dialogs/printer_setup_dlg.h"
#include "dialogs/qt/dialog_window.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"
#include "view/qt/kestrane_doc.h"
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

// A project print run in the real program: the first file's OK with "Print all project files"
// and "Always scale automatically" prints the active circuit, then the project's other circuit
// (its window closed, so opened for the run and closed again unchanged) with the dialog
// confirming itself; to the PDF printer a later file's PDF lands beside it.
TEST_F(PrinterSetupWindowTest, PrintingAllProjectFilesPrintsEachMemberOnce) {
  setenv("CUPS_SERVER", "/nonexistent", 1);
  const std::string first = CopyOfDemo("first.ct");
  const std::string second = CopyOfDemo("second.ct");
  ASSERT_TRUE(StartProgram({first, second}));
  CMainFrame& frame = *app_->MainFrame();
  InstallQtDialogRunner([&frame]() -> QWidget* { return &frame; });
  ScriptedDialogs files(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&files);

  // A new project takes the two open circuits; its description dialog is confirmed.
  files.names.push_back((scratch_ / "work" / "plant").string());
  WhenDialogShows(
      [](CTableDialog& dialog) { QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton); });
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdNewProject);
  ASSERT_NE(GetProjectRecord(), nullptr);
  ASSERT_EQ(GetProjectRecord()->members.size(), 2u);

  const int second_row = FindSheetByName(second.c_str());
  ASSERT_GT(second_row, 0);
  ASSERT_NE(CloseSheetWindow(second_row), 0);
  ASSERT_LE(FindSheetByName(second.c_str()), 0);

  const std::string chosen = (scratch_ / "work" / "first_print.pdf").string();
  files.names.push_back(chosen);
  int dialogs = 0;
  WhenDialogShows([&dialogs](CTableDialog& dialog) {
    ++dialogs;
    Choose(dialog, kPrintPrinterCombo, "PDF file");
    for (int id : {kPrintAllCheck, kPrintModeAuto}) {
      QWidget* box = dialog.control(id);
      ASSERT_TRUE(box->isEnabled()) << id;
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdPrint), names::kCmdPrint));
  SetFileCommandServices(program);
  EXPECT_EQ(dialogs, 1) << "a later file of the run asked";
  for (const std::string& pdf : {chosen, (scratch_ / "work" / "second.pdf").string()}) {
    char head[5] = {};
    std::ifstream(pdf, std::ios::binary).read(head, 4);
    EXPECT_STREQ(head, "%PDF") << pdf;
  }
  EXPECT_LE(FindSheetByName(second.c_str()), 0) << "the member opened for the run stayed open";
  EXPECT_EQ(program_window_test::SubWindows(*app_), 1);
  CKestraneDoc* active = ActiveSheetDocument(frame);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->SheetNumber(), FindSheetByName(first.c_str()));
  unsetenv("CUPS_SERVER");
}

}  // namespace
