/*
 * Passes drawing requests on to the symbol-drawing functions, packing rows, marks, points and
 * styles into the types those take. The sheet calls give points directly on the sheet, while the
 * turned calls give an origin, an angle and points relative to that origin. Callers reach the
 * current drawing through GetDetailDrawing, and SetDetailDrawing can put another in its place.
 */
#include "view/detail_drawing.h"

#include "view/symbol_drawing.h"

namespace view {
namespace {
DetailDrawing g_default_drawing;
// Never null, since SetDetailDrawing puts the default back for a null argument; GetDetailDrawing
// relies on that.
DetailDrawing* g_drawing = &g_default_drawing;
}  // namespace

void DetailDrawing::SheetLine(int row, int mark, platform::Point from, platform::Point to,
                              int pen_style, int colour) {
  DrawPatternedLine(row, mark, {from.x, from.y}, {to.x, to.y}, Stroke{colour, 0, pen_style});
}

void DetailDrawing::SheetLabel(int row, int mark, platform::Point at, const char* text, int size,
                               int alignment, int colour, int background, int width) {
  // Angle 0 and a zero origin make the offset the sheet point itself.
  DrawSymbolLabel({row, 0, mark, {0, 0}}, {at.x, at.y}, text, TextStyle{size, alignment},
                  LabelStyle{colour, background, 0, false, width});
}

void DetailDrawing::PortCircle(int row, int angle, platform::Point origin, platform::Point centre,
                               int radius) {
  DrawPortCircle({row, angle, 0, {origin.x, origin.y}}, {centre.x, centre.y}, radius);
}

void DetailDrawing::TurnedLine(int row, int angle, int mark, platform::Point origin,
                               platform::Point from, platform::Point to, int colour) {
  DrawSymbolLine({row, angle, mark, {origin.x, origin.y}}, {from.x, from.y}, {to.x, to.y},
                 Stroke{colour, 1, kPenStyleSolid});
}

void DetailDrawing::TurnedTriangle(int row, int angle, int mark, platform::Point origin,
                                   const std::array<platform::Point, 3>& corners, int colour) {
  // The first corner is repeated as the fourth, which closes the triangle for a function that
  // takes four points.
  const std::array<SymbolPoint, 4> points{
      SymbolPoint{corners[0].x, corners[0].y}, SymbolPoint{corners[1].x, corners[1].y},
      SymbolPoint{corners[2].x, corners[2].y}, SymbolPoint{corners[0].x, corners[0].y}};
  DrawQuadrilateral({row, angle, mark, {origin.x, origin.y}}, points, colour, colour);
}

void DetailDrawing::TurnedLabel(int row, int angle, int mark, platform::Point origin,
                                platform::Point offset, const char* text, int alignment,
                                int background, bool framed, int extra_angle) {
  DrawSymbolLabel({row, angle, mark, {origin.x, origin.y}}, {offset.x, offset.y}, text,
                  TextStyle{-1, alignment}, LabelStyle{0, background, extra_angle, framed, 0});
}

DetailDrawing& GetDetailDrawing() { return *g_drawing; }
// Keeps only the pointer, so the caller's object must outlive its use here.
void SetDetailDrawing(DetailDrawing* drawing) {
  g_drawing = drawing ? drawing : &g_default_drawing;
}

}  // namespace view
