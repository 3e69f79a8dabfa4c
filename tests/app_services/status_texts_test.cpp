/*
 * Checks the stacks of status bar texts, one for each pane: a push shows a text, a null push pops
 * and shows what lies beneath, and a set replaces the top. The first test uses its own object with
 * a recording sink. The second goes through the shared object and installs its own text provider
 * and undo query, which it puts back at the end.
 */
#include "app/services/status_texts.h"

#include <gtest/gtest.h>

#include "core/message_texts.h"

namespace {

const char* Texts(long number) {
  switch (number) {
    case 44:
      return "Starting...";
    case 212:
      return "|Opening library";
    default:
      return nullptr;
  }
}

class RecordingBar final : public StatusBarSink {
 public:
  void ShowPaneText(int pane, const std::string& text) override {
    shown.push_back(std::to_string(pane) + ":" + text);
  }
  std::vector<std::string> shown;
};

bool g_suspended = false;
bool Suspended() { return g_suspended; }

TEST(StatusTextsTest, TextsArePushedAndPoppedPerPane) {
  StatusPaneTexts panes;
  RecordingBar bar;
  panes.SetSink(&bar);
  panes.Push(0, "a");
  panes.Push(1, "");
  panes.Push(0, "|b");
  panes.Set(0, "c");
  panes.Push(0, nullptr);
  panes.Push(0, nullptr);
  panes.Push(0, nullptr);  // one pop too many leaves the pane empty
  // "|b" reaches the bar as a tab and "b". After the set, the first pop shows "a", so "c" replaced
  // "b" and added no level.
  EXPECT_EQ(bar.shown, (std::vector<std::string>{"0:a", "1:", "0:\tb", "0:c", "0:a", "0:", "0:"}));
  // An empty string is a text and takes a level; only null pops.
  EXPECT_EQ(panes.Depth(1), 1);
  EXPECT_EQ(panes.Depth(0), 0);

  // Only the frame's eight panes hold texts: a far pane number allocates and shows nothing.
  for (int pane : {8, 1 << 30, -1}) {
    panes.Set(pane, "x");
    panes.Push(pane, "x");
    EXPECT_EQ(panes.Depth(pane), 0) << pane;
  }
  EXPECT_EQ(bar.shown.size(), 7u);
}

TEST(StatusTextsTest, ShowStatusTextPushesPopsAndKeepsQuietWhileUndoIsSuspended) {
  MessageTextProvider previous = SetMessageTextProvider(Texts);
  UndoSuspendedQuery previous_query = SetUndoSuspendedQuery(&Suspended);
  StatusPaneTexts& panes = GetStatusPaneTexts();
  // The shared stack may already hold texts, so the end is compared with this depth and not with
  // 0.
  const int depth = panes.Depth(0);
  EXPECT_EQ(ShowStatusText(44), 1);
  EXPECT_EQ(ShowStatusText(212), 1);
  EXPECT_EQ(panes.Top(0), "\tOpening library");
  g_suspended = true;
  EXPECT_EQ(ShowStatusText(-1), 0);
  EXPECT_EQ(panes.Top(0), "\tOpening library");
  g_suspended = false;
  EXPECT_EQ(ShowStatusText(-1), 1);
  EXPECT_EQ(panes.Top(0), "Starting...");
  EXPECT_EQ(ShowStatusText(0), 1);
  EXPECT_EQ(panes.Depth(0), depth);
  SetUndoSuspendedQuery(previous_query);
  SetMessageTextProvider(previous);
}

}  // namespace
