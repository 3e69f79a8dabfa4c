// Help as a user meets it in the real program on the demo circuit, with a recording viewer in
// place of the browser: Help > Contents, Help > Using Help, F1 on the selected relay and the
// Help button of the relay's dialog each hand the viewer the path of their page, and the page is
// there; F1 over components of different kinds opens nothing.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/program/sheet_view.h"
#include "commands/command_ids.h"
#include "dialogs/about_dialog.h"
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
  // Edit > Deselect All, Escape to put away the port tool it arms, then a press on the relay
  // selects it alone.
  ASSERT_TRUE(Click(frame, names::kCmdDeselectAll));
  ASSERT_EQ(relay->mark, 0);
  QTest::keyClick(sheet, Qt::Key_Escape);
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

// A desktop with no program to show pages (no opener on PATH): Help > Contents, Using Help and
// the about box's link each say that no program could show the page, and name it, the help
// pages by their path (they are there), the link by its address.
TEST_F(HelpWindowTest, WithNoProgramToShowPagesEachPageIsNamedAsNotShown) {
  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  CMainFrame& frame = *app_->MainFrame();
  InstallQtDialogRunner([&frame]() -> QWidget* { return &frame; });
  SetHelpPageOpener({});  // the desktop's own opener
  const fs::path empty = scratch_ / "no_programs";
  fs::create_directories(empty);
  const std::string saved_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", empty.c_str(), 1);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  // The page a box names as not shown; empty for any other text.
  const auto named = [](const std::string& text) -> std::string {
    const std::string head = "No program could show the page ";
    if (text.rfind(head, 0) != 0 || text.back() != '.') return {};
    return text.substr(head.size(), text.size() - head.size() - 1);
  };

  const struct {
    int command;
    const char* page;
  } pages[] = {{names::kCmdHelpContents, "index.htm"}, {names::kCmdHelpOnHelp, "using_help.htm"}};
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    SCOPED_TRACE(pages[i].page);
    ASSERT_TRUE(Click(frame, pages[i].command));
    ASSERT_EQ(box.asked().size(), i + 1);
    const std::string page = named(box.asked()[i].text);
    ASSERT_FALSE(page.empty()) << box.asked()[i].text;
    EXPECT_TRUE(fs::equivalent(page, kHelpFolder + "/lang001/" + pages[i].page)) << page;
  }

  std::string address;
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* link = qobject_cast<QLabel*>(dialog.control(kAboutLinkFirst));
    ASSERT_NE(link, nullptr);
    address = "http://" + link->text().toStdString();
    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(Click(frame, names::kCmdAbout));
  setenv("PATH", saved_path.c_str(), 1);
  EXPECT_TRUE(shown_);
  ASSERT_EQ(box.asked().size(), std::size(pages) + 1);
  EXPECT_EQ(named(box.asked().back().text), address) << box.asked().back().text;

  SetDialogRunner({});
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
