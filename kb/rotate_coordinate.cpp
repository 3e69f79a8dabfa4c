#include "kb/rotate_coordinate.h"

#include <cmath>
#include <numbers>

double RotateCoordinate(int axis, int angle_degrees, double x, double y) {
  // Quarter turns are answered without sine and cosine, so turned symbols land on the grid.
  const long quarter = ((static_cast<long>(angle_degrees) % 360) + 360) % 360;
  double c, s;
  switch (quarter) {
    case 0:
      c = 1;
      s = 0;
      break;
    case 90:
      c = 0;
      s = 1;
      break;
    case 180:
      c = -1;
      s = 0;
      break;
    case 270:
      c = 0;
      s = -1;
      break;
    default: {
      const double a = angle_degrees * std::numbers::pi / 180.0;
      c = std::cos(a);
      s = std::sin(a);
    }
  }
  return axis == 1 ? x * c + y * s : y * c - x * s;
}
