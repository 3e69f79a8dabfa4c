#include "kb/message_boxes.h"

#include "core/message_texts.h"
#include "core/show_message.h"
#include "kb/circuit_host.h"

int ShowMessageById(int number, int owner_sheet, unsigned flags) {
  GetCircuitHost().SetHelpContext(0);
  const char* text = GetMessageText(number);
  if (text == nullptr) return kNoMessageShown;
  // The shell's box: a message about a sheet names it (the save question at exit asks for each
  // circuit in turn), and the frame stays busy while the box is open.
  return ::ShowMessageBox(owner_sheet, text, flags);
}
