// What presses and releases over diagram rows and step points do to signal objects: placing
// elements, drawing lines point by point, routing a line to a step, and the drops of dragged
// elements, line points, arrow heads and connections.

#include <algorithm>
#include <cmath>

#include "wendrel/arrow_head.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/signal_connection.h"
#include "wendrel/signal_element.h"
#include "wendrel/signal_line.h"
#include "wendrel/undo_ring.h"
#include "wendrel/signal_values.h"

namespace wendrel {

namespace {
constexpr double kDropMargin = 0.01;
// Bounds for where an arrow may sit on its segment: a start arrow dropped at 0.02 moves to 0.05,
// an end arrow dropped at 0.98 moves to 0.95.
constexpr double kStartArrowLeast = 0.05;
constexpr double kEndArrowMost = 0.95;

// Without a host the key counts as not held; controlHeld follows the same rule.
bool shiftHeld() {
  const EditorHost* host = editorState().host;
  return host != nullptr && host->shiftDown();
}

bool controlHeld() {
  const EditorHost* host = editorState().host;
  return host != nullptr && host->controlDown();
}

// The segment and relative position of the release at `at` (relative to the row) moved onto
// `line`; false when the line has no segment.
bool dropOnLine(const GraphicObject* row, SignalLine* line, double x, double y, int32_t* segment,
                double* r) {
  // Segment i runs from point i to point i + 1, so both ends may be read only once the index is
  // known not to be negative. On false, `r` stays unset and callers must not use it.
  const PointD on = line->snapToLine(convertBetween(row, {x, y}, line), segment);
  if (*segment < 0) return false;
  *r = relativePosition(on, line->pointPosition(*segment), line->pointPosition(*segment + 1),
                        kDropMargin);
  return true;
}

// Appends `points` (relative to `from`) to the line, finishes it with its end arrow on.
void endRoutedLine(SignalLine* line, const GraphicObject* from, const PointD* points, int count) {
  // Each point is converted just before it is appended, so the conversion uses the line as the
  // previous append left it.
  for (int i = 0; i < count; ++i) {
    const PointD at = convertBetween(from, points[i], line);
    line->appendPoint(at.x, at.y, 0);
  }
  // The undo step is recorded after the arrow and the layout, so that one step covers the whole
  // finished line.
  finishLine(line);
  deselectAll(line);
  line->setArrowAtEnd(true);
  line->layout();
  recordUndoStep();
}
}  // namespace

// Columns count from 1: with a step width of 20, x = 45 gives trunc(65 / 20) = 3 and a centre at
// 20 * 2.5 = 50, the middle of 40 to 60. The element is centred on the row's height whatever the
// pointer's y. moveFeedbackOfTool previews the spot with the same formula, so change both
// together.
int DiagramRow::placeSignalElement(double x) {
  DiagramSheet* sheet = sheetOf(this);
  if (sheet == nullptr || !(sheet->stepWidth() > 0)) return 0;
  const double step_width = sheet->stepWidth();
  // The lower bound of 0 keeps the clamp below valid: its upper limit must not be less than its
  // lower one, even when the sheet has no steps.
  const double last = std::max(sheet->maxSteps() - 1, 0);
  const double step = std::clamp(std::trunc((x + step_width) / step_width), 0.0, last);
  auto* element = new SignalElement();
  insertChild(sheet, element, 0);
  element->setSignalType(editorState().default_signal_type);
  const PointD centre = convertBetween(this, {step_width * (step - 0.5), getHeight() / 2}, sheet);
  // The size is read after the signal type is set, because the offset from the centre must use the
  // size of the element as placed.
  element->setX(centre.x - element->getWidth() / 2);
  element->setY(centre.y - element->getHeight() / 2);
  deselectAll(this);
  element->setSelected(true);
  recordUndoStep();
  redrawTree(this, nullptr);
  return 1;
}

// The first press creates the line as a child of the sheet and then adds its first point; later
// presses add to that same line until one of them finishes it.
int DiagramRow::addLinePoint(double x, double y) {
  DiagramSheet* sheet = sheetOf(this);
  if (sheet == nullptr) return 0;
  SignalLine* line = lineUnderConstruction();
  if (line == nullptr) {
    line = new SignalLine();
    insertChild(sheet, line, 0);
    setLineUnderConstruction(line);
    deselectAll(this);
    line->setSelected(true);
  }
  PointD at = convertBetween(this, {x, y}, line);
  const int32_t n = line->pointCount();
  // Takes the selection off the previous last point, so that the new one can carry it. The mask is
  // widened to 64 bits before it is inverted, which keeps the high flag bits.
  if (n > 0) line->setPointFlags(n - 1, line->pointAt(n - 1).flags & ~int64_t{kPointSelected});
  // hitSegment gets a copy to work on, so `at` still holds the pointer position for the append. A
  // press on the line itself, or with Control held, finishes the line without adding a point.
  PointD on_line = at;
  if (line->hitSegment(&on_line, kLineGrip) || controlHeld()) {
    finishLine(line);
  } else {
    if (shiftHeld()) at = line->alignPoint(at, n);
    line->appendPoint(at.x, at.y, kPointSelected);
  }
  recordUndoStep();
  redrawTree(this, nullptr);
  return 1;
}

// Chooses the action by the type of the pressed object. 1 means the release was handled, even if
// nothing moved; 0 means it was not.
int DiagramRow::dropSignalObject(GraphicObject* pressed, double x, double y) {
  const int tool = currentToolMode();
  const bool inside = containsGrown(x, y);
  // Copied up front because the branches below clear the press before they convert its position.
  const PointD press{editorState().press.x, editorState().press.y};
  if (auto* element = objectAs<SignalElement>(pressed)) {
    SignalLine* line = lineUnderConstruction();
    if (tool == kToolSignalLine && line != nullptr && inside) {
      clearPress();
      DiagramSheet* sheet = sheetOf(this);
      const StepAndState at = snap(x, y);
      // Must give the route that previewRouteFromElement shows. For s = (10, 50) and r = (60, 20)
      // the height passed to routeBends is 20 - 50 / 2 = -5. Only the bends and the target are
      // appended, while the preview also draws from s.
      const PointD s = convertBetween(element, element->connectionOffset(), this);
      const PointD r{(sheet != nullptr ? sheet->stepWidth() : 0) * at.step, stateY(at.state)};
      const RouteBends bends = routeBends(s, r, r.y - std::fabs(s.x - r.x) / 2);
      const PointD route[3] = {bends.first, bends.second, r};
      endRoutedLine(line, this, route, 3);
      return 1;
    }
    if ((tool == kToolSelect || tool == kToolSignalElement) && inside) {
      clearPress();
      const PointD from = convertBetween(nullptr, press, element);
      const PointD to = convertBetween(this, {x, y}, element);
      // Both positions are in the element's own coordinates. When dragTo answers 0, no undo step
      // is recorded and the release counts as not handled.
      if (element->dragTo(from.x, from.y, to.x, to.y) == 0) return 0;
      recordUndoStep();
      return 1;
    }
    return 0;
  }
  if (tool != kToolSelect) return 0;
  if (auto* line = objectAs<SignalLine>(pressed)) {
    clearPress();
    const PointD from = convertBetween(nullptr, press, line);
    const int32_t index = line->pointNear(from.x, from.y, kPointGrip);
    // The press was not near a point of the line, so there is nothing to move, but the release is
    // still used up.
    if (index < 0) return 1;
    PointD to = convertBetween(this, {x, y}, line);
    if (shiftHeld()) to = line->alignPoint(to, index);
    line->setPointPosition(index, to);
    recordUndoStep();
    return 1;
  }
  if (auto* arrow = objectAs<ArrowHead>(pressed)) {
    clearPress();
    auto* line = objectAs<SignalLine>(parentOf(arrow));
    int32_t j;
    double r;
    if (line == nullptr || !dropOnLine(this, line, x, y, &j, &r)) return 1;
    // A start arrow is anchored to the near end of the segment, an end arrow to the far end:
    // dropped on segment 2, they get anchors 2 and 3.
    if (line->startArrow() == arrow)
      line->setArrowAtStartAnchor(j, std::max(r, kStartArrowLeast));
    else
      line->setArrowAtEndAnchor(j + 1, std::min(r, kEndArrowMost));
    line->layout();
    recordUndoStep();
    return 1;
  }
  if (auto* connection = objectAs<SignalConnection>(pressed)) {
    auto* line = objectAs<SignalLine>(parentOf(connection));
    if (line == nullptr) return 0;
    clearPress();
    int32_t j;
    double r;
    if (!dropOnLine(this, line, x, y, &j, &r)) return 1;
    connection->setPointNo(j);
    connection->setRelPos(r);
    line->layout();
    recordUndoStep();
    return 1;
  }
  return 0;
}

// With a line under construction, this point's centre becomes its last point and the line is
// finished. Otherwise a line starts at the centre, and this point is recorded as pressed so that
// mouseUp on another step point can complete the route.
int StepPoint::startOrEndLine(double x, double y) {
  DiagramSheet* sheet = sheetOf(this);
  if (sheet == nullptr) return 0;
  const PointD centre{getWidth() / 2, getHeight() / 2};
  if (SignalLine* line = lineUnderConstruction()) {
    const PointD at = convertBetween(this, centre, line);
    line->appendPoint(at.x, at.y, 0);
    finishLine(line);
    deselectAll(this);
    recordUndoStep();
    return 1;
  }
  startLine(sheet, convertBetween(this, centre, sheet), -1);
  const PointD abs = toAbsolute(this, {x, y});
  setPressed(this, abs.x, abs.y);
  return 1;
}

int StepPoint::mouseUp(double x, double y) {
  if (isHidden() || currentToolMode() != kToolSignalLine || !containsGrown(x, y)) return 0;
  GraphicObject* pressed = pressedObject();
  SignalLine* line = lineUnderConstruction();
  // A release on the point that was pressed returns 0 and leaves the line open, so drawing can go
  // on press by press.
  if (pressed == this || objectAs<StepPoint>(pressed) == nullptr || line == nullptr ||
      line->pointCount() == 0)
    return 0;
  clearPress();
  const PointD first = convertBetween(line, line->pointPosition(0), this);
  const PointD c{getWidth() / 2, getHeight() / 2};
  // With c = (5, 5) and first = (45, 65), xm is 25 + kRouteOffset and ym is 35, so the route runs
  // through (xm, 50) and (xm, 20) to (5, 5). StepPoint::mouseMove previews the same route and has
  // to stay in step.
  const double xm = (c.x + first.x) / 2 + (c.y < first.y ? kRouteOffset : -kRouteOffset);
  const double ym = (c.y + first.y) / 2;
  const PointD route[3] = {{xm, (first.y + ym) / 2}, {xm, (c.y + ym) / 2}, c};
  endRoutedLine(line, this, route, 3);
  return 1;
}

}  // namespace wendrel
