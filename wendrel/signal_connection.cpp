/*
 * Ties one end of a signal line to a point on the sheet and keeps that end on the point's centre.
 * The tie is held on both sides by object id: the connection stores its line and which end it
 * holds, and the line stores the connection of that end. Moving the connection rewrites the line's
 * first or last point, and destroying it clears the line's id. With the signal line tool a click
 * starts a line here or finishes the one under construction; with the select tool a click selects,
 * and dragging only previews the move.
 */
#include "wendrel/signal_connection.h"

#include "wendrel/diagram_sheet.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_state.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/record_io.h"
#include "wendrel/signal_dialogs.h"
#include "wendrel/signal_line.h"
#include "wendrel/undo_ring.h"
#include "wendrel/signal_values.h"

namespace wendrel {

namespace {
// A line end moved by a connection lays its line out, which may move connections on it that
// other lines end at: a damaged file could make that a loop.
int g_moving_depth = 0;
// At this depth the connection itself still moves, but the end of its line stays where it is.
constexpr int kMaxMovingDepth = 16;
}  // namespace

SignalConnection::SignalConnection(bool loading) : GraphicObject(kTypeSignalConnection, loading) {
  GraphicObject::setWidth(10);
  GraphicObject::setHeight(10);
  setBoundingBoxTolerance(5);
}

// Looked up by id on each call instead of keeping a pointer, since the line can be destroyed
// independently. Callers must handle null.
SignalLine* SignalConnection::attachedLine() const {
  return objectAs<SignalLine>(findObject(conn_line_));
}

// getX and getY are relative to the parent, so the centre is converted from the parent's frame to
// the sheet's.
PointD SignalConnection::centreOnSheet() const {
  const PointD centre{getX() + getWidth() / 2, getY() + getHeight() / 2};
  return convertBetween(parentOf(this), centre, sheetOf(const_cast<SignalConnection*>(this)));
}

// Lets go of the line but does not destroy it. This comes before the base destroy, while the sheet
// and the line can still be found from here.
void SignalConnection::destroy() {
  const DiagramSheet* sheet = sheetOf(this);
  if (sheet != nullptr && !sheet->tearingDown()) {
    if (SignalLine* line = attachedLine()) {
      // The id is cleared only if the line still names this connection at that end, so a line
      // since tied to another connection keeps its new tie.
      if (connected_with_start_ && line->connection1() == objectId()) line->setConnection1(-1);
      if (!connected_with_start_ && line->connection2() == objectId()) line->setConnection2(-1);
    }
  }
  GraphicObject::destroy();
}

// Puts the held end of the line on this connection's centre, in the line's own coordinates. The
// held end is point 0 for a start and the last point otherwise: index 3 of a line with four
// points.
void SignalConnection::moveLineEnd() {
  SignalLine* line = attachedLine();
  if (line == nullptr || line->pointCount() == 0 || g_moving_depth >= kMaxMovingDepth) return;
  ++g_moving_depth;
  const PointD centre =
      convertBetween(parentOf(this), {getX() + getWidth() / 2, getY() + getHeight() / 2}, line);
  line->setPointPosition(connected_with_start_ ? 0 : line->pointCount() - 1, centre);
  --g_moving_depth;
}

// Calling GraphicObject::setX directly moves the connection without its line; use this override
// when the line has to follow.
void SignalConnection::setX(double x) {
  GraphicObject::setX(x);
  moveLineEnd();
}

void SignalConnection::setY(double y) {
  GraphicObject::setY(y);
  moveLineEnd();
}

void SignalConnection::draw(RecordTarget* target) {
  // A null target means a redraw for the screen cache, which is dropped even for a hidden object
  // so that no old picture remains.
  if (target == nullptr) clearDrawCache();
  if (isHidden()) return;
  const double w = getWidth();
  const double h = getHeight();
  if (isSelected()) {
    // The highlight is drawn first so that the dot or stroke lies on top. With the default size 10
    // and tolerance 5 it runs from -5 to 15 on both axes.
    const double t = boundingBoxTolerance();
    drawRectangle(*this, -t, -t, w + t, h + t, kStyleFilled, platform::kColorBlack, kSignalGrey, 1,
                  target);
  }
  switch (connection_type_) {
    case kConnectionOr:
      drawEllipse(*this, 0, 0, w, h, kStyleFilled, platform::kColorBlack, platform::kColorBlack, 1,
                  target);
      break;
    case kConnectionAndRising:
      drawLine(*this, w, 0, 0, h, 0, platform::kColorBlack, 2, target);
      break;
    case kConnectionAndFalling:
      drawLine(*this, 0, 0, w, h, 0, platform::kColorBlack, 2, target);
      break;
    default:
      break;
  }
}

int SignalConnection::mouseDown(double x, double y) {
  if (isHidden() || !containsGrown(x, y)) return 0;
  const int tool = currentToolMode();
  if (tool == kToolSignalLine) {
    // A connection holds one line at most. The click is still answered with 1, so it counts as
    // handled.
    if (attachedLine() != nullptr) return 1;
    DiagramSheet* sheet = sheetOf(this);
    if (sheet == nullptr) return 1;
    const PointD centre = centreOnSheet();
    // A line already under construction ends here. Its last point and both ids must be in place
    // before finishLine is called.
    if (SignalLine* drawn = lineUnderConstruction()) {
      conn_line_ = drawn->objectId();
      connected_with_start_ = false;
      const PointD end = convertBetween(sheet, centre, drawn);
      drawn->appendPoint(end.x, end.y, 0);
      drawn->setConnection2(objectId());
      finishLine(drawn);
    } else {
      SignalLine* started = startLine(sheet, centre, objectId());
      conn_line_ = started->objectId();
      connected_with_start_ = true;
    }
    recordUndoStep();
    return 1;
  }
  if (tool != kToolSelect) return 0;
  // The press is stored in absolute coordinates, which stay valid whatever frame a later mouse
  // move is given in.
  const PointD at = toAbsolute(this, {x, y});
  setPressed(this, at.x, at.y);
  deselectAll(this);
  setSelected(true);
  return 1;
}

int SignalConnection::doubleClick(double x, double y) {
  if (isHidden() || !containsGrown(x, y)) return 0;
  // The dialog works on a copy, so a cancelled dialog leaves the connection as it was.
  ConnectionDialogValues values;
  values.kind = connection_type_;
  if (editConnectionDialog(values)) {
    connection_type_ = values.kind;
    draw(nullptr);
    recordUndoStep();
  }
  return 1;
}

int SignalConnection::mouseMove(double x, double y) {
  if (const int answer = GraphicObject::mouseMove(x, y); answer != 0) return answer;
  const int tool = currentToolMode();
  if (pressedObject() == this) {
    if (tool != kToolSelect) return 0;
    setCursor(kCursorMove);
    SignalLine* parent = objectAs<SignalLine>(parentOf(this));
    removeOverlay();
    // The mouse position is relative to this object; adding its own corner gives the parent's
    // frame, which snapToLine and toSheet work in.
    PointD at{x + getX(), y + getY()};
    if (parent != nullptr) at = parent->snapToLine(at, nullptr);
    const GraphicObject* frame = parentOf(this);
    const PointD on_sheet = toSheet(frame, at);
    overlayCrossHair(on_sheet);
    // Half the size plus the tolerance: 5 + 5 gives a box of 20 by 20 around the pointer with the
    // default values.
    const double half = getWidth() / 2 + boundingBoxTolerance();
    overlayDottedBox({on_sheet.x - half, on_sheet.y - half, 2 * half, 2 * half});
    if (SignalLine* line = attachedLine(); line != nullptr && line->pointCount() >= 2) {
      // The neighbour of the held end stays put while dragging, so the preview runs from there.
      // With two points this is the opposite end: index 1 for a start, 0 for an end.
      const int32_t index = connected_with_start_ ? 1 : line->pointCount() - 2;
      overlayDottedLine(toSheet(line, line->pointPosition(index)), on_sheet);
    }
    showOverlay();
    return 1;
  }
  if (tool == kToolSelect && containsGrown(x, y)) {
    setCursor(kCursorNormal);
    return 1;
  }
  return 0;
}

int SignalConnection::deleteSelected() {
  if (!isSelected()) return 0;
  destroy();
  recordUndoStep();
  return 1;
}

// The keys and their order must match readText, which expects them one after another.
void SignalConnection::writeText(LineWriter& out) const {
  GraphicObject::writeText(out);
  out.append(
      " connectionType %d connLine %ld connectedWithStartPointP %d connectionPointNo %d "
      "connectionRelPos %.15g",
      connection_type_, static_cast<long>(conn_line_), connected_with_start_ ? 1 : 0, point_no_,
      rel_pos_);
}

bool SignalConnection::readText(TokenReader& in) {
  if (!GraphicObject::readText(in)) return false;
  std::optional<int64_t> kind, line, start, index;
  std::optional<double> r;
  // The chain stops at the first missing key or number. The members are assigned only after the
  // whole chain and the range checks succeed, so a bad record leaves them unchanged.
  const bool keys = in.expectKey("connectionType") && (kind = in.nextInteger()) &&
                    in.expectKey("connLine") && (line = in.nextInteger()) &&
                    in.expectKey("connectedWithStartPointP") && (start = in.nextInteger()) &&
                    in.expectKey("connectionPointNo") && (index = in.nextInteger()) &&
                    in.expectKey("connectionRelPos") && (r = in.nextDouble());
  if (!keys || *kind < INT32_MIN || *kind > INT32_MAX || *index < INT32_MIN || *index > INT32_MAX) {
    markUnregistered();
    return false;
  }
  connection_type_ = static_cast<int32_t>(*kind);
  // A line id outside the registry's range does not reject the record; it becomes -1, which means
  // no line.
  conn_line_ = (*line >= 0 && *line < ObjectRegistry::kCapacity) ? static_cast<int32_t>(*line) : -1;
  connected_with_start_ = *start != 0;
  point_no_ = static_cast<int32_t>(*index);
  rel_pos_ = *r;
  return true;
}

void SignalConnection::writeBinary(BinaryWriter& out) const {
  GraphicObject::writeBinary(out);
  out.putI32(connection_type_);
  out.putI32(conn_line_);
  out.putI32(connected_with_start_ ? 1 : 0);
  out.putI32(point_no_);
  out.putF64(rel_pos_);
}

// Fields come in the order writeBinary puts them, and are held in locals until the last one has
// been read.
bool SignalConnection::readBinary(BinaryReader& in) {
  if (!GraphicObject::readBinary(in)) return false;
  int32_t kind, line, start, index;
  double r;
  if (!in.getI32(&kind) || !in.getI32(&line) || !in.getI32(&start) || !in.getI32(&index) ||
      !in.getF64(&r)) {
    markUnregistered();
    return false;
  }
  connection_type_ = kind;
  conn_line_ = line;
  connected_with_start_ = start != 0;
  point_no_ = index;
  rel_pos_ = r;
  return true;
}

}  // namespace wendrel
