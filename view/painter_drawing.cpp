/*
 * Forwards the painter's calls to the symbol drawing routines, filling in what the calls leave
 * out, such as a zero angle or stroke width. Grid markers and grid lines instead build a whole
 * record with GridRecord and send it through DrawSymbolPrimitives, as Record does with its
 * caller's record. GetPainterDrawing returns whichever object is installed. SetPainterDrawing does
 * not take ownership, so an installed object must live until another replaces it.
 */
#include "view/painter_drawing.h"

#include <cstring>

#include "kb/draw_primitive.h"
#include "view/actuating_elements.h"
#include "view/component_state.h"
#include "view/gdi_cache.h"
#include "view/line_widths.h"
#include "view/primitive_drawer.h"
#include "view/symbol_drawing.h"

namespace {

// All three bytes are 192, a light grey, so the blue, green, red order of colour words makes no
// difference.
constexpr int kGridColour = 0xC0C0C0;

PainterDrawing g_default_drawing;
PainterDrawing* g_drawing = &g_default_drawing;

// The record is zeroed first, so each field not set here is 0 instead of an indeterminate value.
// Callers add only their geometry.
DrawPrimitive GridRecord(DrawPrimitiveType type, int row) {
  DrawPrimitive record;
  std::memset(&record, 0, sizeof record);
  record.type = type;
  record.object_index = -1;
  record.sheet_row = row;
  record.line_color = kGridColour;
  record.fill_color = 0xFFFFFF;
  record.status_color = kColourNone;
  record.fill_kind = kFillNone;
  record.pen_style = kPenStyleSolid;
  record.pen_width = 1;
  return record;
}

SymbolPoint At(platform::Point p) { return {p.x, p.y}; }

}  // namespace

PainterDrawing& GetPainterDrawing() { return *g_drawing; }
void SetPainterDrawing(PainterDrawing* drawing) {
  g_drawing = drawing ? drawing : &g_default_drawing;
}

void PainterDrawing::SelectLineWidth(KbObject* object) { view::SelectObjectLineWidth(object); }
void PainterDrawing::ClearLineWidth() { view::SelectObjectLineWidth(nullptr); }
void PainterDrawing::Record(DrawPrimitive& record) { DrawSymbolPrimitives(record); }

void PainterDrawing::Line(int row, int mark, platform::Point from, platform::Point to, int width,
                          int pen_style, ColourWord colour) {
  DrawSymbolLine({row, 0, mark, {0, 0}}, At(from), At(to), Stroke{colour, width, pen_style});
}

void PainterDrawing::PatternedLine(int row, int mark, platform::Point from, platform::Point to,
                                   int pen_style, ColourWord colour) {
  DrawPatternedLine(row, mark, At(from), At(to), Stroke{colour, 0, pen_style});
}

void PainterDrawing::Rect(int row, int mark, platform::Point origin, const platform::Rect& box,
                          ColourWord colour, int pen_style, ColourWord fill, int fill_kind) {
  DrawRotatedRect({row, 0, mark, At(origin)}, {box.left, box.top, box.right, box.bottom},
                  Stroke{colour, 0, pen_style}, FillStyle{fill, fill_kind});
}

void PainterDrawing::EllipseArc(int row, int angle, int mark, platform::Point centre, int rx,
                                int ry, ColourWord colour, int start, int end, int pen_style,
                                ColourWord fill) {
  // The centre goes in as the frame's origin, with a zero offset for the arc itself. Start and end
  // pass unchanged in 1/1024 degree: a quarter from 0 to 90 degrees is 0 to 92160.
  DrawSymbolEllipseArc({row, angle, mark, At(centre)}, {0, 0}, {rx, ry}, {start, end},
                       Stroke{colour, 0, pen_style}, fill);
}

void PainterDrawing::FilledDot(int row, int mark, platform::Point centre, int radius,
                               ColourWord fill, ColourWord outline) {
  // The routine takes the outline before the fill, the reverse of this method's parameters. Both
  // are plain ints, so a mix-up would compile without complaint.
  DrawFilledDot({row, 0, mark, {0, 0}}, At(centre), radius, outline, fill);
}

void PainterDrawing::PointText(int row, int mark, platform::Point at, const char* text, int size,
                               int alignment, ColourWord colour) {
  DrawPointText(row, mark, At(at), text, TextStyle{size, alignment}, colour);
}

void PainterDrawing::Label(int row, int angle, int mark, ColourWord colour, ColourWord background,
                           platform::Point origin, platform::Point offset, int alignment,
                           const char* text, int size, int frame) {
  // A frame of 1, 2 or -1 counts the same: anything but 0 asks for the frame.
  DrawSymbolLabel({row, angle, mark, At(origin)}, At(offset), text, TextStyle{size, alignment},
                  LabelStyle{colour, background, 0, frame != 0, 0});
}

void PainterDrawing::GridMarkers(int row, const int* points, int count, int marker_style) {
  DrawPrimitive record = GridRecord(DrawPrimitiveType::kMarkers, row);
  SetMarkerKind(record, marker_style);
  SetPointCount(record, count);
  // The record takes a pointer to non-const ints, hence the cast. The points are not copied here,
  // so the caller's array must stay valid through the draw call. The count is in pairs: 3 markers
  // need six ints.
  SetPoints(record, const_cast<int*>(points));
  DrawSymbolPrimitives(record);
}

void PainterDrawing::GridLine(int row, platform::Point from, platform::Point to) {
  DrawPrimitive record = GridRecord(DrawPrimitiveType::kLine, row);
  record.x1 = from.x;
  record.y1 = from.y;
  record.x2 = to.x;
  record.y2 = to.y;
  DrawSymbolPrimitives(record);
}

void PainterDrawing::Component(int row, KbObject* object, int x, int y) {
  DrawComponentState(row, object, x, y);
}

void PainterDrawing::PointMarker(int row, KbObject* object, int x, int y) {
  DrawPointMarker(row, object, x, y);
}
