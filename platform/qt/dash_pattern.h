#pragma once
// Dash patterns of one-pixel styled pens, in pixels: on, off, on, off. Shared by the pixel
// line code and the QPainter pen, so both draw the same dashes.

#include "platform/canvas.h"

namespace platform::qt {

struct DashPattern {
  int lengths[4];
  int count;
  int Period() const {
    int period = 0;
    for (int i = 0; i < count; ++i) period += lengths[i];
    return period;
  }
};

inline const DashPattern* PatternOf(PenStyle style) {
  static const DashPattern kDash{{18, 6, 0, 0}, 2};
  static const DashPattern kDot{{3, 3, 0, 0}, 2};
  static const DashPattern kDashDot{{9, 6, 3, 6}, 4};
  switch (style) {
    case PenStyle::kDash:
      return &kDash;
    case PenStyle::kDot:
      return &kDot;
    case PenStyle::kDashDot:
      return &kDashDot;
    default:
      return nullptr;
  }
}

}  // namespace platform::qt
