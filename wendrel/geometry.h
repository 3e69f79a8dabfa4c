#pragma once
// Line geometry for signal lines, arrow heads and connections, and the font-height rule that
// painting and the exported records share.

namespace wendrel {

struct PointD {
  double x = 0;
  double y = 0;
};

struct ArrowCorners {
  PointD left;
  PointD right;
};

// The two base corners of an arrow head whose tip is (x2, y2) on the line from (x1, y1).
// A zero-length line gives both corners at the tip.
ArrowCorners arrowHeadCorners(double x1, double y1, double x2, double y2, double length,
                              double width);

// 0 parallel, -1 crossing at point 2, 1 crossing at `*at`.
int intersectLines(PointD p1, PointD d1, PointD p2, PointD d2, PointD* at);
int intersectSegments(PointD a1, PointD a2, PointD b1, PointD b2, PointD* at);

inline constexpr int kDefaultFontSize = 10;

// Device height of a font of `size` drawing units at `zoom`; large zooms draw a little smaller.
int fontHeightAtZoom(double zoom, int size);

}  // namespace wendrel
