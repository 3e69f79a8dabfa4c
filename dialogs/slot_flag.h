#pragma once
// A flag slot as the property dialogs read it: set when it holds an INT or BOOLEAN other than
// 0 (files and older code store flags either way); anything else reads as clear.
#include "kb/kb_value.h"

inline bool SlotFlag(KbObject* object, const char* slot) {
  const kb::TypedWord w = kb::ReadSlotWord(object, slot);
  return (w.type == kKbInt || w.type == kKbBoolean) && w.word != 0;
}
