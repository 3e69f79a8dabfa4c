// Circles, dots, arcs, elliptic arcs and four-point polygons of symbols.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "view/gdi_cache.h"
#include "view/outline_list.h"
#include "view/symbol_drawing.h"
#include "view/symbol_record.h"

namespace sr = symbol_record;

namespace {

constexpr int kFullTurn = 368640;  // 360 degrees in 1/1024 degree

std::string Format(const char* format, int a, int b, int c, int d, int e = 0) {
  char line[128];
  std::snprintf(line, sizeof line, format, a, b, c, d, e);
  return line;
}

// Curves take no width from their callers; PlainWidth(0) yields the printer's minimum, or 1.
int CurveWidth(int row) {
  return GetSymbolPaintOptions().line_width_mode ? MinLineWidth(row) : sr::PlainWidth(0);
}

// Only the centre is turned, since a circle looks the same at any angle; the box is then built
// around it. An outline_kind of 0 keeps the circle out of the outline list.
void Circle(int row, int angle, int mark, int ox, int oy, int x, int y, int r, int colour,
            int fill_kind, int fill_colour, int width, int outline_kind) {
  static DrawPrimitive record;
  const int cx = ox + TurnedX(angle, x, y), cy = oy + TurnedY(angle, x, y);
  sr::Fill(record, DrawPrimitiveType::kEllipse, row, mark, sr::Colour(colour), kPenStyleSolid,
           width, fill_kind, sr::Colour(fill_colour), cx - r, cy - r, cx + r, cy + r);
  DrawSymbolPrimitives(record);
  // Circles with a radius under 2 in outline units are too small to record.
  if (outline_kind != 0 && IsOutlineRecording() && OutlineLength(r) >= 2) {
    RecordOutlineLine(
        Format("%d %d %d %d", outline_kind, OutlineX(cx), OutlineY(cy), OutlineLength(r)));
  }
}

// An angle in 1/1024 degree brought into 0 .. one turn.
int NormaliseAngle(int v) {
  // The C++ remainder of a negative number is not positive, so the value is mirrored first: -1
  // becomes 368639 and -368640 becomes 0.
  if (v < 0) return (kFullTurn - 1) - ((kFullTurn - 1 - v) % kFullTurn);
  return v % kFullTurn;
}

// A pie is filled and an arc is not, so the fill colour counts only for a pie. The line is always
// solid; patterns have to be made by calling this once per piece.
void ArcRecord(int row, int mark, DrawPrimitiveType type, int colour, int width, int fill_colour,
               int cx, int cy, int rx, int ry, int start, int end) {
  static DrawPrimitive record;
  sr::Fill(record, type, row, mark, colour, kPenStyleSolid, width,
           type == DrawPrimitiveType::kPie ? kFillSolid : kFillNone, fill_colour, cx - rx, cy - ry,
           cx + rx, cy + ry);
  // Must follow Fill, which would wipe the angles.
  SetArcAngles(record, start, end);
  DrawSymbolPrimitives(record);
}

}  // namespace

// Port circles are black, one wide and unmarked, and are not recorded in the outline list.
void DrawPortCircle(const SymbolFrame& at, SymbolPoint centre, int radius) {
  Circle(at.row, at.angle, 0, at.origin.x, at.origin.y, centre.x, centre.y, radius, 0, kFillNone,
         kColourNone, 1, 0);
}

void DrawSymbolCircle(const SymbolFrame& at, SymbolPoint centre, int radius, int colour) {
  Circle(at.row, at.angle, at.mark, at.origin.x, at.origin.y, centre.x, centre.y, radius, colour,
         kFillNone, kColourNone, CurveWidth(at.row), kOutlineCircle);
}

void DrawFilledDot(const SymbolFrame& at, SymbolPoint centre, int radius, int line_colour,
                   int fill_colour) {
  Circle(at.row, at.angle, at.mark, at.origin.x, at.origin.y, centre.x, centre.y, radius,
         line_colour, kFillSolid, fill_colour, CurveWidth(at.row), kOutlineDot);
}

void DrawSymbolArc(const SymbolFrame& at, SymbolPoint centre, int radius, ArcSpan span,
                   int colour) {
  const int row = at.row, angle = at.angle, mark = at.mark, ox = at.origin.x, oy = at.origin.y;
  const int cx = centre.x, cy = centre.y, r = radius;
  int start = span.start, end = span.end;
  // Angles are in 1/1024 degree. Anything below one degree counts as 0, so 500 becomes 0 while
  // 1500 stays.
  if (start < 1024) start = 0;
  if (end < 1024) end = 0;
  if (std::abs(end - start) < 1024) {
    // Less than a degree: a straight line between the two ends.
    const double s = start / 1024.0 * 0.017453292519943295, e = end / 1024.0 * 0.017453292519943295;
    // The ends are passed unturned because DrawSymbolLine turns them itself. Sine is subtracted
    // since y grows downwards: radius 10240 at 90 degrees ends at 10240 above the centre.
    DrawSymbolLine(at,
                   {static_cast<int>(cx + r * std::cos(s)), static_cast<int>(cy - r * std::sin(s))},
                   {static_cast<int>(cx + r * std::cos(e)), static_cast<int>(cy - r * std::sin(e))},
                   {colour, 0, kPenStyleSolid});
    return;
  }
  const int x = ox + TurnedX(angle, cx, cy), y = oy + TurnedY(angle, cx, cy);
  // The box of a circle does not change with the turn, so the symbol's angle is added to both arc
  // angles instead.
  ArcRecord(row, mark, DrawPrimitiveType::kArc, sr::Colour(colour), CurveWidth(row), kColourNone, x,
            y, r, r, start + angle * 1024, end + angle * 1024);
  if (IsOutlineRecording() && OutlineLength(r) >= 2) {
    // Format takes five numbers at most, so the end angle is appended separately.
    RecordOutlineLine(
        Format("%d %d %d %d %d", kOutlineArc, OutlineX(x), OutlineY(y), OutlineLength(r), start) +
        " " + std::to_string(end));
  }
}

void DrawSymbolEllipseArc(const SymbolFrame& at, SymbolPoint centre, SymbolPoint radii,
                          ArcSpan span, const Stroke& stroke, int fill_colour) {
  const int row = at.row, angle = at.angle, mark = at.mark, ox = at.origin.x, oy = at.origin.y;
  const int cx = centre.x, cy = centre.y, rx = radii.x, ry = radii.y;
  int start = span.start, end = span.end, colour = stroke.colour;
  const int pen_style = stroke.style;
  // Chosen before the fill colour is converted below: in preview mode kColourNone becomes 0, and
  // an open arc would turn into a filled pie.
  const DrawPrimitiveType type =
      fill_colour == kColourNone ? DrawPrimitiveType::kArc : DrawPrimitiveType::kPie;
  // Both angles are brought into one turn, then the end is lifted above the start. From 350 to 20
  // degrees gives 358400 and 20480, and the end becomes 389120. Equal angles give a full ellipse.
  start = NormaliseAngle(start + angle * 1024);
  end = NormaliseAngle(end + angle * 1024);
  while (end <= start) end += kFullTurn;  // the smallest end above the start
  const int x = ox + TurnedX(angle, cx, cy), y = oy + TurnedY(angle, cx, cy);
  const int turn = ((angle % 360) + 360) % 360;
  // The box always lies parallel to the axes, so a quarter turn is shown by exchanging the radii.
  const int box_rx = (turn == 90 || turn == 270) ? ry : rx;  // the box turns with the symbol
  const int box_ry = (turn == 90 || turn == 270) ? rx : ry;
  colour = sr::Colour(colour);
  fill_colour = sr::Colour(fill_colour);
  const int width = CurveWidth(row);
  const bool patterned =
      GetSymbolPaintOptions().line_width_mode &&
      (pen_style == kPenStyleDash || pen_style == kPenStyleDot || pen_style == kPenStyleDashDot);
  if (!patterned) {
    ArcRecord(row, mark, type, colour, width, fill_colour, x, y, box_rx, box_ry, start, end);
  } else {
    const int degree = 1024;
    // A piece is cut at the end of the arc. Start and end may exceed one turn here, as the end was
    // lifted above the start.
    auto piece = [&](int from, int length) {
      ArcRecord(row, mark, type, colour, width, fill_colour, x, y, box_rx, box_ry, from,
                std::min(from + length, end));
    };
    if (pen_style == kPenStyleDash) {
      // Five degrees drawn, five left free. A dash that would not fit whole is left out: an arc
      // from 0 to 12 degrees shows only 0 to 5.
      for (int a = start; a + 5 * degree <= end; a += 10 * degree) piece(a, 5 * degree);
    } else if (pen_style == kPenStyleDot) {
      // One degree is drawn in every five, as long as two degrees remain.
      for (int a = start; a + 2 * degree <= end; a += 5 * degree) piece(a, degree);
    } else {
      // Each 15 degrees hold a dot of one degree and a dash from 5 to 10, so 0 to 30 shows 0 to 1,
      // 5 to 10, 15 to 16 and 20 to 25.
      for (int a = start; a + 10 * degree <= end; a += 15 * degree) {
        piece(a, degree);
        piece(a + 5 * degree, 5 * degree);
      }
    }
  }
  // The whole arc is recorded once, in whole degrees, even when it was drawn in pieces. It is
  // skipped only if both radii are tiny.
  if (IsOutlineRecording() &&
      (std::abs(OutlineLength(rx)) > 1 || std::abs(OutlineLength(ry)) > 1)) {
    RecordOutlinePair(Format("%d %d %d %d %d", kOutlineEllipseArc, OutlineX(x), OutlineY(y),
                             OutlineLength(rx), OutlineLength(ry)),
                      Format("%d %d %d %d", start / 1024, end / 1024, colour, fill_colour));
  }
}

void DrawQuadrilateral(const SymbolFrame& at, const std::array<SymbolPoint, 4>& corner_points,
                       int line_colour, int fill_colour) {
  const int row = at.row, angle = at.angle, mark = at.mark, ox = at.origin.x, oy = at.origin.y;
  const int px1 = corner_points[0].x, py1 = corner_points[0].y;
  const int px2 = corner_points[1].x, py2 = corner_points[1].y;
  const int px3 = corner_points[2].x, py3 = corner_points[2].y;
  const int px4 = corner_points[3].x, py4 = corner_points[3].y;
  static DrawPrimitive record;
  // Room for five x, y pairs: four corners and the first one repeated.
  static int points[10];
  const int in[4][2] = {{px1, py1}, {px2, py2}, {px3, py3}, {px4, py4}};
  int turned[4][2];
  for (int i = 0; i < 4; ++i) {
    turned[i][0] = ox + TurnedX(angle, in[i][0], in[i][1]);
    turned[i][1] = oy + TurnedY(angle, in[i][0], in[i][1]);
  }
  // A fourth corner at 0, 0 or equal to the first or third means a triangle. The test needs the
  // corners as passed in, because turning and moving them would hide the 0, 0 mark.
  const bool triangle =
      (px4 == 0 && py4 == 0) || (px4 == px1 && py4 == py1) || (px4 == px3 && py4 == py3);
  const int corners = triangle ? 3 : 4;
  for (int i = 0; i < corners; ++i) {
    points[2 * i] = turned[i][0];
    points[2 * i + 1] = turned[i][1];
  }
  // The first corner is repeated to close the shape. A triangle puts it at indices 6 and 7 and so
  // has four points.
  points[2 * corners] = turned[0][0];
  points[2 * corners + 1] = turned[0][1];
  sr::Fill(record, DrawPrimitiveType::kPolygon, row, mark, sr::Colour(line_colour), kPenStyleSolid,
           CurveWidth(row), kFillSolid, sr::Colour(fill_colour), turned[0][0], turned[0][1],
           turned[2][0], turned[2][1]);
  // The count and the points go in after Fill, which clears the record.
  SetPointCount(record, corners + 1);
  SetPoints(record, points);
  DrawSymbolPrimitives(record);
  if (IsOutlineRecording()) {
    // The kind and two corners go into the first text, the other two corners into the second.
    RecordOutlinePair(
        Format("%d %d %d %d %d", kOutlineQuadrilateral, OutlineX(turned[0][0]),
               OutlineY(turned[0][1]), OutlineX(turned[1][0]), OutlineY(turned[1][1])),
        Format("%d %d %d %d", OutlineX(turned[2][0]), OutlineY(turned[2][1]),
               OutlineX(turned[3][0]), OutlineY(turned[3][1])));
  }
}
