#pragma once
// Turning a symbol's point about its origin by an angle in degrees.

// x cos a + y sin a for axis 1, y cos a - x sin a for any other axis; exact at the quarter
// turns (0, 90, 180, 270 and 360 degrees, and their negative and wider equivalents).
double RotateCoordinate(int axis, int angle_degrees, double x, double y);
