// Drawing, ending, branching, splitting and deleting signal lines with the mouse.

#include <cmath>

#include "wendrel/arrow_head.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/signal_connection.h"
#include "wendrel/signal_dialogs.h"
#include "wendrel/signal_element.h"
#include "wendrel/signal_line.h"
#include "wendrel/undo_ring.h"
#include "wendrel/signal_values.h"

namespace wendrel {

namespace {
// Carries a signal line through its life under the mouse. At most one line is under construction,
// known by an id in the editor state; startLine() sets it, and finishLine() or destroy() clears
// it. mouseDown() and mouseUp() both use endConstructionHere(), which puts a junction on this line
// and either starts a branch from it or ends the drawn line there. Completed edits are followed by
// recordUndoStep(), while a mere selection is not.
constexpr double kStartMargin = 0.01;  // starting a branch; ending one compares exactly
}  // namespace

// The state holds an object id, not a pointer, so the line is looked up on each call; the result
// is null when none is set.
SignalLine* lineUnderConstruction() {
  return objectAs<SignalLine>(findObject(editorState().line_under_construction));
}

void setLineUnderConstruction(SignalLine* line) {
  editorState().line_under_construction = line != nullptr ? line->objectId() : -1;
}

void destroyUnfinishedLine(SignalLine* line) {
  // A branch started on another line leaves its junction there; without the branch it would be
  // a dot that joins nothing. An element's own connection point stays with the element.
  auto* start = objectAs<SignalConnection>(findObject(line->connection1()));
  const bool junction = start != nullptr && objectAs<SignalLine>(parentOf(start)) != nullptr;
  // The line goes first: its destroy() looks up the connection and clears the link back, so
  // `start` must still exist then.
  line->destroy();
  if (junction) start->destroy();
}

void destroyUnfinishedLines(DiagramSheet* sheet) {
  for (SignalLine* line : sheet->signalLines())
    if (line->pointCount() == 1) destroyUnfinishedLine(line);
}

void finishLine(SignalLine* line) {
  if (lineUnderConstruction() == line) setLineUnderConstruction(nullptr);
  if (line == nullptr) return;
  const int32_t n = line->pointCount();
  if (n <= 1) {
    destroyUnfinishedLine(line);
    return;
  }
  line->setSelected(false);
  // Anchors must be set before layout(), which places the children from them. Four points give end
  // anchor 3 and description segment 1, the middle of segments 0 to 2; two points give 1 and 0.
  line->setArrowAtEndAnchor(n - 1, line->arrowAtEndRelPos());
  line->setDescriptionAnchor((n - 1) / 2, line->descriptionRelPos());
  line->layout();
}

SignalLine* startLine(DiagramSheet* sheet, PointD start, int32_t connection_id) {
  auto* line = new SignalLine();
  insertChild(sheet, line, 0);
  setLineUnderConstruction(line);
  line->setConnection1(connection_id);
  deselectAll(sheet);
  line->setSelected(true);
  // The line must already be a child of the sheet here, since both this conversion and the grid
  // position in storePoint() depend on it.
  const PointD at = convertBetween(sheet, start, line);
  line->appendPoint(at.x, at.y, kPointSelected);
  return line;
}

void SignalLine::destroy() {
  const DiagramSheet* s = sheet();
  if (s != nullptr && !s->tearingDown()) {
    if (lineUnderConstruction() == this) setLineUnderConstruction(nullptr);
    for (const int32_t id : {connection1_, connection2_}) {
      auto* connection = objectAs<SignalConnection>(findObject(id));
      // A connection that meanwhile belongs to another line keeps its link.
      if (connection != nullptr && connection->connLine() == objectId())
        connection->setConnLine(-1);
    }
  }
  points_.release();
  GraphicObject::destroy();
}

// An end counts as attached only while its connection can still be found. Index -1, the answer of
// pointNear() for no point, gives false, so callers can pass it on unchecked.
bool SignalLine::isAttachedEnd(int32_t index) const {
  if (index < 0) return false;
  if (index == 0 && findObject(connection1_) != nullptr) return true;
  return index == pointCount() - 1 && findObject(connection2_) != nullptr;
}

int32_t SignalLine::hitPoint(double x, double y) const { return pointNear(x, y, kPointGrip); }

// With no `other`, a new line starts at the junction; otherwise `other` gets its last point here
// and finishLine() completes it. The margin picks the axis for the weight: x values 0.005 apart
// count as equal under 0.01, so y is used, but under 0 x is used.
void SignalLine::endConstructionHere(SignalLine* other, PointD at, double margin) {
  auto* connection = new SignalConnection();
  connection->setX(at.x - connection->getWidth() / 2);
  connection->setY(at.y - connection->getHeight() / 2);
  int32_t segment;
  const PointD on = snapToLine(at, &segment);
  connection->setPointNo(std::max(segment, 0));
  connection->setRelPos(segment >= 0 ? relativePosition(on, pointPosition(segment),
                                                        pointPosition(segment + 1), margin)
                                     : 0.5);
  appendChild(this, connection);
  connection->draw(nullptr);
  if (other == nullptr) {
    DiagramSheet* s = sheet();
    if (s == nullptr) {
      connection->destroy();
      return;
    }
    SignalLine* line = startLine(s, convertBetween(this, at, s), connection->objectId());
    connection->setConnLine(line->objectId());
    connection->setConnectedWithStart(true);
    return;
  }
  connection->setConnLine(other->objectId());
  connection->setConnectedWithStart(false);
  other->setConnection2(connection->objectId());
  const PointD end = convertBetween(this, at, other);
  other->appendPoint(end.x, end.y, 0);
  finishLine(other);
  deselectAll(this);
}

int SignalLine::mouseDown(double x, double y) {
  if (isHidden()) return 0;
  const int tool = currentToolMode();
  const bool inside = containsGrown(x, y);
  if (inside && tool == kToolSelect) {
    const int32_t index = hitPoint(x, y);
    if (index >= 0 && !isAttachedEnd(index)) {
      const PointD at = toAbsolute(this, {x, y});
      setPressed(this, at.x, at.y);
      // Deselecting comes before marking, because setSelected(false) on this line would clear both
      // the point flag and kAttrPointEdit again.
      deselectAll(this);
      setPointFlags(index, kPointSelected);
      addAttributes(kAttrPointEdit);
      GraphicObject::setSelected(true);
      draw(nullptr);
      return 1;
    }
  }
  if (const int answer = GraphicObject::mouseDown(x, y); answer != 0) return answer;
  if (!inside) return 0;
  PointD at{x, y};
  const bool on_line = hitSegment(&at, kLineGrip);
  const int32_t index = pointNear(at.x, at.y, kPointGrip);
  if (tool == kToolSelect) {
    if (!on_line || isAttachedEnd(index)) return 0;
    deselectAll(this);
    setSelected(true);
    draw(nullptr);
    return 1;
  }
  if (!on_line) return 0;
  if (tool == kToolSignalLine) {
    if (isAttachedEnd(index)) return 0;
    SignalLine* other = lineUnderConstruction();
    if (other == this) return 0;
    endConstructionHere(other, at, other == nullptr ? kStartMargin : 0);
    recordUndoStep();
    return 1;
  }
  if (tool == kToolSplit) {
    int32_t segment;
    snapToLine(at, &segment);
    if (segment < 0) return 0;
    deselectAll(this);
    setSelected(true);
    // The new point goes between the two ends of the segment: on segment 1 it becomes point 2 and
    // the old point 2 becomes point 3.
    insertPoint(segment + 1, at, kPointSelected);
    recordUndoStep();
    return 1;
  }
  return 0;
}

int SignalLine::mouseUp(double x, double y) {
  if (const int result = GraphicObject::mouseUp(x, y); result != 0) return result;
  if (isHidden() || currentToolMode() != kToolSignalLine) return 0;
  auto* element = objectAs<SignalElement>(pressedObject());
  SignalLine* drawn = lineUnderConstruction();
  if (element == nullptr || drawn == nullptr || drawn == this) return 0;
  PointD r{x, y};
  if (!hitSegment(&r, kLineGrip)) return 0;
  clearPress();
  // Down from the element's connection point, then across to where the pointer let go: the
  // route the pointer feedback previewed, its turn on whole units.
  const PointD s = convertBetween(element, element->connectionOffset(), this);
  // From s (0, 0) to r (40, 100) the turn is at 100 - 20 = 80, so the bends are (0, 40) and (0,
  // 80).
  const RouteBends bends = routeBends(s, r, r.y - std::trunc(std::fabs(s.x - r.x) / 2));
  for (const PointD& p : {s, bends.first, bends.second}) {
    // Converted inside the loop because each appendPoint() can move the origin of `drawn`.
    const PointD at = convertBetween(this, p, drawn);
    drawn->appendPoint(at.x, at.y, 0);
  }
  endConstructionHere(drawn, r, 0);
  recordUndoStep();
  return 1;
}

int SignalLine::doubleClick(double x, double y) {
  if (isHidden() || currentToolMode() != kToolSelect) return 0;
  if (const int answer = GraphicObject::doubleClick(x, y); answer != 0) return answer;
  if (!containsGrown(x, y)) return 0;
  PointD at{x, y};
  const int32_t index = pointNear(x, y, 10);
  if (!hitSegment(&at, kLineGrip) || isAttachedEnd(index)) return 0;
  SignalLineDialogValues values;
  values.arrow_at_start = arrow_at_start_;
  values.arrow_at_end = arrow_at_end_;
  values.description_shown = show_description_;
  values.color = color_;
  // A cancelled dialog changes nothing and records no undo step, yet the double click still counts
  // as handled.
  if (editSignalLineDialog(values)) {
    setArrowAtStart(values.arrow_at_start);
    setArrowAtEnd(values.arrow_at_end);
    setShowDescription(values.description_shown);
    color_ = values.color;
    layout();
    recordUndoStep();
  }
  return 1;
}

int SignalLine::deleteSelected() {
  if (const int answer = GraphicObject::deleteSelected(); answer != 0) return answer;
  if (!isSelected()) return 0;
  // A point is removed only when at least two remain; with two points or fewer, or outside point
  // editing, the whole line goes. The search stops at the first marked point, and if none is
  // marked the line is kept.
  if ((attributes() & kAttrPointEdit) != 0 && pointCount() > 2) {
    int32_t chosen = -1;
    for (int32_t i = 0; i < pointCount() && chosen < 0; ++i) {
      if ((pointAt(i).flags & kPointSelected) != 0) chosen = i;
    }
    if (chosen < 0) return 0;
    removePoint(chosen);
  } else {
    destroy();
  }
  recordUndoStep();
  return 0;
}

}  // namespace wendrel
