// The figures of the signal element kinds.

#include <cmath>

#include "wendrel/draw_primitives.h"
#include "wendrel/signal_element.h"
#include "wendrel/signal_values.h"

namespace wendrel {

namespace {
constexpr int32_t kLabelSize = 10;
// Used for text left of the circle, whose box ends at the circle's edge.
constexpr int32_t kRight = kTextRight | kTextVCenterLine;
constexpr int32_t kLeft = kTextLeft | kTextVCenterLine;
constexpr int32_t kCentre = kTextHCenter | kTextVCenterLine;
// Half the chord of the inner circle (radius 8) at y 6: 4 times the root of 3.
const double kHalfChord = 4 * std::sqrt(3.0);

// Bundles what all strokes of one figure share. It holds a reference to the object and is meant to
// live for a single drawing call. Coordinates are relative to the object's origin.
struct Figure {
  GraphicObject& object;
  ColorRef color;
  ColorRef fill;
  RecordTarget* target;

  void line(double x1, double y1, double x2, double y2) const {
    drawLine(object, x1, y1, x2, y2, 0, color, 1, target);
  }
  // Filled, so it has to be drawn before anything inside it. dx shifts the whole circle: 40 puts
  // it between x 40 and 60.
  void circle(double dx) const {
    drawEllipse(object, dx, 0, dx + 20, 20, kStyleFilled, color, fill, 1, target);
  }
  // Same centre as the outer circle, with radius 8 instead of 10. The style is 0 and not
  // kStyleFilled, so the outer fill stays visible.
  void innerCircle(double dx) const {
    drawEllipse(object, dx + 2, 2, dx + 18, 18, 0, color, platform::kColorWhite, 1, target);
  }
  // Kind 8's chord and stem inside the circle at dx.
  void chordAndStem(double dx) const {
    // The chord lies 4 above the centre, so half its length is the root of 64 - 16, about 6.93. At
    // dx 0 it runs from about 3.07 to 16.93.
    line(dx + 10 - kHalfChord, 6, dx + 10 + kHalfChord, 6);
    line(dx + 10, 6, dx + 10, 18);
  }
  void text(double x1, double y1, double x2, double y2, const char* label, int32_t flags) const {
    drawText(object, x1, y1, x2, y2, label, "Arial", kLabelSize, flags, color, target);
  }
  // The slanted arrow of kinds 19 and 20.
  void arrow() const {
    line(16, 4, 4, 16);
    // The head's tip is at (16, 4), the upper right end of the shaft; the two base corners are
    // computed from the shaft's direction.
    const ArrowCorners base = arrowHeadCorners(4, 16, 16, 4, 8, 2);
    drawTriangle(object, 16, 4, base.left.x, base.left.y, base.right.x, base.right.y, kStyleFilled,
                 color, color, 1, target);
  }
};
}  // namespace

// Clearing the cache comes before the hidden check, so hiding an element also removes its old
// picture.
void SignalElement::draw(RecordTarget* target) {
  if (target == nullptr) clearDrawCache();
  if (isHidden()) return;
  drawFigure(target);
}

void SignalElement::drawFigure(RecordTarget* target) {
  drawSignalFigure(*this, signal_type_, color_, isSelected(), target);
}

// Uses nothing but its arguments and never asks the object for its size; the figures have fixed
// coordinates, 20 by 20 for one circle.
void drawSignalFigure(GraphicObject& object, int32_t kind, ColorRef color, bool selected,
                      RecordTarget* target) {
  const Figure f{object, color, selected ? kSignalGrey : platform::kColorWhite, target};
  switch (kind) {
    case 7:
      f.circle(0);
      f.innerCircle(0);
      f.line(10, 2, 10, 18);
      break;
    case 8:
      f.circle(0);
      f.innerCircle(0);
      f.chordAndStem(0);
      break;
    case 9:
      f.circle(0);
      f.innerCircle(0);
      break;
    case 16:
      f.circle(0);
      f.line(10, 0, 10, 20);
      break;
    case 17: {
      f.circle(0);
      f.line(2, 16, 10, 0);
      f.line(18, 16, 10, 0);
      PointD left, right;
      // The crossbar at y 12 ends where it meets the slanted sides. The left side has moved a
      // quarter of its 8 units, from 2 to 4, and the right one from 18 to 16.
      intersectSegments({2, 16}, {10, 0}, {0, 12}, {20, 12}, &left);
      intersectSegments({18, 16}, {10, 0}, {0, 12}, {20, 12}, &right);
      f.line(left.x, left.y, right.x, right.y);
      break;
    }
    case kSignalTypeDouble:
      f.circle(0);
      f.circle(40);
      f.innerCircle(0);
      f.innerCircle(40);
      f.chordAndStem(0);
      f.chordAndStem(40);
      // Both circles are joined at (30, 24), the connection offset that setSignalType gives to
      // this kind, so the signal line starts where the strokes meet.
      f.line(10, 20, 30, 24);
      f.line(50, 20, 30, 24);
      break;
    case 19:
      f.circle(0);
      f.arrow();
      // The letters stand outside the circle's box, at x below 0 and above 20.
      f.text(-24, -8, 0, 3, "E", kRight);
      f.text(20, -8, 44, 3, "A", kLeft);
      break;
    case 20:
      f.circle(0);
      f.arrow();
      f.text(4, -10, 16, 0, "3", kCentre);
      f.text(-24, -8, 0, 3, "2", kRight);
      f.text(20, -8, 44, 3, "4", kLeft);
      f.text(-14, 2, -4, 12, "1", kRight);
      f.text(24, 2, 34, 12, "5", kLeft);
      break;
    case 21:
      f.circle(0);
      drawEllipse(object, 7, 7, 13, 13, kStyleFilled, color, color, 1, target);
      break;
    case 22:
      f.circle(0);
      break;
    case 23: {
      // This kind is a solid disc with no separate fill to turn grey, so a selection replaces the
      // outline and the fill together.
      const ColorRef both = selected ? kSignalGrey : color;
      drawEllipse(object, 0, 0, 20, 20, kStyleFilled, both, both, 1, target);
      break;
    }
    default:
      break;  // an unknown kind is kept and hit-tested but shows nothing
  }
}

}  // namespace wendrel
