// The demo's component pictures, through the real program started in-process on a scratch base
// (which has no pictures of its own): a user selects a component with a click, its picture
// command becomes available when the component names a picture file, and the command opens
// the picture the start folder ships in a window titled by the component. Every component has
// one, the valve by the name its symbol file gives; asked again, the open window is raised
// and no second one opens.
#include <QImage>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/menus/command_states.h"
#include "app/program/program_command_states.h"
#include "app/program/sheet_view.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/object_pixels.h"
#include "tests/app_support/picture_windows.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/app_support/window_pixels.h"

namespace {

namespace fs = std::filesystem;

using ComponentPictureWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::ActiveSheet;
using program_window_test::Ink;
using program_window_test::PictureRow;
using program_window_test::PixelHitting;
using program_window_test::ShownView;
using program_window_test::SubWindows;
using program_window_test::Title;

TEST_F(ComponentPictureWindowTest, EachDemoComponentShowsItsPictureOnceRaisedAgain) {
  ASSERT_FALSE(fs::exists(scratch_ / "base" / "bmp16"));  // only the start folder has them
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);

  std::vector<KbObject*> components;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == row && Title(o))
      components.push_back(o);
  ASSERT_EQ(components.size(), 10u);

  ProgramCommandStates states;
  // The component's picture command as a user gives it: a click selects the component alone,
  // then the command.
  auto ask_picture = [&](KbObject* component) -> ::testing::AssertionResult {
    if (GetSheetTable().windows->ActivateSheetWindow(row) != 1 ||
        !QTest::qWaitFor([&] { return ActiveSheet() == row; }, kGuiWaitMilliseconds))
      return ::testing::AssertionFailure() << "the demo does not come to the front";
    DeselectAll(row, 1);
    const QPoint at = PixelHitting(view, row, component);
    if (at.x() < 0) return ::testing::AssertionFailure() << "no pixel hits it";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (!QTest::qWaitFor([&] { return component->mark == 1; }, kGuiWaitMilliseconds))
      return ::testing::AssertionFailure() << "the click did not select it";
    // Enabled while the selection names one picture file; the valve's is derived instead.
    const bool named = kb::SlotText(component, circuit_slots::Sym(names::kSymPictureFile));
    if (CountSelection(states.Facts(row).objects, false).picture != named)
      return ::testing::AssertionFailure() << "the command's state is not " << named;
    frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdComponentPicture);
    return ::testing::AssertionSuccess();
  };

  int derived = 0;
  for (KbObject* component : components) {
    const std::string title = Title(component);
    SCOPED_TRACE(title);
    derived += kb::SlotText(component, circuit_slots::Sym(names::kSymPictureFile)) == nullptr;
    const int windows = SubWindows(*app_);
    ASSERT_TRUE(ask_picture(component));
    WAIT_UNTIL(PictureRow(title) > 0);
    WAIT_EQ(ActiveSheet(), PictureRow(title));
    EXPECT_EQ(SubWindows(*app_), windows + 1);
    // The window shows the picture: the symbol's lines are on it.
    SheetView* shown = ShownView(frame, PictureRow(title));
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(Ink(shown->grab().toImage()), 0);
  }
  EXPECT_EQ(derived, 1);

  // Asked again: the open window comes to the front, none opens.
  KbObject* valve = nullptr;
  for (KbObject* component : components)
    if (std::string(Title(component)) == "Solenoid valve") valve = component;
  ASSERT_NE(valve, nullptr);
  const int windows = SubWindows(*app_);
  ASSERT_TRUE(ask_picture(valve));
  WAIT_EQ(ActiveSheet(), PictureRow("Solenoid valve"));
  EXPECT_EQ(SubWindows(*app_), windows);
  EXPECT_TRUE(box.asked().empty()) << box.asked().front().text;
  QTest::qWait(0);
  EXPECT_TRUE(frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/component_pictures.png"));
}

}  // namespace
