// The View and Options entries that open the display, layers, grid and catalogue dialogs, the
// fit switch and the sheet keys of the display word, on the demo circuit in the real program:
// a user's clicks in the real dialogs, each checked by what it leaves in the sheet's words.
#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "app/shell/main_frame.h"
#include "app/program/sheet_view.h"
#include "commands/command_ids.h"
#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/state_display_dialogs.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_view_words.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

using program_window_test::MenuEntry;
using program_window_test::Trigger;

const std::string kOutput = KESTRANE_TEST_OUTPUT;
constexpr int kLayerOneShown = 2406;

class ViewDialogEntriesTest : public program_window_test::ProgramDialogTest {
 protected:
  // Runs the entry and plays the user of the dialog it opens: `clicks`, then OK.
  void RunDialog(CMainFrame& frame, int command, std::vector<int> clicks, const char* picture) {
    WhenDialogShows([clicks, picture](CTableDialog& dialog) {
      // On the box itself: a check box without a label takes clicks on its box only.
      for (int id : clicks) {
        QWidget* box = dialog.control(id);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      }
      EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/" + picture)));
      QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
    });
    // The display dialog has no menu entry: the frame hands its command on as for any other.
    if (command == names::kCmdDisplayFlags) {
      frame.OnMenuCommand(command);
    } else {
      ASSERT_TRUE(Trigger(MenuEntry(frame, command), command));
    }
    EXPECT_TRUE(shown_) << command;
  }
  SheetRow& Row() { return *GetSheetRow(row_); }
  int row_ = 0;
};

TEST_F(ViewDialogEntriesTest, EachDialogEntryChangesTheSheetsWords) {
  SheetView* sheet = StartOnDemo();
  ASSERT_NE(sheet, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  row_ = sheet->SheetNumber();

  // The P key cycles the pressure display of this window: selected, all, none.
  sheet->setFocus();
  Row().view_options[kViewValues] &= ~(kDisplayPressure.first_bit | kDisplayPressure.second_bit);
  for (DisplayState expected : {DisplayState::kSelected, DisplayState::kAll, DisplayState::kNone}) {
    QTest::keyClick(sheet, Qt::Key_P);
    EXPECT_EQ(GetDisplayState(Row().view_options[kViewValues], kDisplayPressure), expected);
  }

  // The display dialog: pressure for all, from the dialog's row of radio buttons.
  RunDialog(frame, names::kCmdDisplayFlags, {kStateRadioIds[2][2]}, "view_display_flags.png");
  EXPECT_EQ(GetDisplayState(Row().view_options[kViewValues], kDisplayPressure), DisplayState::kAll);

  // The layers dialog: layer 1 hidden.
  RunDialog(frame, names::kCmdLayers, {kLayerOneShown}, "view_layers.png");
  ASSERT_NE(Row().layers, nullptr);
  EXPECT_EQ(Row().layers->show_mask, 0xFE);
  EXPECT_FALSE(IsLayerShown(row_, 1));

  // The grid dialog keeps one spacing and one look.
  RunDialog(frame, names::kCmdGridSettings, {}, "view_grid.png");
  const SheetViewOptions& words = Row().view_options;
  EXPECT_EQ(words[kGridCoarse] + words[kGridMedium] + words[kGridFine], 1);
  EXPECT_EQ(words[kGridDots] + words[kGridCrosses] + words[kGridLines], 1);

  // The catalogue options open and close.
  RunDialog(frame, names::kCmdCatalogueOptions, {}, "view_catalogue_options.png");

  // The fit switch fits the window to its objects.
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdFitViewSwitch), names::kCmdFitViewSwitch));
  EXPECT_GT(program_window_test::ZoomOf(row_), 0.0);
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(kOutput + "/view_dialog_entries.png")));

  SetDialogRunner({});
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
