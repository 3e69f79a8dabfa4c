// A new user's first files in the real program, in-process on the offscreen platform with the
// program's own message box and its frame host: a file of random bytes named on the command
// line is refused in a box that names it and closes on Return, and the main window appears;
// the File menu's words, the Backup copies option with Save's backup beside the file, and the
// exit question that names its circuit are what the user meets.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "commands/command_ids.h"
#include "app/file_commands/file_commands.h"
#include "app/program/frame_message_box_host.h"
#include "core/message_texts.h"
#include "dialogs/qt/message_box_dialog.h"
#include "platform/message_box.h"
#include "sheets/sheet_row.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::Click;
using program_window_test::MenuEntry;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;

// What the user saw of one box and how it went.
struct SeenBox {
  QString text;
  QStringList buttons;
  bool closed = false;  // the user's key or click ended it
};

// Plays the user in front of the program's message box: each box that shows is read, kept as a
// picture and answered by the next action (Return when none is left). A box the action does not
// close is ended by the watcher so that the test can report it instead of hanging.
class BoxUser final : public QObject {
 public:
  BoxUser() { qApp->installEventFilter(this); }
  ~BoxUser() override { qApp->removeEventFilter(this); }

  std::deque<std::function<void(CMessageBoxDlg&)>> actions;
  std::vector<SeenBox> seen;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* box = dynamic_cast<CMessageBoxDlg*>(watched)) {
        // Answered from the box's own event loop, as a user would once it is there.
        QTimer::singleShot(0, box, [this, box] { Answer(*box); });
      }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Answer(CMessageBoxDlg& box) {
    SeenBox shown;
    shown.text = box.textLabel()->text();
    for (const QPushButton* button : box.findChildren<QPushButton*>())
      shown.buttons << button->text();
    QDir().mkpath(KESTRANE_TEST_OUTPUT);
    box.grab().save(QString(KESTRANE_TEST_OUTPUT "/first_files_box%1.png").arg(seen.size()));
    std::function<void(CMessageBoxDlg&)> act = [](CMessageBoxDlg& b) {
      QTest::keyClick(&b, Qt::Key_Return);
    };
    if (!actions.empty()) {
      act = actions.front();
      actions.pop_front();
    }
    act(box);
    shown.closed = !box.isVisible();
    if (!shown.closed) box.done(0);
    seen.push_back(shown);
  }
};

class FirstFilesWindowTest : public program_window_test::ProgramWindowTest {};

// One start-up per process: the store and the libraries' tables are the program's own.
TEST_F(FirstFilesWindowTest, ARandomFileIsRefusedByNameAndTheFileWordsAreTheUsersOwn) {
  const std::string junk = (scratch_ / "work" / "x.ct").string();
  {
    std::mt19937 bytes(7);
    std::ofstream out(junk, std::ios::binary);
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(bytes() & 0xFF));
  }
  const std::string circuit = CopyOfDemo("plant.ct");
  kernel_ = MakeProgramKernel();
  app_ = std::make_unique<CKestraneApp>(services_, *kernel_);
  QtMessageBoxService boxes(&app_->ButtonTexts(), app_->settings.title);
  platform::ScopedMessageBoxService installed(&boxes);
  FrameMessageBoxHost frame_host(*app_);
  MessageBoxHost* previous_host = SetMessageBoxHost(&frame_host);
  BoxUser user;

  // The command line names the random file first: one box that says which file and why, with
  // OK, closed by Return; the program goes on to the circuit and shows its window.
  ASSERT_TRUE(
      app_->InitInstance({junk, circuit}, std::string(KESTRANE_BUILD_ROOT) + "/bin/kestrane"));
  CMainFrame& frame = *app_->MainFrame();
  WAIT_UNTIL(frame.isVisible());
  WAIT_UNTIL(SubWindows(*app_) == 1);
  ASSERT_EQ(user.seen.size(), 1u);
  EXPECT_TRUE(user.seen[0].closed) << "Return left the box open";
  EXPECT_EQ(user.seen[0].buttons, QStringList{"&OK"});
  EXPECT_TRUE(user.seen[0].text.contains(QString::fromStdString(junk)))
      << user.seen[0].text.toStdString();
  EXPECT_TRUE(user.seen[0].text.contains("unknown format")) << user.seen[0].text.toStdString();
  const int row = FindSheetByName(circuit.c_str());
  ASSERT_GT(row, 0);

  // The File entry that opens the circuit folder says so.
  QAction* folder = MenuEntry(frame, names::kCmdOpenCircuitFolder);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->text(), "Circuit &Library");

  // Save As of a circuit asks under the circuit's words, not the knowledge base's.
  {
    ScriptedDialogs dialogs(&GetFileCommandServices());
    FileCommandServices* program = SetFileCommandServices(&dialogs);
    EXPECT_TRUE(Click(frame, names::kCmdSaveAs));
    SetFileCommandServices(program);
    ASSERT_EQ(dialogs.asked, 1);
    const char* title = GetMessageText(dialogs.last_request.title_text);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Save As");
  }

  // Options > Backup copies ticks and unticks; ticked, Save keeps the old file beside the new.
  QAction* backup_option = MenuEntry(frame, names::kCmdBackupCopies);
  ASSERT_NE(backup_option, nullptr);
  EXPECT_FALSE(backup_option->isChecked());
  ASSERT_TRUE(Click(frame, names::kCmdBackupCopies));
  WAIT_UNTIL(MenuEntry(frame, names::kCmdBackupCopies)->isChecked());
  std::string before;
  {
    std::ifstream in(circuit, std::ios::binary);
    before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  GetSheetRow(row)->flags |= kSheetModified;
  ASSERT_TRUE(Click(frame, names::kCmdSave));
  const std::string backup = (scratch_ / "work" / "plant.bak").string();
  ASSERT_TRUE(fs::is_regular_file(backup)) << "no backup beside the file";
  {
    std::ifstream in(backup, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, before) << "the backup is the file as it was before the save";
  }
  ASSERT_TRUE(Click(frame, names::kCmdBackupCopies));
  WAIT_UNTIL(!MenuEntry(frame, names::kCmdBackupCopies)->isChecked());

  // The exit question names the circuit it asks about; No ends the program unsaved.
  GetSheetRow(row)->flags |= kSheetModified;
  ASSERT_NE(GetSheetTitle(row), nullptr);
  const QString title = QString::fromLocal8Bit(GetSheetTitle(row));
  ASSERT_FALSE(title.isEmpty());
  user.actions.push_back([](CMessageBoxDlg& b) {
    QTest::mouseClick(b.button(kMessageBoxButtonIdBase + platform::kMbNo), Qt::LeftButton);
  });
  const size_t asked_before = user.seen.size();
  frame.close();
  ASSERT_EQ(user.seen.size(), asked_before + 1);
  const SeenBox& question = user.seen.back();
  EXPECT_TRUE(question.closed);
  EXPECT_TRUE(question.text.startsWith(title + ":\n\n")) << question.text.toStdString();
  EXPECT_TRUE(question.text.contains("Do you want to save the changes?"));
  frame.OnTimer();  // the next tick closes for good
  QCoreApplication::processEvents();
  EXPECT_TRUE(frame.ExitRequested());
  frame.close();
  app_->ExitInstance();
  SetMessageBoxHost(previous_host);
}

}  // namespace
