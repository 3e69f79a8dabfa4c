#pragma once
// Hit tests of a sheet view: the object under the pointer with its resize handle, and which
// objects a rubber band holds.
#include <cstdint>

struct DrawPrimitive;

// Resize handles: sums of edge values.
inline constexpr int kHandleNone = 0;
inline constexpr int kHandleLeft = 4;
inline constexpr int kHandleRight = 6;
inline constexpr int kHandleTop = 80;
inline constexpr int kHandleBottom = 20;
inline constexpr int kHandleReach = 3072;  // drawing units either side of an edge

struct HitBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The handle of (x, y) on a resizable box (edges as stored: x1 left, x2 right, y1 top).
int HandleCodeAt(const HitBox& box, int x, int y);
// Whether (x, y) lies within the box widened by 1,024 (or narrowed by 4,096 for a library box).
bool PointHitsBox(const HitBox& box, int x, int y, bool library_box);
// The squared distance in grid units from (x, y) to the box's centre as the hit test ranks it.
std::int64_t HitDistance(const HitBox& box, int x, int y);
// Whether the outer box (any two corners) covers the inner one wholly, edges included.
bool BoxHoldsBox(const HitBox& outer, const HitBox& inner);
// A band (any two corners) holds a box when it covers the box but for a third of its width and
// height on each side.
bool BandHoldsBox(const HitBox& band, const HitBox& box);

// The best hit-testable record of the sheet at (x, y) (selected ones skipped on request), with
// its handle when it is resizable on an editable sheet; null when none. Redraws the hover
// highlight when it moves on and outlines the new one.
DrawPrimitive* FindObjectAtPoint(int sheet, int x, int y, int* handle, bool skip_selected);
// Forgets the hover highlight (a new sheet table, a test).
void ResetHoverHighlight();
// The hover highlight's sheet row (0 when none) and box.
int HoverHighlightSheet();
HitBox HoverHighlightBox();

// Toggles the selection of objects entering or leaving the band (sx, sy)-(x, y); (-1, -1, -1,
// -1) puts back every object the band toggled. Shows the selected count in status pane 1.
// The number of objects toggled in this call.
int UpdateRubberBandSelection(int sheet, int sx, int sy, int x, int y);
// Clears the band's toggle word of every object of the sheet (the band is over).
void ClearRubberBandToggles(int sheet);
// The first selected record of the sheet, or null.
DrawPrimitive* FindFirstSelectedPrimitive(int sheet);
// A row in use that is not running.
bool IsSheetEditable(int sheet);
