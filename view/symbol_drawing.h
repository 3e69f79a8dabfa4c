#pragma once
// Drawing routines for symbols given relative to an origin and turned by the symbol's angle
// (degrees): lines plain and patterned, rectangles, circles, dots, arcs, four-point polygons,
// texts and framed labels. Each fills its own drawing record and hands it to the primitive
// drawer; while an outline is recorded each also appends a line describing what it drew.
// Coordinates are drawing units (1/1024 grid unit); colours are 0x00BBGGRR.

// Pen style of a rectangle drawn as a focus frame.
inline constexpr int kRectStyleFocus = 6;

void DrawSymbolLine(int row, int angle, int colour, int width, int mark, int ox, int oy, int x1,
                    int y1, int x2, int y2, int style);
void DrawDashedLine(int row, int angle, int colour, int mark, int ox, int oy, int x1, int y1,
                    int x2, int y2);
void DrawDottedLine(int row, int angle, int colour, int mark, int ox, int oy, int x1, int y1,
                    int x2, int y2);
void DrawDashDotLine(int row, int angle, int colour, int mark, int ox, int oy, int x1, int y1,
                     int x2, int y2);
void DrawPatternedLine(int row, int mark, int x1, int y1, int x2, int y2, int style, int colour);
void DrawRotatedRect(int row, int angle, int mark, int ox, int oy, int left, int top, int right,
                     int bottom, int colour, int pen_style, int fill_colour, int fill_kind);
void DrawGreyBox(int row, int mark, int left, int top, int right, int bottom);
void DrawFrameBox(int row, int mark, int left, int top, int right, int bottom);
void DrawPortCircle(int row, int angle, int ox, int oy, int x, int y, int r);
void DrawSymbolCircle(int row, int angle, int mark, int ox, int oy, int x, int y, int r, int colour);
void DrawFilledDot(int row, int angle, int mark, int fill_colour, int ox, int oy, int x, int y,
                   int r, int line_colour);
// start, end in 1/1024 degree.
void DrawSymbolArc(int row, int angle, int mark, int ox, int oy, int cx, int cy, int r, int start,
                   int end, int colour);
void DrawSymbolEllipseArc(int row, int angle, int mark, int ox, int oy, int cx, int cy, int rx,
                          int ry, int colour, int start, int end, int pen_style, int fill_colour);
void DrawQuadrilateral(int row, int angle, int mark, int fill_colour, int ox, int oy, int px1,
                       int py1, int px2, int py2, int px3, int py3, int px4, int py4,
                       int line_colour);
void DrawPointText(int row, int mark, int x, int y, const char* text, int size, int alignment,
                   int colour);
void DrawBoxText(int row, int angle_tenths, int alignment, int x1, int y1, int x2, int y2,
                 const char* text, int size);
void DrawSymbolLabel(int row, int angle, int colour, int background, int ox, int oy, int alignment,
                     int x, int y, const char* text, int size, int extra_angle, int frame,
                     int width);

// A point of a description turned by `angle` about the origin, truncated.
int TurnedX(int angle, int x, int y);
int TurnedY(int angle, int x, int y);
