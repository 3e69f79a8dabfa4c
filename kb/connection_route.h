#pragma once
// How the connection pass routes a wire that has no usable geometry: the direction in which
// each end leaves its owner, the choice at T-junctions, and the three-segment route between
// the two port points. Pure functions of boxes and flags, so they can be checked apart from
// the store.
#include <array>
#include <cstdint>

#include "kb/line_geometry.h"

// A box in 1/1024 units: the port's or its owner's.
struct RouteBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The directions an end leaves in (left = smaller x, up = smaller y). The route gives an end
// one direction; a T-junction's free directions use all four.
struct PortDirections {
  bool left = false, right = false, up = false, down = false;
  bool operator==(const PortDirections&) const = default;
};

inline bool IsHorizontalExit(PortDirections d) { return d.left || d.right; }
inline bool IsVerticalExit(PortDirections d) { return d.up || d.down; }

// Errors reported when a choice sets more than one axis or direction of an end.
inline constexpr long kErrorAxisOfA = 864;
inline constexpr long kErrorAxisOfB = 865;
inline constexpr long kErrorDirectionOfA = 866;
inline constexpr long kErrorDirectionOfB = 867;

// Distances of at least this much count as far apart (5 units).
inline constexpr int kFarApart = 5120;

// The value cut toward zero to a multiple of step x 1024; a step below 1 counts as 1. The
// result is clamped to the int range.
int TruncateToGrid(std::int64_t value, int grid_step);

// The side of its owner at which a port leaves: the nearest edge, in whole units; ties go
// horizontal on a box at least as wide as high, and right and down. `keep_horizontal` turns a
// vertical exit horizontal (the side ports of an unturned combination valve).
PortDirections ExitDirection(const RouteBox& port, const RouteBox& owner, bool keep_horizontal);

// A T-junction end: its free directions `free`, the other end's direction, and the junction's
// and the other end's port corners. No direction when no rule fits.
PortDirections ChooseTeeDirection(PortDirections free, PortDirections other, int jx, int jy, int ox,
                                  int oy);

// Both ends at T-junctions, chosen together from both junctions' free directions.
void ChooseTeeDirections(PortDirections free_a, PortDirections free_b, int ax, int ay, int bx,
                         int by, PortDirections* a, PortDirections* b);

struct RouteRequest {
  RouteBox a_port, b_port;  // port boxes; the points are the corners plus 5 units
  PortDirections a, b;      // each end's direction (possibly none)
  int grid_x = 6, grid_y = 6;
};

// The three segments from A's point to B's point: horizontal-vertical-horizontal or
// vertical-horizontal-vertical, the middle on the grid.
std::array<LineSegment, 3> RouteThreeSegments(const RouteRequest& request);
