#include "view/painter_drawing.h"

#include <cstring>

#include "kb/draw_primitive.h"
#include "view/component_state.h"
#include "view/gdi_cache.h"
#include "view/line_widths.h"
#include "view/primitive_drawer.h"
#include "view/primitive_drawer_fields.h"
#include "view/actuating_elements.h"
#include "view/symbol_drawing.h"

namespace {

constexpr int kGridColour = 0xC0C0C0;

PainterDrawing g_default_drawing;
PainterDrawing* g_drawing = &g_default_drawing;

DrawPrimitive GridRecord(int type, int row) {
  DrawPrimitive record;
  std::memset(&record, 0, sizeof record);
  record.type = type;
  record.object_index = -1;
  record.sheet_row = row;
  record.line_color = kGridColour;
  record.fill_color = 0xFFFFFF;
  record.status_color = kColourNone;
  record.fill_kind = kFillNone;
  drawer_fields::SetPenStyle(record, kPenStyleSolid);
  drawer_fields::SetSizeWord(record, 1);
  return record;
}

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
  DrawSymbolLine(row, 0, colour, width, mark, 0, 0, from.x, from.y, to.x, to.y, pen_style);
}

void PainterDrawing::PatternedLine(int row, int mark, platform::Point from, platform::Point to,
                                   int pen_style, ColourWord colour) {
  DrawPatternedLine(row, mark, from.x, from.y, to.x, to.y, pen_style, colour);
}

void PainterDrawing::Rect(int row, int mark, platform::Point origin, const platform::Rect& box,
                          ColourWord colour, int pen_style, ColourWord fill, int fill_kind) {
  DrawRotatedRect(row, 0, mark, origin.x, origin.y, box.left, box.top, box.right, box.bottom,
                  colour, pen_style, fill, fill_kind);
}

void PainterDrawing::EllipseArc(int row, int angle, int mark, platform::Point centre, int rx,
                                int ry, ColourWord colour, int start, int end, int pen_style,
                                ColourWord fill) {
  DrawSymbolEllipseArc(row, angle, mark, centre.x, centre.y, 0, 0, rx, ry, colour, start, end,
                       pen_style, fill);
}

void PainterDrawing::FilledDot(int row, int mark, platform::Point centre, int radius,
                               ColourWord fill, ColourWord outline) {
  DrawFilledDot(row, 0, mark, fill, 0, 0, centre.x, centre.y, radius, outline);
}

void PainterDrawing::PointText(int row, int mark, platform::Point at, const char* text, int size,
                               int alignment, ColourWord colour) {
  DrawPointText(row, mark, at.x, at.y, text, size, alignment, colour);
}

void PainterDrawing::Label(int row, int angle, ColourWord colour, ColourWord background,
                           platform::Point origin, platform::Point offset, int alignment,
                           const char* text, int size, int frame) {
  DrawSymbolLabel(row, angle, colour, background, origin.x, origin.y, alignment, offset.x, offset.y,
                  text, size, 0, frame, 0);
}

void PainterDrawing::GridMarkers(int row, const int* points, int count, int marker_style) {
  DrawPrimitive record = GridRecord(kPrimMarkers, row);
  drawer_fields::SetMarker(record, marker_style);
  drawer_fields::SetAlignment(record, count);
  drawer_fields::SetPoints(record, const_cast<int*>(points));
  DrawSymbolPrimitives(record);
}

void PainterDrawing::GridLine(int row, platform::Point from, platform::Point to) {
  DrawPrimitive record = GridRecord(kPrimLine, row);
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
