/*
 * Keeps a stack of texts for each status bar pane and sends the top one to the installed sink
 * after a change. ShowStatusText pushes or pops on pane 0, ShowMessageInStatusBar overwrites its
 * top, and both work on one shared StatusPaneTexts. Without a sink the stacks still change, but
 * nothing is shown.
 */
#include "app/services/status_texts.h"

#include "core/message_texts.h"

namespace {

std::string WithTab(const std::string& text) {
  if (!text.empty() && text[0] == '|') return '\t' + text.substr(1);
  return text;
}

UndoSuspendedQuery g_undo_suspended = nullptr;
constexpr int kMainPane = 0;
// The frame keeps eight panes; a text for any other is ignored (and allocates nothing).
constexpr int kPaneSlots = 8;

}  // namespace

void StatusPaneTexts::Set(int pane, const std::string& text) {
  if (pane < 0 || pane >= kPaneSlots) return;
  // The outer vector grows only as far as the highest pane used: a first text for pane 3 makes
  // four stacks, the lower ones empty.
  if (static_cast<int>(stacks_.size()) <= pane) stacks_.resize(pane + 1);
  if (stacks_[pane].empty())
    stacks_[pane].push_back(WithTab(text));
  else
    stacks_[pane].back() = WithTab(text);
  Show(pane);
}

void StatusPaneTexts::Push(int pane, const char* text) {
  if (pane < 0 || pane >= kPaneSlots) return;
  if (static_cast<int>(stacks_.size()) <= pane) stacks_.resize(pane + 1);
  if (text)
    stacks_[pane].push_back(WithTab(text));
  else if (!stacks_[pane].empty())
    stacks_[pane].pop_back();
  Show(pane);
}

std::string StatusPaneTexts::Top(int pane) const {
  if (pane < 0 || pane >= static_cast<int>(stacks_.size()) || stacks_[pane].empty()) return {};
  return stacks_[pane].back();
}

int StatusPaneTexts::Depth(int pane) const {
  if (pane < 0 || pane >= static_cast<int>(stacks_.size())) return 0;
  return static_cast<int>(stacks_[pane].size());
}

void StatusPaneTexts::Show(int pane) {
  if (sink_) sink_->ShowPaneText(pane, Top(pane));
}

StatusPaneTexts& GetStatusPaneTexts() {
  static StatusPaneTexts texts;
  return texts;
}

UndoSuspendedQuery SetUndoSuspendedQuery(UndoSuspendedQuery query) {
  UndoSuspendedQuery previous = g_undo_suspended;
  g_undo_suspended = query;
  return previous;
}

int ShowStatusText(int text_id) {
  // Pops are held back as well as pushes, so 0 tells the caller that the stack is unchanged.
  if (g_undo_suspended && g_undo_suspended()) return 0;
  if (text_id <= 0) {
    GetStatusPaneTexts().Push(kMainPane, nullptr);
  } else {
    // A null text is pushed as an empty one: handed on as null it would pop instead, and the
    // caller's later pop would take another text.
    const char* text = GetMessageText(text_id);
    GetStatusPaneTexts().Push(kMainPane, text ? text : "");
  }
  return 1;
}

void ShowMessageInStatusBar(int text_id) {
  const char* text = GetMessageText(text_id);
  GetStatusPaneTexts().Set(kMainPane, text ? text : "");
}
