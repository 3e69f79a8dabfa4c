// A project made of the open demo, its workspace saved and the project closed, is reopened from
// Project > Open in the real program: the demo comes back in its window and the project menu
// lists it, and the member entry opens it again once its window is closed. A damaged project
// file is named in the file error and leaves the open project and its window as they were.
// A project of two circuits closed without its workspace and opened again by File > Open,
// Project > Open or the recent files lists both members under its member heading, which the
// mouse opens, and each member entry opens its circuit; a damaged project opened from File >
// Open stays out of the recent files.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QImage>
#include <QMdiSubWindow>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_window.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "app/program/sheet_view.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_end_to_end/menu_walk.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;

using program_window_test::Click;
using program_window_test::MenuEntry;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;

const std::string kOutput = KESTRANE_TEST_OUTPUT;

// The titles of the windows the user sees.
std::vector<std::string> Titles(CMainFrame& frame) {
  std::vector<std::string> titles;
  for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
    titles.push_back(child->windowTitle().toStdString());
  return titles;
}

bool ShowsDemo(CMainFrame& frame) {
  const std::vector<std::string> titles = Titles(frame);
  return titles.size() == 1 && titles[0].find("demo.ct") != std::string::npos;
}

class ProjectReopenWindowTest : public program_window_test::ProgramDialogTest {};

TEST_F(ProjectReopenWindowTest, ClosedProjectReopensWithItsMemberAndDamagedFileChangesNothing) {
  fs::current_path(scratch_ / "work");
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const std::string base = (scratch_ / "work" / "plant").string();

  // Project > New of the open demo (the description dialog left with OK), its workspace kept.
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* ok = qobject_cast<QAbstractButton*>(dialog.control(kIdOk));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  dialogs.names = {base};
  ASSERT_TRUE(Click(frame, names::kCmdNewProject));
  WAIT_UNTIL(shown_ && QApplication::activeModalWidget() == nullptr);
  ASSERT_TRUE(fs::exists(base + ".prj"));
  ASSERT_TRUE(Click(frame, names::kCmdSaveWorkspace));

  // Project > Close: the program's own (empty) workspace replaces the project's windows.
  ASSERT_TRUE(Click(frame, names::kCmdCloseProject));
  WAIT_EQ(SubWindows(*app_), 0);
  EXPECT_EQ(MenuEntry(frame, names::kCmdProjectMemberFirst), nullptr);

  // Project > Open asks with its own title and the project files offered first.
  dialogs.names = {base + ".prj"};
  ASSERT_TRUE(Click(frame, names::kCmdOpenProject));
  EXPECT_FALSE(dialogs.last_request.save);
  EXPECT_EQ(dialogs.last_request.title_text, 426);
  EXPECT_EQ(dialogs.last_request.filter, "*.prj");
  ASSERT_EQ(dialogs.last_request.filters.size(), 2u);
  EXPECT_EQ(dialogs.last_request.filters[0].text, 422);
  EXPECT_EQ(dialogs.last_request.filters[0].pattern, "*.prj");
  EXPECT_EQ(dialogs.last_request.filters[1].text, 390);
  WAIT_UNTIL(ShowsDemo(frame));
  ASSERT_NE(GetProjectRecord(), nullptr);
  EXPECT_EQ(GetProjectRecord()->base_name, base);
  QAction* member = MenuEntry(frame, names::kCmdProjectMemberFirst);
  ASSERT_NE(member, nullptr);
  EXPECT_TRUE(member->isEnabled());
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(kOutput + "/project_reopened.png")));
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;

  // The member's entry opens the demo again once its window is closed.
  ASSERT_TRUE(Click(frame, names::kCmdCloseWindow));
  WAIT_EQ(SubWindows(*app_), 0);
  ASSERT_TRUE(program_window_test::Trigger(MenuEntry(frame, names::kCmdProjectMemberFirst),
                                           names::kCmdProjectMemberFirst));
  WAIT_UNTIL(ShowsDemo(frame));

  // A damaged project file: named in the file error; the project and its window stay.
  const std::string damaged = (scratch_ / "work" / "broken.prj").string();
  const std::string garbage("\x1f\x8b\x08\0\"other.ct\"\n\xff\xfe", 16);
  std::ofstream(damaged, std::ios::binary) << garbage;
  const std::string project_bytes = program_window_test::FileBytes(base + ".prj");
  dialogs.names = {damaged};
  ASSERT_TRUE(Click(frame, names::kCmdOpenProject));
  WAIT_EQ(box.asked().size(), 1u);
  EXPECT_NE(box.asked()[0].text.find(damaged), std::string::npos) << box.asked()[0].text;
  EXPECT_TRUE(ShowsDemo(frame));
  EXPECT_EQ(GetProjectRecord()->base_name, base);
  EXPECT_NE(MenuEntry(frame, names::kCmdProjectMemberFirst), nullptr);
  EXPECT_EQ(program_window_test::FileBytes(damaged), garbage);
  EXPECT_EQ(program_window_test::FileBytes(base + ".prj"), project_bytes);
  SetFileCommandServices(program);
}

// A damaged project named on the command line: the file error names it, no window opens and no
// project is taken up, and the file stays as it was.
TEST_F(ProjectReopenWindowTest, DamagedProjectOnTheCommandLineIsNamedAndOpensNothing) {
  fs::current_path(scratch_ / "work");
  const std::string damaged = (scratch_ / "work" / "broken.prj").string();
  const std::string garbage("[DESCRIPTION\n\"a\"\n\x01\x02", 19);
  std::ofstream(damaged, std::ios::binary) << garbage;
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  kernel_ = MakeProgramKernel();
  app_ = std::make_unique<CKestraneApp>(services_, *kernel_);
  ASSERT_TRUE(app_->InitInstance({damaged}, std::string(KESTRANE_BUILD_ROOT) + "/bin/kestrane"));
  WAIT_EQ(box.asked().size(), 1u);
  EXPECT_NE(box.asked()[0].text.find(damaged), std::string::npos) << box.asked()[0].text;
  EXPECT_EQ(SubWindows(*app_), 0);
  EXPECT_TRUE(GetProjectRecord() == nullptr || GetProjectRecord()->base_name.empty());
  EXPECT_EQ(program_window_test::FileBytes(damaged), garbage);
  CMainFrame& frame = *app_->MainFrame();
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

// How the user opens the project again.
enum class Reopen { kFileOpen, kProjectOpen, kRecentFile };

void PrintTo(Reopen way, std::ostream* out) {
  *out << (way == Reopen::kFileOpen      ? "FileOpen"
           : way == Reopen::kProjectOpen ? "ProjectOpen"
                                         : "RecentFile");
}

// Pixels of a window's picture that are not the paper's white: what the circuit drew.
int InkOf(QWidget* view) {
  const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != qRgb(255, 255, 255);
  return ink;
}

// Every file under `folder` that holds `text`.
std::vector<std::string> FilesHolding(const fs::path& folder, const std::string& text) {
  std::vector<std::string> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file() &&
        program_window_test::FileBytes(it->path().string()).find(text) != std::string::npos)
      found.push_back(it->path().string());
  return found;
}

class ProjectMembersReached : public ProjectReopenWindowTest,
                              public ::testing::WithParamInterface<Reopen> {};

TEST_P(ProjectMembersReached, BothMembersOpenFromTheProjectMenu) {
  fs::current_path(scratch_ / "work");
  const std::string one = CopyOfDemo("one.ct"), two = CopyOfDemo("two.ct");
  ASSERT_TRUE(StartProgram({one, two}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1000, 720);
  InstallQtDialogRunner([&frame]() -> QWidget* { return &frame; });
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const std::string base = (scratch_ / "work" / "plant").string();
  const std::string project = base + ".prj";

  // Project > New of the two open circuits (the description left with OK), then Project > Close.
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* ok = qobject_cast<QAbstractButton*>(dialog.control(kIdOk));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  dialogs.names = {base};
  ASSERT_TRUE(Click(frame, names::kCmdNewProject));
  WAIT_UNTIL(shown_ && QApplication::activeModalWidget() == nullptr);
  const std::string written = program_window_test::FileBytes(project);
  EXPECT_NE(written.find("one.ct"), std::string::npos) << written;
  EXPECT_NE(written.find("two.ct"), std::string::npos) << written;
  ASSERT_TRUE(menu_walk::ChooseFromMenus(frame, names::kCmdCloseProject));
  WAIT_EQ(SubWindows(*app_), 0);

  // The project opened again the user's way.
  const Reopen way = GetParam();
  if (way == Reopen::kRecentFile) {
    dialogs.names = {project};
    ASSERT_TRUE(menu_walk::ChooseFromMenus(frame, names::kCmdOpenFile));
    WAIT_UNTIL(GetProjectRecord() != nullptr && GetProjectRecord()->base_name == base);
    ASSERT_TRUE(menu_walk::ChooseFromMenus(frame, names::kCmdCloseProject));
    WAIT_UNTIL(GetProjectRecord() == nullptr || GetProjectRecord()->base_name.empty());
    QAction* recent = nullptr;
    ASSERT_NE(menu_walk::OpenMenusTo(frame, names::kCmdRecentFileFirst, &recent), nullptr);
    EXPECT_NE(recent->text().toStdString().find("plant.prj"), std::string::npos)
        << recent->text().toStdString();
    menu_walk::CloseMenus();
    ASSERT_TRUE(menu_walk::ChooseFromMenus(frame, names::kCmdRecentFileFirst));
  } else {
    dialogs.names = {project};
    ASSERT_TRUE(menu_walk::ChooseFromMenus(
        frame, way == Reopen::kFileOpen ? names::kCmdOpenFile : names::kCmdOpenProject));
  }
  WAIT_UNTIL(GetProjectRecord() != nullptr && GetProjectRecord()->base_name == base);
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;

  // Each member is reached through the member heading with the mouse and opens its circuit,
  // also while the other one is open.
  const std::vector<std::string> files = {one, two};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(files[static_cast<std::size_t>(i)]);
    QAction* entry = nullptr;
    ASSERT_NE(menu_walk::OpenMenusTo(frame, names::kCmdProjectMemberFirst + i, &entry), nullptr)
        << "the member heading does not open";
    EXPECT_NE(entry->text().toStdString().find(i == 0 ? "one.ct" : "two.ct"), std::string::npos)
        << entry->text().toStdString();
    menu_walk::CloseMenus();
    ASSERT_TRUE(menu_walk::ChooseFromMenus(frame, names::kCmdProjectMemberFirst + i));
    WAIT_EQ(SubWindows(*app_), i + 1);
    const int row = FindSheetByName(files[static_cast<std::size_t>(i)].c_str());
    ASSERT_GT(row, 0);
    SheetView* view = program_window_test::ShownView(frame, row);
    ASSERT_NE(view, nullptr);
    WAIT_UNTIL(InkOf(view->viewport()) > 2000);
  }
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(kOutput + "/project_members.png")));
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;
  SetFileCommandServices(program);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProjectMembersReached,
                         ::testing::Values(Reopen::kFileOpen, Reopen::kProjectOpen,
                                           Reopen::kRecentFile),
                         [](const ::testing::TestParamInfo<Reopen>& info) {
                           std::ostringstream name;
                           PrintTo(info.param, &name);
                           return name.str();
                         });

// A damaged project chosen in File > Open: the file error names it, and neither the recent
// files of the menu nor any file the program keeps offers it again.
TEST_F(ProjectReopenWindowTest, DamagedProjectFromFileOpenStaysOutOfTheRecentFiles) {
  fs::current_path(scratch_ / "work");
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const std::string damaged = (scratch_ / "work" / "broken.prj").string();
  const std::string garbage("\x1f\x8b\x08\0\"other.ct\"\n\xff\xfe", 16);
  std::ofstream(damaged, std::ios::binary) << garbage;

  dialogs.names = {damaged};
  ASSERT_TRUE(menu_walk::ChooseFromMenus(frame, names::kCmdOpenFile));
  WAIT_EQ(box.asked().size(), 1u);
  EXPECT_NE(box.asked()[0].text.find(damaged), std::string::npos) << box.asked()[0].text;
  EXPECT_TRUE(ShowsDemo(frame));
  EXPECT_EQ(program_window_test::FileBytes(damaged), garbage);
  for (int i = 0; i < 8; ++i) {
    if (QAction* recent = MenuEntry(frame, names::kCmdRecentFileFirst + i)) {
      EXPECT_EQ(recent->text().toStdString().find("broken.prj"), std::string::npos)
          << recent->text().toStdString();
    }
  }
  // The settings are written as they stand when the program ends.
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
  EXPECT_EQ(FilesHolding(scratch_ / "base", "broken.prj"), std::vector<std::string>{});
  EXPECT_EQ(FilesHolding(scratch_ / "config", "broken.prj"), std::vector<std::string>{});
  SetFileCommandServices(program);
}

}  // namespace
