#pragma once
// The canvas's brush hatches and text layout bits as Qt takes them, shared by the surfaces that
// draw through QPainter.

#include <QPainter>

#include "platform/canvas.h"

namespace platform::qt {

inline Qt::BrushStyle QtHatch(int hatch) {
  switch (hatch) {
    case kHatchHorizontal:
      return Qt::HorPattern;
    case kHatchVertical:
      return Qt::VerPattern;
    case kHatchForwardDiagonal:
      return Qt::FDiagPattern;
    case kHatchBackwardDiagonal:
      return Qt::BDiagPattern;
    case kHatchCross:
      return Qt::CrossPattern;
    case kHatchDiagonalCross:
      return Qt::DiagCrossPattern;
    default:
      return Qt::SolidPattern;
  }
}

// QPainter::drawText's flags for DrawText's layout bits (the ellipsis is the caller's).
inline int QtDrawTextFlags(unsigned format) {
  int flags = Qt::AlignLeft;
  if ((format & kDrawTextRight) != 0) flags = Qt::AlignRight;
  if ((format & kDrawTextCenter) != 0) flags = Qt::AlignHCenter;
  const bool single = (format & kDrawTextSingleLine) != 0;
  if (single && (format & kDrawTextVCenter) != 0)
    flags |= Qt::AlignVCenter;
  else if (single && (format & kDrawTextBottom) != 0)
    flags |= Qt::AlignBottom;
  else
    flags |= Qt::AlignTop;
  flags |= single ? Qt::TextSingleLine : Qt::TextWordWrap;
  return flags;
}

}  // namespace platform::qt
