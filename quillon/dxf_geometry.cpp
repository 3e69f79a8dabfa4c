/*
 * Does the plane arithmetic for placing drawing points: turning, scaling and bounding arcs.
 * Placement::Transform scales a point first and then calls RotatePoint once for each axis, while
 * ArcExtentPoints brings its angles into range with NormaliseDegrees before stepping along the
 * curve. The functions share no state, and bad angles are turned into usable ones instead of being
 * reported.
 */
#include "quillon/dxf_geometry.h"

#include <cmath>

namespace quillon {

double NormaliseDegrees(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  // Exactly 360 stays 360, so a 0 to 360 arc can still be told from an empty one. Beyond that, 725
  // gives 5 and -370 gives 350.
  if (degrees >= -360.0 && degrees <= 360.0) return degrees;
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}

double RotatePoint(int axis, double angle, double x, double y) {
  double a = 360.0 - angle;
  if (!std::isfinite(a)) a = 0.0;
  // fmod instead of repeated adding: an angle of 1e20 degrees must not loop for ever.
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  // Dropping the fraction does the snapping: 89.5 degrees gives a = 270.5 and k = 270, so (1, 0)
  // becomes exactly (0, 1).
  const int k = static_cast<int>(a);
  double rx, ry;
  if (k == 0) {
    rx = x, ry = y;
  } else if (k == 90) {
    rx = y, ry = -x;
  } else if (k == 180) {
    rx = -x, ry = -y;
  } else if (k == 270) {
    rx = -y, ry = x;
  } else {
    const double s = std::sin(a * kDegreesToRadians);
    const double c = std::cos(a * kDegreesToRadians);
    rx = s * y + c * x;
    ry = c * y - s * x;
  }
  return axis == 1 ? rx : ry;
}

void Placement::Transform(double x, double y, double& tx, double& ty) const {
  tx = mirror ? -RotatePoint(1, rotation, -sx * x, sy * y)
              : RotatePoint(1, rotation, sx * x, sy * y);
  ty = RotatePoint(2, rotation, sx * x, sy * y);
}

int ArcExtentPoints(double cx, double cy, double radius, double start_degrees, double end_degrees,
                    double xs[4], double ys[4]) {
  double start = NormaliseDegrees(start_degrees) * kDegreesToRadians;
  double end = NormaliseDegrees(end_degrees) * kDegreesToRadians;
  if (std::fabs(start) < 1e-5 && std::fabs(end - kFullTurn) < 1e-5) {
    xs[0] = cx, ys[0] = cy - radius;
    xs[1] = cx, ys[1] = cy + radius;
    xs[2] = cx - radius, ys[2] = cy;
    xs[3] = cx + radius, ys[3] = cy;
    return 4;
  }
  // An arc from 350 to 10 degrees runs on to 370, so the loop can count upward.
  if (end < start) end += kFullTurn;
  double min_x = 2147483647.0, min_y = 2147483647.0;
  double max_x = -2147483647.0, max_y = -2147483647.0;
  auto widen = [&](double t) {
    const double px = cx + radius * std::cos(t);
    const double py = cy + radius * std::sin(t);
    min_x = std::fmin(min_x, px), max_x = std::fmax(max_x, px);
    min_y = std::fmin(min_y, py), max_y = std::fmax(max_y, py);
  };
  int steps = 0;
  for (double t = start; t <= end && steps < kMaxCurveSteps; t += kExtentStep, ++steps) {
    widen(t);
    widen(std::fmin(t + kExtentStep, end));
  }
  // Reached when one added turn is not enough: start 360 and end -360 leave end at 0, still below
  // start.
  if (steps == 0) {
    widen(start);
    widen(end);
  }
  xs[0] = min_x, ys[0] = min_y;
  xs[1] = max_x, ys[1] = max_y;
  return 2;
}

}  // namespace quillon
