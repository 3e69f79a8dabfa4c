#pragma once
// The program's message box as the shell calls it: over a sheet, the sheet's title comes first;
// while the box is open the main frame's busy count is raised so the timer does no work.

#include <string>

// What the box needs of the window layer; the default has no sheets and no frame.
class MessageBoxHost {
 public:
  virtual ~MessageBoxHost() = default;
  // The title of sheet `sheet`'s window, empty when there is none.
  virtual std::string SheetTitle(int sheet) {
    (void)sheet;
    return {};
  }
  virtual void RaiseBusy() {}
  virtual void LowerBusy() {}
};

// Installs `host` (nullptr: the default); returns the previous one (nullptr for the default).
MessageBoxHost* SetMessageBoxHost(MessageBoxHost* host);

// Shows `text` with `flags` (platform/message_box.h) and returns the answer. For sheet > 0 the
// text is preceded by the sheet's title and ":||" (nothing when the sheet has no title).
int ShowMessageBox(int sheet, const std::string& text, unsigned flags);

// The same with the first two arguments exchanged.
int ShowMessage(const std::string& text, int sheet, unsigned flags);
