// Pointer feedback over signal lines and their arrow heads: a dragged point, the split tool's
// handle, where a new line would branch off, and where a dragged arrow would land.

#include <cmath>

#include "wendrel/arrow_head.h"
#include "wendrel/diagram_row.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_state.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/signal_element.h"
#include "wendrel/signal_line.h"
#include "wendrel/signal_values.h"

namespace wendrel {

namespace {
constexpr double kHandleRadius = 4;
constexpr uint32_t kPreviewGrey = 0xC0C0C0;

// Centres the dot on `at`: (100, 50) gives the box (96, 46) to (104, 54). Without an overlay
// nothing is drawn.
void overlayHandle(PointD at) {
  if (GraphicObject* overlay = editorState().overlay) {
    drawEllipse(*overlay, at.x - kHandleRadius, at.y - kHandleRadius, at.x + kHandleRadius,
                at.y + kHandleRadius, kStyleFilled, platform::kColorBlack, platform::kColorWhite, 1,
                nullptr);
  }
}

// The press is re-expressed in the object's own coordinates, because its points and its box are
// tested there.
PointD pressRelativeTo(const GraphicObject* object) {
  return convertBetween(nullptr, {editorState().press.x, editorState().press.y}, object);
}

bool shiftHeld() {
  const EditorHost* host = editorState().host;
  return host != nullptr && host->shiftDown();
}
}  // namespace

// A nonzero answer means the move is dealt with, so the order of the cases sets their priority:
// the base class, a dragged point, then the split tool, branching and plain hovering over the
// line.
int SignalLine::mouseMove(double x, double y) {
  if (const int answer = GraphicObject::mouseMove(x, y); answer != 0) return answer;
  if (isHidden()) return 0;
  const int tool = currentToolMode();
  GraphicObject* pressed = pressedObject();
  if (pressed == this && tool == kToolSelect) {
    const PointD press = pressRelativeTo(this);
    // The point is found from where the press happened, not from where the pointer is now;
    // otherwise the drag would lose its point after moving further than the grip. An attached end
    // is not draggable and falls through to the hover cases.
    const int32_t index = pointNear(press.x, press.y, kPointGrip);
    if (index >= 0 && !isAttachedEnd(index)) {
      removeOverlay();
      PointD at{x, y};
      if (shiftHeld()) at = alignPoint(at, index);
      const PointD pointer = toSheet(this, at);
      // An end point has one neighbour and gets one dotted line; an inner point gets two.
      if (index > 0) overlayDottedLine(toSheet(this, pointPosition(index - 1)), pointer);
      if (index + 1 < pointCount())
        overlayDottedLine(toSheet(this, pointPosition(index + 1)), pointer);
      overlayHandle(pointer);
      showOverlay();
      return 1;
    }
  }
  if (!containsGrown(x, y)) return 0;
  PointD at{x, y};
  if (!hitSegment(&at, kLineGrip)) return 0;
  if (tool == kToolSplit) {
    removeOverlay();
    const PointD pointer = toSheet(this, at);
    overlayHandle(pointer);
    overlayCrossHair(pointer);
    showOverlay();
    return 1;
  }
  SignalLine* drawn = lineUnderConstruction();
  // The line being drawn offers no branch point on itself, and a press that began on a step point
  // gets no branch preview here.
  if (tool == kToolSignalLine && drawn != this && objectAs<StepPoint>(pressed) == nullptr) {
    setCursor(kCursorOverPoint);
    removeOverlay();
    const PointD r = snapToLine(at, nullptr);
    overlayCrossHair(toSheet(this, r));
    if (auto* element = objectAs<SignalElement>(pressed)) {
      const PointD s = convertBetween(element, element->connectionOffset(), this);
      // The height passed lies half the horizontal distance below r.y in value: s.x = 100, r.x =
      // 40 and r.y = 200 give 200 - 30 = 170.
      const RouteBends bends = routeBends(s, r, r.y - std::fabs(s.x - r.x) / 2);
      const PointD route[4] = {s, bends.first, bends.second, r};
      for (int i = 0; i < 3; ++i)
        overlayDottedLine(toSheet(this, route[i]), toSheet(this, route[i + 1]));
    } else if (drawn != nullptr && drawn->pointCount() > 0) {
      overlayDottedLine(toSheet(drawn, drawn->pointPosition(drawn->pointCount() - 1)),
                        toSheet(this, r));
    }
    showOverlay();
    return 1;
  }
  if (tool == kToolSelect) {
    setCursor(kCursorNormal);
    return 1;
  }
  return 0;
}

// Unless this arrow itself is being dragged with the select tool, only the cursor changes, and
// only with the pointer over it. A drag is followed wherever the pointer goes.
int ArrowHead::mouseMove(double x, double y) {
  if (isHidden()) return 0;
  const int tool = currentToolMode();
  auto* line = objectAs<SignalLine>(parentOf(this));
  if (pressedObject() != this || tool != kToolSelect || line == nullptr) {
    if (!containsGrown(x, y)) return 0;
    setCursor(tool);
    return 1;
  }
  setCursor(kCursorMove);
  removeOverlay();
  int32_t segment;
  // `segment` has no initial value and is filled in by snapToLine(); a negative one leaves just
  // the cross-hair.
  const PointD snapped = line->snapToLine(convertBetween(this, {x, y}, line), &segment);
  overlayCrossHair(toSheet(line, snapped));
  if (segment >= 0) {
    // The start arrow points back along its segment, so its base lies towards the later point; the
    // end arrow's lies towards the earlier one. On segment 2 that is point 3 or point 2.
    const bool start = line->startArrow() == this;
    const PointD far = line->pointPosition(start ? segment + 1 : segment);
    // Within one unit on both axes the two points give no usable direction for the triangle.
    if (std::fabs(far.x - snapped.x) > 1 || std::fabs(far.y - snapped.y) > 1) {
      const ArrowCorners base =
          arrowHeadCorners(far.x, far.y, snapped.x, snapped.y, length(), baseWidth());
      // The corners are worked out in the line's coordinates and converted one by one, since the
      // overlay is drawn in sheet coordinates.
      const PointD tip = toSheet(line, snapped);
      const PointD left = toSheet(line, base.left);
      const PointD right = toSheet(line, base.right);
      if (GraphicObject* overlay = editorState().overlay) {
        drawTriangle(*overlay, tip.x, tip.y, left.x, left.y, right.x, right.y, kStyleFilled,
                     platform::kColorBlack, kPreviewGrey, 1, nullptr);
      }
    }
  }
  showOverlay();
  return 1;
}

}  // namespace wendrel
