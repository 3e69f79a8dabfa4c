#pragma once
// Drawing routines for symbols given relative to an origin and turned by the symbol's angle
// (degrees): lines plain and patterned, rectangles, circles, dots, arcs, four-point polygons,
// texts and framed labels. Each fills its own drawing record and hands it to the primitive
// drawer; while an outline is recorded each also appends a line describing what it drew.
#include <array>

#include "view/symbol_values.h"

// Pen style of a rectangle drawn as a focus frame.
inline constexpr int kRectStyleFocus = 6;

// A line in the stroke's style; dashed, dotted and dash-dot styles go to their own routines.
void DrawSymbolLine(const SymbolFrame& at, SymbolPoint from, SymbolPoint to, const Stroke& stroke);
void DrawDashedLine(const SymbolFrame& at, SymbolPoint from, SymbolPoint to, int colour);
void DrawDottedLine(const SymbolFrame& at, SymbolPoint from, SymbolPoint to, int colour);
void DrawDashDotLine(const SymbolFrame& at, SymbolPoint from, SymbolPoint to, int colour);
// A line already on the sheet (not turned); the stroke's width is not used, patterned pieces
// take the sheet's least line width.
void DrawPatternedLine(int row, int mark, SymbolPoint from, SymbolPoint to, const Stroke& stroke);
// The stroke's width is not used: outlines are drawn at the plain width. Style
// kRectStyleFocus draws a focus frame.
void DrawRotatedRect(const SymbolFrame& at, SymbolRect box, const Stroke& stroke,
                     const FillStyle& fill);
void DrawGreyBox(int row, int mark, SymbolRect box);
void DrawFrameBox(int row, int mark, SymbolRect box);
// Port circles are drawn unmarked, whatever the frame's mark.
void DrawPortCircle(const SymbolFrame& at, SymbolPoint centre, int radius);
void DrawSymbolCircle(const SymbolFrame& at, SymbolPoint centre, int radius, int colour);
void DrawFilledDot(const SymbolFrame& at, SymbolPoint centre, int radius, int line_colour,
                   int fill_colour);
void DrawSymbolArc(const SymbolFrame& at, SymbolPoint centre, int radius, ArcSpan span, int colour);
// A pie when the fill colour is not kColourNone; the stroke's width is not used.
void DrawSymbolEllipseArc(const SymbolFrame& at, SymbolPoint centre, SymbolPoint radii,
                          ArcSpan span, const Stroke& stroke, int fill_colour);
// A fourth corner of (0, 0) or equal to the first or third makes a triangle.
void DrawQuadrilateral(const SymbolFrame& at, const std::array<SymbolPoint, 4>& corners,
                       int line_colour, int fill_colour);
void DrawPointText(int row, int mark, SymbolPoint at, const char* text, TextStyle style,
                   int colour);
void DrawBoxText(int row, SymbolRect box, const char* text, TextStyle style, int angle_tenths);
// The frame's mark is not used: labels are drawn unmarked.
void DrawSymbolLabel(const SymbolFrame& at, SymbolPoint anchor, const char* text, TextStyle style,
                     const LabelStyle& label);

// A point of a description turned by `angle` about the origin, truncated.
int TurnedX(int angle, int x, int y);
int TurnedY(int angle, int x, int y);
