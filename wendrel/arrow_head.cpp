/*
 * Keeps an arrow triangle as a bounding box plus three corners measured from the box's top-left,
 * so moving the box moves the triangle with it. Placing computes both from the line's direction,
 * and drawing uses the stored corners without computing them again. The text and binary forms
 * carry the same eight numbers in the same order, after the base object's part. Reading accepts
 * any number, which is why drawing tests for finite values first.
 */
#include "wendrel/arrow_head.h"

#include <algorithm>
#include <cmath>

#include "wendrel/draw_primitives.h"
#include "wendrel/editor_state.h"
#include "wendrel/record_io.h"
#include "wendrel/signal_line.h"
#include "wendrel/undo_ring.h"
#include "wendrel/signal_values.h"

namespace wendrel {

ArrowHead::ArrowHead(bool loading) : GraphicObject(kTypeArrowHead, loading) {}

// The box is the smallest one around the tip and both base corners. With the tip at (100, 50) and
// base corners (80, 46) and (80, 54) it starts at (80, 46) and measures 20 × 8, and the stored
// corners become (20, 4), (0, 0) and (0, 8). The tip stays at index 0, where tip() reads it.
void ArrowHead::place(PointD from, PointD tip) {
  const ArrowCorners base = arrowHeadCorners(from.x, from.y, tip.x, tip.y, h_, w_);
  const double left = std::min({tip.x, base.left.x, base.right.x});
  const double top = std::min({tip.y, base.left.y, base.right.y});
  const double right = std::max({tip.x, base.left.x, base.right.x});
  const double bottom = std::max({tip.y, base.left.y, base.right.y});
  setX(left);
  setY(top);
  setWidth(right - left);
  setHeight(bottom - top);
  corners_[0] = {tip.x - left, tip.y - top};
  corners_[1] = {base.left.x - left, base.left.y - top};
  corners_[2] = {base.right.x - left, base.right.y - top};
}

bool ArrowHead::finite() const {
  for (const PointD& p : corners_) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return std::isfinite(h_) && std::isfinite(w_);
}

void ArrowHead::draw(RecordTarget* target) {
  // Done before the visibility test, so an arrow that has just been hidden loses its old cached
  // drawing too.
  if (target == nullptr) clearDrawCache();
  // A zero-length arrow has no direction and nothing to show.
  if (isHidden() || (getWidth() <= 0 && getHeight() <= 0) || !finite()) return;
  drawTriangle(*this, corners_[0].x, corners_[0].y, corners_[1].x, corners_[1].y, corners_[2].x,
               corners_[2].y, kStyleFilled, platform::kColorBlack,
               isSelected() ? kSignalGrey : platform::kColorBlack, 1, target);
}

// Returns 1 when the press was taken, 0 when the arrow is hidden, another tool is active or the
// point misses. Selecting comes last, so the deselection before it cannot undo it.
int ArrowHead::mouseDown(double x, double y) {
  if (isHidden() || currentToolMode() != kToolSelect || !containsGrown(x, y)) return 0;
  const PointD at = toAbsolute(this, {x, y});
  setPressed(this, at.x, at.y);
  deselectAll(this);
  setSelected(true);
  return 1;
}

// An arrow that its line knows as start or end is removed through the line, which keeps the line's
// own setting in step; otherwise the arrow only gets the hidden attribute. The undo step is
// recorded after the change. The result is 0 in either case.
int ArrowHead::deleteSelected() {
  if (!isSelected()) return 0;
  SignalLine* line = objectAs<SignalLine>(parentOf(this));
  setSelected(false);
  if (line != nullptr && line->startArrow() == this)
    line->setArrowAtStart(false);
  else if (line != nullptr && line->endArrow() == this)
    line->setArrowAtEnd(false);
  else
    addAttributes(kAttrHidden);
  if (line != nullptr) line->draw(nullptr);
  draw(nullptr);
  recordUndoStep();
  return 0;
}

void ArrowHead::writeText(LineWriter& out) const {
  GraphicObject::writeText(out);
  out.append(" x1 %.15g y1 %.15g x2 %.15g y2 %.15g x3 %.15g y3 %.15g h %.15g w %.15g",
             corners_[0].x, corners_[0].y, corners_[1].x, corners_[1].y, corners_[2].x,
             corners_[2].y, h_, w_);
}

bool ArrowHead::readText(TokenReader& in) {
  if (!GraphicObject::readText(in)) return false;
  static constexpr const char* kKeys[8] = {"x1", "y1", "x2", "y2", "x3", "y3", "h", "w"};
  // Values are collected here first, so the corners and sizes stay as they were unless all eight
  // pairs of key and number were read.
  double values[8];
  for (int i = 0; i < 8; ++i) {
    std::optional<double> value;
    if (!in.expectKey(kKeys[i]) || !(value = in.nextDouble())) {
      markUnregistered();
      return false;
    }
    values[i] = *value;
  }
  for (int i = 0; i < 3; ++i) corners_[i] = {values[2 * i], values[2 * i + 1]};
  h_ = values[6];
  w_ = values[7];
  return true;
}

void ArrowHead::writeBinary(BinaryWriter& out) const {
  GraphicObject::writeBinary(out);
  for (const PointD& p : corners_) {
    out.putF64(p.x);
    out.putF64(p.y);
  }
  out.putF64(h_);
  out.putF64(w_);
}

bool ArrowHead::readBinary(BinaryReader& in) {
  if (!GraphicObject::readBinary(in)) return false;
  // Unlike the text form this fills the fields directly, so a record that ends early leaves some
  // of them changed; the object is then marked unregistered.
  for (PointD& p : corners_) {
    if (!in.getF64(&p.x) || !in.getF64(&p.y)) {
      markUnregistered();
      return false;
    }
  }
  if (!in.getF64(&h_) || !in.getF64(&w_)) {
    markUnregistered();
    return false;
  }
  return true;
}

}  // namespace wendrel
