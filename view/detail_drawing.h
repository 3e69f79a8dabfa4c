#pragma once
// The drawing calls of the component details (state diagrams, ports and their labels) in one
// place: the default hands each to the symbol drawing routines; tests put a recorder in its
// place to read exactly what was asked.
#include "platform/canvas.h"

namespace view {

class DetailDrawing {
 public:
  virtual ~DetailDrawing() = default;
  // A line already on the sheet (not turned) in a pen style and colour.
  virtual void SheetLine(int row, int mark, platform::Point from, platform::Point to, int pen_style,
                         int colour);
  // A label at a point of the sheet, unturned, without a frame, fitted into `width` units
  // (0: no limit). Labels are drawn unmarked.
  virtual void SheetLabel(int row, platform::Point at, const char* text, int size, int alignment,
                          int colour, int background, int width);
};

DetailDrawing& GetDetailDrawing();
// Installs a drawing (tests); null puts the default back.
void SetDetailDrawing(DetailDrawing* drawing);

}  // namespace view
