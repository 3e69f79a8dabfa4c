#pragma once
// The drawing calls of the sheet painter and the component frame, in one place: the default
// hands each to the symbol drawing routines and the primitive drawer; tests put a recorder in
// its place to read exactly what a paint asked for.
#include "platform/canvas.h"

struct DrawPrimitive;
struct KbObject;

// A stroke or fill colour word (0x00BBGGRR, or one of the special words of records).
using ColourWord = int;

class PainterDrawing {
 public:
  virtual ~PainterDrawing() = default;

  virtual void SelectLineWidth(KbObject* object);
  virtual void ClearLineWidth();
  // A drawing record as it is.
  virtual void Record(DrawPrimitive& record);
  // A plain line (pen style 2 solid, 3 dash ...) of the given width.
  virtual void Line(int row, int mark, platform::Point from, platform::Point to, int width,
                    int pen_style, ColourWord colour);
  // A line drawn in patterned pieces when its style asks for it.
  virtual void PatternedLine(int row, int mark, platform::Point from, platform::Point to,
                             int pen_style, ColourWord colour);
  // A rectangle given relative to `origin`, not turned.
  virtual void Rect(int row, int mark, platform::Point origin, const platform::Rect& box,
                    ColourWord colour, int pen_style, ColourWord fill, int fill_kind);
  // An ellipse arc about `centre` with radii (rx, ry); start and end in 1/1024 degree.
  virtual void EllipseArc(int row, int angle, int mark, platform::Point centre, int rx, int ry,
                          ColourWord colour, int start, int end, int pen_style, ColourWord fill);
  virtual void FilledDot(int row, int mark, platform::Point centre, int radius, ColourWord fill,
                         ColourWord outline);
  virtual void PointText(int row, int mark, platform::Point at, const char* text, int size,
                         int alignment, ColourWord colour);
  // A label turned with the symbol's angle about `origin`; frame non-zero draws its frame. It
  // carries the mark of the object it names, so that a copy of the selection takes it along.
  virtual void Label(int row, int angle, int mark, ColourWord colour, ColourWord background,
                     platform::Point origin, platform::Point offset, int alignment,
                     const char* text, int size, int frame);
  // One column of grid dots (style 0) or crosses (2); points as x, y pairs.
  virtual void GridMarkers(int row, const int* points, int count, int marker_style);
  virtual void GridLine(int row, platform::Point from, platform::Point to);

  // The component frame and the point marker of a T-junction.
  virtual void Component(int row, KbObject* object, int x, int y);
  virtual void PointMarker(int row, KbObject* object, int x, int y);
};

PainterDrawing& GetPainterDrawing();
// Installs a drawing (tests); null puts the default back.
void SetPainterDrawing(PainterDrawing* drawing);
