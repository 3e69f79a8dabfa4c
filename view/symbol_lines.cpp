// Straight, patterned and framed lines of symbols.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kb/rotate_coordinate.h"
#include "sheets/sheet_table.h"
#include "view/gdi_cache.h"
#include "view/outline_list.h"
#include "view/symbol_drawing.h"
#include "view/symbol_record.h"

namespace sr = symbol_record;

namespace {

// Callers with fewer numbers leave the last ones at 0; snprintf ignores arguments the format does
// not use. Six ints with their spaces fit easily into the buffer.
std::string Format(const char* format, int a, int b, int c, int d, int e = 0, int g = 0) {
  char line[128];
  std::snprintf(line, sizeof line, format, a, b, c, d, e, g);
  return line;
}

// Kind 1 and 2 lines too short to see are not recorded.
void RecordLine(int kind, int x1, int y1, int x2, int y2, int style) {
  if (!IsOutlineRecording()) return;
  const int dx = OutlineLength(x2 - x1), dy = OutlineLength(y2 - y1);
  // A line is dropped only when it is short in both directions: 1 by 1 is skipped, 1 by 2 is
  // recorded.
  if (std::abs(dx) <= 1 && std::abs(dy) < 2) return;
  // A plain line is recorded without a style; the other kind carries it as a sixth number.
  if (kind == kOutlineLine) {
    RecordOutlineLine(
        Format("%d %d %d %d %d", kind, OutlineX(x1), OutlineY(y1), OutlineX(x2), OutlineY(y2)));
  } else {
    RecordOutlineLine(Format("%d %d %d %d %d %d", kind, OutlineX(x1), OutlineY(y1), OutlineX(x2),
                             OutlineY(y2), style));
  }
}

// Takes end points that are already turned and moved to the sheet, and a colour that has been
// through Colour. Refilling the static record each time keeps values of the previous piece out.
void DrawPiece(int row, int mark, int colour, int width, int x1, int y1, int x2, int y2,
               int style) {
  static DrawPrimitive record;
  sr::Fill(record, DrawPrimitiveType::kLine, row, mark, colour, style, width, kFillNone,
           kColourNone, x1, y1, x2, y2);
  DrawSymbolPrimitives(record);
}

// The pieces of a patterned line in line-width mode, or the whole line in the pen's style.
void PatternedLineNoOutline(int row, int mark, int x1, int y1, int x2, int y2, int style,
                            int colour) {
  // DrawRotatedRect passes a colour already converted; converting it again changes nothing.
  colour = sr::Colour(colour);
  // Outside line-width mode the pen makes the pattern itself, so one record is enough.
  if (!GetSymbolPaintOptions().line_width_mode) {
    DrawPiece(row, mark, colour, sr::PlainWidth(0), x1, y1, x2, y2, style);
    return;
  }
  // The pattern then starts at the same end whichever way the line was given. Both coordinates
  // must be swapped together to keep the slope.
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }  // from the left end
  const int width = MinLineWidth(row);
  // In doubles: the ends of a line from a damaged file may lie further apart than an int holds.
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Takes a stretch as fractions of the line, 0 to 1. What reaches past the end is cut off, and a
  // stretch left empty is not drawn.
  auto piece = [&](double from, double to) {
    to = std::min(to, 1.0);
    if (from >= to) return;
    DrawPiece(row, mark, colour, width, static_cast<int>(x1 + dx * from),
              static_cast<int>(y1 + dy * from), static_cast<int>(x1 + dx * to),
              static_cast<int>(y1 + dy * to), kPenStyleSolid);
  };
  // A line of no length has no pieces (and would divide by zero).
  if (length <= 0.0 ||
      (style != kPenStyleDash && style != kPenStyleDot && style != kPenStyleDashDot)) {
    // Styles without a pattern here are drawn as one solid piece.
    if (length > 0.0) piece(0.0, 1.0);
    return;
  }
  if (style == kPenStyleDash) {
    // Dashes and gaps are each 5120 long. A length of 20480 gives n = 4, with dashes at 0 to 0.25
    // and 0.5 to 0.75.
    const double n = length / 5120.0;
    for (int k = 0; 2 * k < n; ++k) piece(2 * k / n, (2 * k + 1) / n);
    // Half a unit is always drawn at the far end so that the line visibly reaches it: 0.875 to 1
    // for n = 4. On a line shorter than half a unit the start would be negative, so it begins at
    // 0.
    piece((n - 0.5) / n < 0 ? 0.0 : (n - 0.5) / n, 1.0);
  } else if (style == kPenStyleDot) {
    // A dot of 1024 starts every 5120. A length of 10240 gives n = 10, with dots at 0 to 0.1 and
    // 0.5 to 0.6.
    const double n = length / 1024.0;
    for (int k = 0; 5 * k < n; ++k) piece(5 * k / n, (5 * k + 1) / n);
  } else {
    // The pattern repeats every seven units of 3072: a dash of two units, then a dot between 4.2
    // and 4.8. For n = 10 this gives a dash at 0 to 0.2, a dot at 0.42 to 0.48 and a dash at 0.7
    // to 0.9.
    const double n = length / 3072.0;
    for (int k = 0; 7 * k < n; ++k) {
      piece(7 * k / n, (7 * k + 2) / n);
      // The dot is left out where the line ends before it is complete.
      if (7 * k + 5 < n) piece((7 * k + 4.2) / n, (7 * k + 4.8) / n);
    }
    piece((n - 0.5) / n < 0 ? 0.0 : (n - 0.5) / n, 1.0);
  }
}

// Turns both ends about the symbol's origin, then draws. The outline list gets one whole line with
// its style, however many pieces were drawn.
void StyledLine(const SymbolFrame& at, SymbolPoint from, SymbolPoint to, int colour, int style) {
  const int row = at.row, angle = at.angle, mark = at.mark, ox = at.origin.x, oy = at.origin.y;
  const int x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
  const int ax = ox + TurnedX(angle, x1, y1), ay = oy + TurnedY(angle, x1, y1);
  const int bx = ox + TurnedX(angle, x2, y2), by = oy + TurnedY(angle, x2, y2);
  PatternedLineNoOutline(row, mark, ax, ay, bx, by, style, colour);
  RecordLine(kOutlineStyledLine, ax, ay, bx, by, style);
}

// Draws only; nothing is added to the outline list.
void UnfilledBox(int row, int mark, int colour, int left, int top, int right, int bottom) {
  static DrawPrimitive record;
  sr::Fill(record, DrawPrimitiveType::kRectangle, row, mark, sr::Colour(colour), kPenStyleSolid, 1,
           kFillNone, kColourNone, left, top, right + 1, bottom + 1);
  DrawSymbolPrimitives(record);
}

}  // namespace

// The first argument of RotateCoordinate picks the result, 1 for x and 0 for y. The cast cuts off
// any fraction.
int TurnedX(int angle, int x, int y) { return static_cast<int>(RotateCoordinate(1, angle, x, y)); }
int TurnedY(int angle, int x, int y) { return static_cast<int>(RotateCoordinate(0, angle, x, y)); }

void DrawSymbolLine(const SymbolFrame& at, SymbolPoint from, SymbolPoint to, const Stroke& stroke) {
  // Patterned lines take only the colour from the stroke; their width comes from
  // PatternedLineNoOutline.
  if (stroke.style == kPenStyleDash) return DrawDashedLine(at, from, to, stroke.colour);
  if (stroke.style == kPenStyleDot) return DrawDottedLine(at, from, to, stroke.colour);
  if (stroke.style == kPenStyleDashDot) return DrawDashDotLine(at, from, to, stroke.colour);
  const int row = at.row, angle = at.angle, mark = at.mark, ox = at.origin.x, oy = at.origin.y;
  const int x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
  const int colour = stroke.colour, width = stroke.width;
  const SymbolPaintOptions& o = GetSymbolPaintOptions();
  int pen_width;
  if (o.line_width_mode) {
    // A width of 1024 or more is divided by 1024 first: 2048 with a print factor of 3 gives 6,
    // while a width of 2 is multiplied as it stands.
    pen_width =
        (width >= 1024 ? width / 1024 : width) * (o.one_pixel_lines ? 1 : o.print_width_factor);
    pen_width = std::max(pen_width, MinLineWidth(row));
  } else {
    pen_width = sr::PlainWidth(width);
  }
  const int ax = ox + TurnedX(angle, x1, y1), ay = oy + TurnedY(angle, x1, y1);
  const int bx = ox + TurnedX(angle, x2, y2), by = oy + TurnedY(angle, x2, y2);
  DrawPiece(row, mark, sr::Colour(colour), pen_width, ax, ay, bx, by, kPenStyleSolid);
  RecordLine(kOutlineLine, ax, ay, bx, by, kPenStyleSolid);
}

void DrawDashedLine(const SymbolFrame& at, SymbolPoint from, SymbolPoint to, int colour) {
  // Dashes become dots where they would be too small to read.
  const bool small = GetSymbolPaintOptions().preview_mode || GetSheetScale(at.row) < 1.0;
  // The outline list receives the style chosen here, so a line reduced to dots is also recorded as
  // dotted.
  StyledLine(at, from, to, colour, small ? kPenStyleDot : kPenStyleDash);
}

void DrawDottedLine(const SymbolFrame& at, SymbolPoint from, SymbolPoint to, int colour) {
  StyledLine(at, from, to, colour, kPenStyleDot);
}

void DrawDashDotLine(const SymbolFrame& at, SymbolPoint from, SymbolPoint to, int colour) {
  StyledLine(at, from, to, colour, kPenStyleDashDot);
}

// Unlike the routines taking a frame, this one expects end points already in sheet coordinates.
// The stroke's width is not used.
void DrawPatternedLine(int row, int mark, SymbolPoint from, SymbolPoint to, const Stroke& stroke) {
  const int x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y, style = stroke.style;
  PatternedLineNoOutline(row, mark, x1, y1, x2, y2, style, stroke.colour);
  // Recorded as a styled line, which the outline reader draws back with the same pattern.
  RecordLine(style == kPenStyleSolid ? kOutlineLine : kOutlineStyledLine, x1, y1, x2, y2, style);
}

void DrawRotatedRect(const SymbolFrame& at, SymbolRect box, const Stroke& stroke,
                     const FillStyle& fill) {
  const int row = at.row, angle = at.angle, mark = at.mark, ox = at.origin.x, oy = at.origin.y;
  const int left = box.left, top = box.top, right = box.right, bottom = box.bottom;
  int colour = stroke.colour, pen_style = stroke.style;
  const int fill_colour = fill.colour, fill_kind = fill.kind;
  static DrawPrimitive record;
  const SymbolPaintOptions& o = GetSymbolPaintOptions();
  int flags = 0;
  // The focus style is no pen style: it becomes a flag on the record, and the pen stays solid.
  if (pen_style == kRectStyleFocus) {
    flags = kPrimFlagFocusRect;
    pen_style = kPenStyleSolid;
  }
  colour = sr::Colour(colour);
  // The corners go round the box, so each one and the next form a side, and index (i + 1) % 4
  // closes it.
  const int corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  int px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = ox + TurnedX(angle, corners[i][0], corners[i][1]);
    py[i] = oy + TurnedY(angle, corners[i][0], corners[i][1]);
  }
  const int width = sr::PlainWidth(0);
  const int turn = ((angle % 360) + 360) % 360;
  // Unfilled boxes go side by side here, since only PatternedLineNoOutline cuts patterns into
  // pieces.
  if (o.line_width_mode && fill_colour == kColourNone) {
    for (int i = 0; i < 4; ++i) {
      PatternedLineNoOutline(row, mark, px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4], pen_style,
                             colour);
    }
  } else if (turn == 0 || turn == 180) {
    // This tests the colour as passed in. In preview mode Colour turns kColourNone into 0, and an
    // unfilled box could no longer be told from a black one.
    const int kind = fill_colour == kColourNone ? kFillNone : fill_kind;
    if (turn == 0) {
      sr::Fill(record, DrawPrimitiveType::kRectangle, row, mark, colour, pen_style, width, kind,
               sr::Colour(fill_colour), ox + left, oy + top, ox + right, oy + bottom + 1);
    } else {
      // A half turn negates and swaps the edges: with ox 1000, left 100 and right 300 become 700
      // to 900.
      sr::Fill(record, DrawPrimitiveType::kRectangle, row, mark, colour, pen_style, width, kind,
               sr::Colour(fill_colour), ox - right, oy - bottom, ox - left, oy - top + 1);
    }
    // Set after Fill, which clears the flags.
    record.flags = static_cast<std::uint16_t>(flags);
    DrawSymbolPrimitives(record);
  } else {
    for (int i = 0; i < 4; ++i)
      DrawPiece(row, mark, colour, width, px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4],
                pen_style);
  }
  if (IsOutlineRecording()) {
    // Turning changes which corner is leftmost or topmost, so the upright box around all four is
    // recorded.
    const int l = std::min({px[0], px[1], px[2], px[3]}),
              r = std::max({px[0], px[1], px[2], px[3]});
    const int t = std::min({py[0], py[1], py[2], py[3]}),
              b = std::max({py[0], py[1], py[2], py[3]});
    RecordOutlineLine(Format("%d %d %d %d %d %d", kOutlineRectangle, OutlineX(l), OutlineY(t),
                             OutlineX(r), OutlineY(b), fill_colour));
  }
}

// In preview mode this box is black too, because UnfilledBox converts the colour.
void DrawGreyBox(int row, int mark, SymbolRect box) {
  UnfilledBox(row, mark, 0x808080, box.left, box.top, box.right, box.bottom);
}

void DrawFrameBox(int row, int mark, SymbolRect box) {
  UnfilledBox(row, mark, 0, box.left, box.top, box.right, box.bottom);
}
