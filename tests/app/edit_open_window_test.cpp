// Two Edit and Options entries that once took the click and did nothing, in the real program
// on the demo circuit as a user meets them: Edit > Open on the selected relay opens the relay's
// dialog; Options > Protect texts on deselects the texts and keeps them from being selected,
// off lets them be selected again.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/program/sheet_view.h"
#include "commands/command_ids.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_window.h"
#include "kb/kb_command.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

using program_window_test::Click;
using program_window_test::MenuEntry;
using program_window_test::Trigger;

const std::string kOutput = KESTRANE_TEST_OUTPUT;
constexpr int kUnit = 1024;  // drawing units per grid unit
constexpr int kRelayLabelEdit = 2394;

class EditOpenWindowTest : public program_window_test::ProgramDialogTest {
 protected:
  // A press on the free sheet deselects everything; a press on `object` selects it.
  static void Press(SheetView* sheet, QPoint at) {
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
};

// One start-up per process: the store and the libraries' tables are the program's own.
TEST_F(EditOpenWindowTest, OpenShowsTheSelectedRelaysDialogAndProtectTextsKeepsTextsUnselected) {
  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  CMainFrame& frame = *app_->MainFrame();
  InstallQtDialogRunner([&frame]() -> QWidget* { return &frame; });
  auto* sheet = qobject_cast<SheetView*>(frame.MdiArea()->subWindowList()[0]->widget());
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->Painted(); }, 10000));
  const int row = sheet->SheetNumber();

  // Edit > Open on the selected relay: the relay's own dialog, over the main window.
  KbObject* relay =
      FindOnSheet(row, [](KbObject* o) { return IsInstanceOf(o, "Relaismagnet") != 0; });
  ASSERT_NE(relay, nullptr);
  Press(sheet, MiddleOf(sheet, relay));
  ASSERT_EQ(relay->mark, 1);
  bool relay_dialog = false;
  WhenDialogShows([&relay_dialog](CTableDialog& dialog) {
    relay_dialog = dialog.control(kRelayLabelEdit) != nullptr;
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/edit_open_relay.png")));
    QTest::mouseClick(dialog.control(kIdCancel), Qt::LeftButton);
  });
  ASSERT_TRUE(Click(frame, names::kCmdOpenSelected));
  EXPECT_TRUE(shown_);
  EXPECT_TRUE(relay_dialog);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(relay->mark, 1);

  // A text on the free part of the sheet, right of the relay.
  ASSERT_EQ(ExecuteKbCommand("OCI(protected_text [TEXT])"), 1);
  KbObject* text = nullptr;
  for (int i = 2; i < ObjectTableCount() && text == nullptr; ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->name && std::string(o->name) == "protected_text")
      text = o;
  ASSERT_NE(text, nullptr);
  text->sheet_row = static_cast<std::uint8_t>(row);
  const int left = relay->box[2] + 4 * kUnit, top = relay->box[1];
  text->box[0] = left, text->box[1] = top, text->box[2] = left + 12 * kUnit;
  text->box[3] = top + 4 * kUnit;
  ASSERT_TRUE(IsTextObject(text));
  ASSERT_TRUE(sheet->viewport()->rect().contains(MiddleOf(sheet, text)));

  ASSERT_TRUE(Click(frame, names::kCmdSelectAll));
  ASSERT_EQ(text->mark, 1);

  // On: the selected text is deselected and the entry is checked; neither Select All nor a
  // press selects it again.
  QAction* protect = MenuEntry(frame, names::kCmdProtectTexts);
  ASSERT_TRUE(Trigger(protect, names::kCmdProtectTexts));
  EXPECT_EQ(text->mark, 0);
  EXPECT_EQ(relay->mark, 1);
  EXPECT_TRUE(protect->isChecked());
  ASSERT_TRUE(Click(frame, names::kCmdSelectAll));
  EXPECT_EQ(text->mark, 0);
  EXPECT_EQ(relay->mark, 1);
  Press(sheet, MiddleOf(sheet, text));
  EXPECT_EQ(text->mark, 0);
  EXPECT_TRUE(sheet->grab().save(QString::fromStdString(kOutput + "/protect_texts_on.png")));

  // Off: the entry is unchecked and a press selects the text.
  ASSERT_TRUE(Trigger(protect, names::kCmdProtectTexts));
  EXPECT_FALSE(protect->isChecked());
  Press(sheet, MiddleOf(sheet, text));
  EXPECT_EQ(text->mark, 1);

  SetDialogRunner({});
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
