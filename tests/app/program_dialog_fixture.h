#pragma once
// The in-process program with a test playing the user of the dialog a double-click opens.
#include <QApplication>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "dialogs/dialog_runner.h"
#include "dialogs/qt/dialog_window.h"
#include "tests/app_support/gtest_wait.h"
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

  bool shown_ = false;
};

}  // namespace program_window_test
