#pragma once
// The texts of the status bar's panes. Each pane keeps a stack: callers push a text and pop it
// again in pairs (mode texts of the sheet view, start-up texts), and the bar shows the top.
// The bar itself belongs to the main frame, which installs itself as the sink.

#include <string>
#include <vector>

class StatusBarSink {
 public:
  virtual ~StatusBarSink() = default;
  // Shows `text` in pane `pane` and repaints the bar at once.
  virtual void ShowPaneText(int pane, const std::string& text) = 0;
};

class StatusPaneTexts {
 public:
  explicit StatusPaneTexts(StatusBarSink* sink = nullptr) : sink_(sink) {}
  void SetSink(StatusBarSink* sink) { sink_ = sink; }

  // Replaces the top text of `pane` (pushing when the stack is empty); a leading '|' becomes a
  // tab.
  void Set(int pane, const std::string& text);
  // A text: pushes a copy; null: pops the top. The bar shows the new top (empty when none).
  void Push(int pane, const char* text);
  std::string Top(int pane) const;
  int Depth(int pane) const;

 private:
  void Show(int pane);
  std::vector<std::vector<std::string>> stacks_;
  StatusBarSink* sink_;
};

// The program's one set of pane texts.
StatusPaneTexts& GetStatusPaneTexts();

// Whether undo recording is suspended (the sheets answer); while it is, status texts are not
// shown. The default answers no.
using UndoSuspendedQuery = bool (*)();
UndoSuspendedQuery SetUndoSuspendedQuery(UndoSuspendedQuery query);

// Message text `text_id` pushed onto pane 0, or for `text_id` <= 0 the top popped. Does nothing
// and answers 0 while undo recording is suspended; else 1.
int ShowStatusText(int text_id);
// Message text `text_id` into pane 0, replacing its top.
void ShowMessageInStatusBar(int text_id);
