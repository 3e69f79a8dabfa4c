#pragma once
// Where one port of a component is drawn: its component and number, the symbol's turn and
// centre on the sheet, the port's point relative to that centre before the turn, and the side
// offsets that put its values away from the symbol.
#include "platform/canvas.h"

struct KbObject;

namespace view {

struct PortPlace {
  int sheet = 0;
  KbObject* component = nullptr;
  KbObject* port = nullptr;
  int number = 0;
  int mark = 0;
  int angle = 0;
  platform::Point centre;
  int rx = 0, ry = 0;
  int sx = 0, sy = 0;
};

}  // namespace view
