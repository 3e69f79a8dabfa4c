#include "core/show_message.h"

#include "platform/message_box.h"

namespace {

MessageBoxHost g_default_host;
MessageBoxHost* g_host = &g_default_host;

// Keeps the busy count raised for as long as the box is open, also when it throws.
class BusyWhileOpen {
 public:
  BusyWhileOpen() { g_host->RaiseBusy(); }
  ~BusyWhileOpen() { g_host->LowerBusy(); }
  BusyWhileOpen(const BusyWhileOpen&) = delete;
  BusyWhileOpen& operator=(const BusyWhileOpen&) = delete;
};

}  // namespace

MessageBoxHost* SetMessageBoxHost(MessageBoxHost* host) {
  MessageBoxHost* previous = g_host;
  g_host = host ? host : &g_default_host;
  return previous == &g_default_host ? nullptr : previous;
}

int ShowMessageBox(int sheet, const std::string& text, unsigned flags) {
  std::string shown = text;
  if (sheet > 0) {
    // Without a window there is no title to name, and a bare ":" would only puzzle.
    const std::string title = g_host->SheetTitle(sheet);
    if (!title.empty()) shown = title + ":||" + text;
  }
  BusyWhileOpen busy;
  return platform::ShowMessageBox(sheet, shown, flags);
}

int ShowMessage(const std::string& text, int sheet, unsigned flags) {
  return ShowMessageBox(sheet, text, flags);
}
