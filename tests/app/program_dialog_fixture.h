#pragma once
// The in-process program with a test playing the user of the dialog a double-click opens.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/qt/dialog_window.h"
#include "tests/app_support/gtest_wait.h"
#include "kb/objects.h"
#include "tests/app_support/program_window_fixture.h"

namespace program_window_test {

class ProgramDialogTest : public ProgramWindowTest {
 protected:
  void TearDown() override {
    SetDialogRunner({});
    ProgramWindowTest::TearDown();
  }

  // Plays the user of the dialog that the next double-click opens: waits for it to show,
  // then runs `answer` on it (which ends it).
  void WhenDialogShows(std::function<void(CTableDialog&)> answer) {
    shown_ = false;
    QTimer::singleShot(0, [this, answer] {
      WAIT_UNTIL(QApplication::activeModalWidget() != nullptr);
      auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      shown_ = true;
      answer(*dialog);
    });
  }

  // The first object of sheet row `row` for which `is` holds.
  static KbObject* FindOnSheet(int row, const std::function<bool(KbObject*)>& is) {
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == row && is(o)) return o;
    }
    return nullptr;
  }

  // The point of the view over the middle of `object`.
  static QPoint MiddleOf(SheetView* sheet, const KbObject* object) {
    const int units = std::max(1, sheet->UnitsPerPixel());
    return QPoint((object->box[0] + object->box[2]) / 2 / units - sheet->ScrollX(),
                  (object->box[1] + object->box[3]) / 2 / units - sheet->ScrollY());
  }

  bool shown_ = false;
};

}  // namespace program_window_test
