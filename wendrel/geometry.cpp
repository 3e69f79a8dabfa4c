/*
 * Stateless helpers on doubles; lines are given as a point and a direction.
 */
#include "wendrel/geometry.h"

#include <cmath>

namespace wendrel {

ArrowCorners arrowHeadCorners(double x1, double y1, double x2, double y2, double length,
                              double width) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double l = std::sqrt(dx * dx + dy * dy);
  if (l <= 0) return {{x2, y2}, {x2, y2}};  // no direction: nothing to divide by
  const PointD base{x2 - dx * length / l, y2 - dy * length / l};
  const double k = width / 2 / l;
  // Steps sideways from the base, at right angles to the line. From (0,0) to (10,0) with length 4
  // and width 2, the base is (6,0), k is 0.1 and the corners are (6,1) and (6,-1).
  return {{base.x + k * (y1 - y2), base.y + k * (x2 - x1)},
          {base.x - k * (y1 - y2), base.y - k * (x2 - x1)}};
}

int intersectLines(PointD p1, PointD d1, PointD p2, PointD d2, PointD* at) {
  const double den = d1.y * d2.x - d1.x * d2.y;
  // Tested first, so coincident lines also give 0, and `at` stays untouched.
  if (std::fabs(den) < 1e-10) return 0;
  const double num = d1.x * (p2.y - p1.y) + d1.y * (p1.x - p2.x);
  if (std::fabs(num) < 0.001) {
    if (at != nullptr) *at = p2;
    return -1;
  }
  if (at != nullptr) *at = {p2.x + d2.x * num / den, p2.y + d2.y * num / den};
  return 1;
}

int intersectSegments(PointD a1, PointD a2, PointD b1, PointD b2, PointD* at) {
  // The crossing is that of the endless lines through both pairs.
  return intersectLines(a1, {a2.x - a1.x, a2.y - a1.y}, b1, {b2.x - b1.x, b2.y - b1.y}, at);
}

int fontHeightAtZoom(double zoom, int size) {
  const double f = zoom > 1 ? 0.85 : 1.0;
  // Adding 0.5 rounds to nearest: size 10 at zoom 2 gives 17.
  return static_cast<int>(zoom * f * size + 0.5);
}

}  // namespace wendrel
