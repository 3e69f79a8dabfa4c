// The window list over a scripted set of windows: lines in stacking order, the minimise
// button's text following the selection, activate, minimise and close by the selected line,
// and the preview drawn only with its box checked and a window selected.
#include "dialogs/window_list_dialog.h"

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/testing/fake_dialog_host.h"
#include "platform/testing/recording_canvas.h"

namespace {

// A window source that a test scripts by filling windows. Each action changes that vector as well
// as logging itself, so when the dialog lists its windows again it sees the effect of its own
// command.
class ScriptedWindows final : public WindowListSource {
 public:
  std::vector<ListedWindow> windows;
  bool can_activate = true;
  std::vector<std::string> calls;
  int previews = 0;

  std::vector<ListedWindow> Windows() override { return windows; }
  bool CanActivate() override { return can_activate; }
  void Activate(int index) override {
    calls.push_back("activate " + windows[index].title);
    // Moves the chosen window to the front and keeps the rest in order: index 2 of a, b, c gives
    // c, a, b. The title is logged first, because afterwards the index names another window.
    std::rotate(windows.begin(), windows.begin() + index, windows.begin() + index + 1);
  }
  void ToggleMinimised(int index) override {
    windows[index].minimised = !windows[index].minimised;
    calls.push_back("toggle " + windows[index].title);
  }
  void Close(int index) override {
    calls.push_back("close " + windows[index].title);
    windows.erase(windows.begin() + index);
  }
  // Reports success on every call, so a false from Paint() has to come from the dialog and not
  // from here.
  bool PaintPreview(int, platform::Canvas&, platform::Size) override {
    ++previews;
    return true;
  }
};

// windows_ must stay declared before dialog_: members are initialised in declaration order and
// dialog_ is built from it.
class WindowListDialogTest : public DialogFixture {
 protected:
  // Call it after the test has set its texts and windows, since the dialog fills its caption and
  // list while it opens.
  void Open() {
    host_.Load(dialog_.Template());
    dialog_.OnInitDialog(host_);
  }
  // The selection is set before the handler runs, because the handler has to find the new line
  // already in place.
  void Select(int line) {
    host_.SetComboSelection(kWindowListLines, line);
    dialog_.OnSelChange(host_, kWindowListLines);
  }
  bool Paint() {
    platform::testing::RecordingCanvas canvas;
    return dialog_.PaintFrame(kWindowListPreview, canvas, {130, 130});
  }

  ScriptedWindows windows_;
  CWindowListDlg dialog_{windows_};
  FakeDialogHost host_;
};

TEST_F(WindowListDialogTest, ListsInStackingOrderAndActivatesTheSelectedLine) {
  Resources()[258] = "Windows";
  Resources()[260] = "Minimize";
  Resources()[261] = "Restore";
  windows_.windows = {{"a.ct", false}, {"b.ct", true}, {"c.ct", false}};
  Open();
  EXPECT_EQ(host_.caption, "Windows");
  EXPECT_EQ(host_.controls[kWindowListLines].items,
            (std::vector<std::string>{"a.ct", "b.ct", "c.ct"}));
  EXPECT_EQ(host_.controls[kWindowListLines].selection, 0);
  EXPECT_TRUE(host_.controls[kWindowListPreviewCheck].checked);
  EXPECT_EQ(host_.controls[kWindowListMinimize].text, "Minimize");
  Select(1);  // the minimised one
  EXPECT_EQ(host_.controls[kWindowListMinimize].text, "Restore");
  dialog_.OnCommand(host_, kWindowListMinimize);
  EXPECT_EQ(windows_.calls.back(), "toggle b.ct");
  // Listed again: the first line selected, the button's text follows it.
  EXPECT_EQ(host_.controls[kWindowListLines].selection, 0);
  // The toggle restored b.ct without moving it, so the same line now offers to minimise.
  Select(1);
  EXPECT_EQ(host_.controls[kWindowListMinimize].text, "Minimize");

  Select(2);
  dialog_.OnCommand(host_, kWindowListActivate);
  EXPECT_EQ(windows_.calls.back(), "activate c.ct");
  EXPECT_EQ(host_.result, kDialogOk);
}

TEST_F(WindowListDialogTest, WithoutMenuOrLineNothingHappens) {
  windows_.windows = {{"a.ct", false}};
  windows_.can_activate = false;
  Open();
  dialog_.OnDoubleClick(host_, kWindowListLines);
  EXPECT_TRUE(windows_.calls.empty());
  EXPECT_EQ(host_.result, 0);

  // No windows: no line, every button does nothing, the preview stays blank.
  windows_.windows.clear();
  // Allowed again, so that only the lack of a selected line can stop the activation.
  windows_.can_activate = true;
  dialog_.FillWindowList(host_);
  for (int button : {kWindowListActivate, kWindowListMinimize, kWindowListClose})
    dialog_.OnCommand(host_, button);
  EXPECT_TRUE(windows_.calls.empty());
  EXPECT_EQ(host_.result, 0);
  EXPECT_FALSE(Paint());
}

TEST_F(WindowListDialogTest, ClosingTheLastWindowEndsTheDialog) {
  windows_.windows = {{"a.ct", false}, {"b.ct", false}};
  Open();
  dialog_.OnCommand(host_, kWindowListClose);
  EXPECT_EQ(host_.controls[kWindowListLines].items, std::vector<std::string>{"b.ct"});
  EXPECT_EQ(host_.result, 0);
  // No line is picked between the two closes: refilling the list has to select b.ct by itself. The
  // result turns to kDialogOk only once the list is empty.
  dialog_.OnCommand(host_, kWindowListClose);
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"close a.ct", "close b.ct"}));
  EXPECT_EQ(host_.result, kDialogOk);
}

TEST_F(WindowListDialogTest, ThePreviewFollowsItsCheckBox) {
  windows_.windows = {{"a.ct", false}};
  Open();
  EXPECT_TRUE(Paint());
  // Taken after the first paint, so the check box must account for exactly one more repaint.
  const int repaints = host_.repaints[kWindowListPreview];
  host_.SetCheck(kWindowListPreviewCheck, false);
  dialog_.OnCommand(host_, kWindowListPreviewCheck);
  EXPECT_EQ(host_.repaints[kWindowListPreview], repaints + 1);
  EXPECT_FALSE(Paint());
  // Only the first Paint() reached the source; with the box off the dialog did not ask it.
  EXPECT_EQ(windows_.previews, 1);
}

}  // namespace
