// Help as a user meets it in the real program on the demo circuit, with a recording viewer in
// place of the browser: Help > Contents, Help > Using Help, F1 on the selected relay and the
// Help button of the relay's dialog each hand the viewer the path of their page, and the page is
// there; F1 over components of different kinds opens nothing.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/program/sheet_view.h"
#include "commands/command_ids.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/dialog_template.h"
#include "dialogs/help_viewer.h"
#include "dialogs/qt/dialog_window.h"
#include "kb/objects.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/help_pages/help_pages.h"

namespace {

namespace fs = std::filesystem;
using help_pages_test::kHelpFolder;
using program_window_test::Click;

const std::string kOutput = KESTRANE_TEST_OUTPUT;
constexpr int kRelayTopic = 305;

class HelpWindowTest : public program_window_test::ProgramDialogTest {
 protected:
  void SetUp() override {
    ProgramDialogTest::SetUp();
    SetHelpPageOpener([this](const std::string& page) {
      opened_.push_back(page);
      return true;
    });
  }
  void TearDown() override {
    SetHelpPageOpener({});
    ProgramDialogTest::TearDown();
  }
  // The one page opened since the last call is `expected` (below the English pages), and it
  // is there.
  void ExpectOpened(const std::string& expected) {
    ASSERT_EQ(opened_.size(), 1u) << "for " << expected;
    const fs::path page = opened_[0];
    EXPECT_TRUE(fs::is_regular_file(page)) << page;
    EXPECT_TRUE(fs::equivalent(page, kHelpFolder + "/lang001/" + expected)) << page;
    opened_.clear();
  }
  std::vector<std::string> opened_;
};

TEST_F(HelpWindowTest, ContentsF1AndTheRelaysHelpButtonOpenTheirPages) {
  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  CMainFrame& frame = *app_->MainFrame();
  InstallQtDialogRunner([&frame]() -> QWidget* { return &frame; });
  auto* sheet = qobject_cast<SheetView*>(frame.MdiArea()->subWindowList()[0]->widget());
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->Painted(); }, 10000));
  const int row = sheet->SheetNumber();

  // The Help menu: its contents and the page on using the help.
  ASSERT_TRUE(Click(frame, names::kCmdHelpContents));
  ExpectOpened("index.htm");
  ASSERT_TRUE(Click(frame, names::kCmdHelpOnHelp));
  ExpectOpened("using_help.htm");

  // F1 with the relay selected: the relay's page.
  KbObject* relay =
      FindOnSheet(row, [](KbObject* o) { return IsInstanceOf(o, "Relaismagnet") != 0; });
  ASSERT_NE(relay, nullptr);
  QTest::mouseClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, MiddleOf(sheet, relay));
  ASSERT_EQ(relay->mark, 1);
  QTest::keyClick(sheet, Qt::Key_F1);
  WAIT_UNTIL(!opened_.empty());
  ExpectOpened("pelvane_" + std::to_string(kRelayTopic) + ".htm");

  // Components of different kinds selected share no topic: F1 opens nothing.
  ASSERT_TRUE(Click(frame, names::kCmdSelectAll));
  QTest::keyClick(sheet, Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_TRUE(opened_.empty());
  // Edit > Deselect All, then a press on the relay selects it alone.
  ASSERT_TRUE(Click(frame, names::kCmdDeselectAll));
  ASSERT_EQ(relay->mark, 0);
  QTest::mouseClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, MiddleOf(sheet, relay));
  ASSERT_EQ(relay->mark, 1);

  // The relay's dialog: its Help button opens the relay's page and leaves the dialog open.
  bool still_open = false;
  WhenDialogShows([&still_open](CTableDialog& dialog) {
    QTest::mouseClick(dialog.control(kIdHelp), Qt::LeftButton);
    still_open = QApplication::activeModalWidget() == &dialog;
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/help_relay_dialog.png")));
    QTest::mouseClick(dialog.control(kIdCancel), Qt::LeftButton);
  });
  ASSERT_TRUE(Click(frame, names::kCmdOpenSelected));
  EXPECT_TRUE(shown_);
  EXPECT_TRUE(still_open);
  ExpectOpened("pelvane_" + std::to_string(kRelayTopic) + ".htm");

  SetDialogRunner({});
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

// A page the desktop cannot open is named to the user, not passed over.
TEST_F(HelpWindowTest, APageTheDesktopCannotOpenIsNamedInAMessage) {
  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  CMainFrame& frame = *app_->MainFrame();
  SetHelpPageOpener([this](const std::string& page) {
    opened_.push_back(page);
    return false;
  });
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  ASSERT_TRUE(Click(frame, names::kCmdHelpContents));
  ASSERT_EQ(opened_.size(), 1u);
  ASSERT_EQ(box.asked().size(), 1u);
  EXPECT_NE(box.asked()[0].text.find(opened_[0]), std::string::npos) << box.asked()[0].text;

  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
