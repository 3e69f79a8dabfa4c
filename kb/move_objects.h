#pragma once
// The geometry of one placed object: moving it by an offset with the snapping rules of icons,
// library windows, groups, ports, knowledge-base sheets and line segments; turning it about
// its own or its group's centre; and moving its ports when its box is stretched. Ports and
// stored lines follow their owner; the connection pass rebuilds the segments later.
#include <cstdint>

#include "kb/kb_types.h"

// Library windows place objects on cells of 136 units.
inline constexpr int kLibraryCell = 139264;
// A moved object sets this bit of its sheet's flag word.
inline constexpr int kSheetFlagObjectsMoved = 0x01;

// The offset d changed so that p + d lands on the nearest multiple of the grid step (whole
// units, at least 1); the remainder is the mathematical one, so negative places snap alike.
// Clamped to the int range.
int GridSnapOffset(std::int64_t p, std::int64_t d, int grid_step);

// Moves the object by (dx, dy) on sheet `sheet_row`; `as_member` is 1 when a group moves its
// members.
void MoveObject(KbObject* object, int sheet_row, int dx, int dy, int as_member);

// Turns the object (and its ports and their stored lines) by the angle in degrees about its
// own centre, or about its outermost group's when that group is selected.
void RotateObject(KbObject* object, int angle_degrees);

// Moves the object's numbered ports to their places in the new box (x1, y1)-(x2, y2); the box
// itself is left to the caller.
void StretchObjectPorts(KbObject* object, int x1, int y1, int x2, int y2);
