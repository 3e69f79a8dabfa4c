#pragma once
// Placing DXF points in the caller's frame: rotation with snapping to quarter turns, the
// placement of a block insertion, extents and the extreme points of arcs.
#include <cfloat>

namespace quillon {

inline constexpr double kDegreesToRadians = 0.017453292222222222;
inline constexpr double kFullTurn = 6.2831852;
inline constexpr double kQuarterTurn = 1.5707963;
inline constexpr double kRadiansTo1024thDegrees = 58670.879222213596;
inline constexpr double kExtentStep = 0.31415926;
inline constexpr double kApproximationStep = 0.15707963;
// Steps beyond this many mean the angles were not brought into one turn; no curve needs more.
inline constexpr int kMaxCurveSteps = 256;

// The x (axis 1) or y (axis 2) of (x, y) turned counter-clockwise by `angle` degrees; angles
// within one degree below a quarter turn count as that quarter turn.
double RotatePoint(int axis, double angle, double x, double y);

// Angles beyond one turn either way are reduced into [0, 360), so stepping over them ends.
double NormaliseDegrees(double degrees);

struct Placement {
  double ox = 0.0, oy = 0.0;
  double sx = 1.0, sy = 1.0;
  double rotation = 0.0;
  bool mirror = false;

  // The point relative to the origin, in the drawing's own orientation (Y up).
  void Transform(double x, double y, double& tx, double& ty) const;
};

struct Extents {
  double min_x = 2147483647.0, min_y = 2147483647.0;
  double max_x = -2147483647.0, max_y = -2147483647.0;

  bool Empty() const { return min_x > max_x || min_y > max_y; }
  void Add(double x, double y) {
    if (x < min_x) min_x = x;
    if (y < min_y) min_y = y;
    if (x > max_x) max_x = x;
    if (y > max_y) max_y = y;
  }
  // Widens by a point of the block as placed.
  void AddPlaced(const Placement& placement, double x, double y) {
    double tx, ty;
    placement.Transform(x, y, tx, ty);
    Add(placement.ox + tx, placement.oy + ty);
  }
  bool operator==(const Extents&) const = default;
};

// The points that bound an arc of the given centre, radius and angles in degrees, in the
// arc's own coordinates: the four points of a circle for a full turn, else the two corners
// (minimum, maximum) of the box around the arc. Returns how many points it wrote.
int ArcExtentPoints(double cx, double cy, double radius, double start_degrees, double end_degrees,
                    double xs[4], double ys[4]);

}  // namespace quillon
