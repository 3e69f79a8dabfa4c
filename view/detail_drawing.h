#pragma once
// The drawing calls of the component details (state diagrams, ports and their labels) in one
// place: the default hands each to the symbol drawing routines; tests put a recorder in its
// place to read exactly what was asked.
#include <array>

#include "platform/canvas.h"

namespace view {

class DetailDrawing {
 public:
  virtual ~DetailDrawing() = default;
  // A line already on the sheet (not turned) in a pen style and colour.
  virtual void SheetLine(int row, int mark, platform::Point from, platform::Point to, int pen_style,
                         int colour);
  // A label at a point of the sheet, unturned, without a frame, fitted into `width` units
  // (0: no limit). Labels carry the mark of the object they belong to, as its lines do.
  virtual void SheetLabel(int row, int mark, platform::Point at, const char* text, int size,
                          int alignment, int colour, int background, int width);

  // Pieces given relative to `origin` and turned by `angle` degrees about it, as a symbol's.
  // The port circle is drawn unmarked.
  virtual void PortCircle(int row, int angle, platform::Point origin, platform::Point centre,
                          int radius);
  virtual void TurnedLine(int row, int angle, int mark, platform::Point origin,
                          platform::Point from, platform::Point to, int colour);
  // A filled triangle.
  virtual void TurnedTriangle(int row, int angle, int mark, platform::Point origin,
                              const std::array<platform::Point, 3>& corners, int colour);
  // A label at `offset` from `origin`, turned with `angle`, its text turned `extra_angle`
  // further; size -1 is the sheet's label size.
  virtual void TurnedLabel(int row, int angle, int mark, platform::Point origin,
                           platform::Point offset, const char* text, int alignment, int background,
                           bool framed, int extra_angle);
};

DetailDrawing& GetDetailDrawing();
// Installs a drawing (tests); null puts the default back.
void SetDetailDrawing(DetailDrawing* drawing);

}  // namespace view
