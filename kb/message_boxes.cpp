#include "kb/message_boxes.h"

#include "core/message_texts.h"
#include "kb/circuit_host.h"
#include "platform/message_box.h"

int ShowMessageById(int number, int owner_sheet, unsigned flags) {
  GetCircuitHost().SetHelpContext(0);
  const char* text = GetMessageText(number);
  if (text == nullptr) return kNoMessageShown;
  return platform::ShowMessageBox(owner_sheet, text, flags);
}
