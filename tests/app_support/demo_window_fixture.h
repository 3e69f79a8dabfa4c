#pragma once
// The program started on a copy of the demo, its window maximised and painted, its message
// boxes answered by a script: where the tests of a new user's first circuit begin.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/program_window_fixture.h"

namespace program_window_test {

#ifdef KESTRANE_BUILD_ROOT
class DemoWindowTest : public ProgramWindowTest {
 protected:
  // The main window is given one size, so that what a test finds at a pixel does not hang on
  // the platform's first guess.
  ::testing::AssertionResult OpenDemo() {
    demo_ = CopyOfDemo("demo.ct");
    if (::testing::AssertionResult started = StartProgram({demo_}); !started) return started;
    frame_ = app_->MainFrame();
    frame_->resize(1100, 760);
    boxes_ = std::make_unique<platform::ScopedMessageBoxService>(&box_);
    row_ = FindSheetByName(demo_.c_str());
    view_ = row_ > 0 ? ShownView(*frame_, row_) : nullptr;
    if (view_ == nullptr) return ::testing::AssertionFailure() << "the demo is not shown";
    return ::testing::AssertionSuccess();
  }
  void TearDown() override {
    boxes_.reset();
    ProgramWindowTest::TearDown();
  }

  std::string demo_;
  CMainFrame* frame_ = nullptr;
  int row_ = 0;
  SheetView* view_ = nullptr;
  platform::testing::ScriptedMessageBox box_;
  std::unique_ptr<platform::ScopedMessageBoxService> boxes_;
};
#endif

}  // namespace program_window_test
