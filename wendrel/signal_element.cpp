/*
 * Handles placing, moving, connecting, editing and storing a signal element. The element owns two
 * children in fixed places, a hidden connection point and a label, and a signal line hangs on the
 * connection point. Its position is kept twice: as a corner relative to the parent, and as a
 * centre in steps and rows of the sheet. setX and setY derive the second from the first, while
 * relayout goes the other way after the grid has changed. Each of them then sets the connection
 * point again, which pulls the line's end along.
 */
#include "wendrel/signal_element.h"

#include <cmath>

#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/object_registry.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/record_io.h"
#include "wendrel/signal_connection.h"
#include "wendrel/signal_dialogs.h"
#include "wendrel/signal_line.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"
#include "wendrel/signal_values.h"

namespace wendrel {

namespace {
constexpr double kLabelWidth = 40;
constexpr double kLabelHeight = 20;
}  // namespace

// The base setters are used because the element's own setX and setY also update the grid centre
// and redraw.
SignalElement::SignalElement(bool loading) : GraphicObject(kTypeSignalElement, loading) {
  GraphicObject::setWidth(20);
  GraphicObject::setHeight(20);
  setAttributes(kAttrMovable);
  // An element being loaded gets no children here, so connectionPoint and label can be null and
  // their users check for it.
  if (loading) return;
  auto* connection = new SignalConnection();
  connection->addAttributes(kAttrHidden);
  // With no size, the connection's centre falls exactly on (x_conn_, y_conn_), by default (10,
  // 20): the bottom of the circle.
  connection->GraphicObject::setWidth(0);
  connection->GraphicObject::setHeight(0);
  connection->GraphicObject::setX(x_conn_);
  connection->GraphicObject::setY(y_conn_);
  // The order of the two appendChild calls matters, because connectionPoint takes child 0 and
  // label takes child 1.
  appendChild(this, connection);
  auto* label = new TextObject();
  label->setWidth(kLabelWidth);
  label->setHeight(kLabelHeight);
  label->setPosition(kTextAttached);
  label->addAttributes(kAttrHidden | kAttrResizable | kAttrMovable);
  label->setFontAttributes(kFontOpaque | kFontHCenter | kFontVCenter);
  label->setBoundingBoxTolerance(3);
  // Centres the label over the circle and leaves a gap of 2 above it: (20 - 40) / 2 gives x -10,
  // and y is -22.
  label->setX((getWidth() - kLabelWidth) / 2);
  label->setY(-(kLabelHeight + 2));
  appendChild(this, label);
}

SignalConnection* SignalElement::connectionPoint() const {
  return objectAs<SignalConnection>(childAt(this, 0));
}

TextObject* SignalElement::label() const { return objectAs<TextObject>(childAt(this, 1)); }

// The attached line goes with the element, unlike in SignalConnection::destroy, which only unties
// it. It must go first, while the connection child can still be reached.
void SignalElement::destroy() {
  const DiagramSheet* sheet = sheetOf(this);
  if (sheet != nullptr && !sheet->tearingDown()) {
    if (SignalConnection* connection = connectionPoint()) {
      if (SignalLine* line = connection->attachedLine()) line->destroy();
    }
  }
  GraphicObject::destroy();
}

void SignalElement::setX(double x) {
  GraphicObject::setX(x);
  if (const DiagramSheet* sheet = sheetOf(this); sheet != nullptr && sheet->stepWidth() > 0) {
    const PointD centre = convertBetween(parentOf(this), {x + getWidth() / 2, 0}, sheet);
    // The centre in steps, counted from the right edge of the description column. With a
    // description width of 100 and steps of 50, a centre at 225 gives 2.5. Without a sheet or a
    // positive step width the old value stays.
    x_center_rel_ = (centre.x - sheet->descriptionWidth()) / sheet->stepWidth();
  }
  // The offset itself has not changed; the call is needed because SignalConnection::setX moves the
  // line's end to the new place.
  if (SignalConnection* connection = connectionPoint()) connection->setX(x_conn_);
  draw(nullptr);
}

void SignalElement::setY(double y) {
  GraphicObject::setY(y);
  if (const DiagramSheet* sheet = sheetOf(this); sheet != nullptr && sheet->rowHeight() > 0) {
    const PointD centre = convertBetween(parentOf(this), {0, y + getHeight() / 2}, sheet);
    // Rows count from the top of the sheet with nothing subtracted: a centre at 90 with rows of 60
    // gives 1.5.
    y_center_rel_ = centre.y / sheet->rowHeight();
  }
  if (SignalConnection* connection = connectionPoint()) connection->setY(y_conn_);
  draw(nullptr);
}

// The inverse of setX and setY: with the same 100 and 50, a stored 2.5 gives a centre at 225 and a
// corner at 215 for a width of 20.
void SignalElement::relayout() {
  const DiagramSheet* sheet = sheetOf(this);
  if (sheet == nullptr) return;
  const PointD centre =
      convertBetween(sheet,
                     {sheet->descriptionWidth() + sheet->stepWidth() * x_center_rel_,
                      sheet->rowHeight() * y_center_rel_},
                     parentOf(this));
  // The base setters leave the stored centre alone, so repeated grid changes do not add rounding
  // errors to it.
  GraphicObject::setX(centre.x - getWidth() / 2);
  GraphicObject::setY(centre.y - getHeight() / 2);
  if (SignalConnection* connection = connectionPoint()) {
    connection->setX(x_conn_);
    connection->setY(y_conn_);
  }
  draw(nullptr);
}

// Also makes the kind the default in the editor state, even if the element already has it. Size
// and connection offset change only when switching to or from the wide kind.
void SignalElement::setSignalType(int32_t kind) {
  editorState().default_signal_type = kind;
  const bool was_double = signal_type_ == kSignalTypeDouble;
  const bool is_double = kind == kSignalTypeDouble;
  signal_type_ = kind;
  if (was_double == is_double) return;
  if (is_double) {
    x_conn_ = 30, y_conn_ = 24;
    GraphicObject::setWidth(60);
    GraphicObject::setHeight(24);
    // Keeps the horizontal centre: a corner at 100 with width 20 and a corner at 80 with width 60
    // both have their centre at 110. Offset and width must be set before this call, since setX
    // uses them.
    setX(getX() - 20);
  } else {
    x_conn_ = 10, y_conn_ = 20;
    GraphicObject::setWidth(20);
    GraphicObject::setHeight(20);
    setX(getX() + 20);
  }
  // The top edge stays, but the height and the connection offset have changed, so the row centre
  // and the line's end must be worked out again.
  setY(getY());
}

int SignalElement::mouseDown(double x, double y) {
  // The base class goes first; a non-zero answer from it ends the handling here.
  if (const int answer = GraphicObject::mouseDown(x, y); answer != 0) return answer;
  if (isHidden() || !containsGrown(x, y)) return 0;
  const int tool = currentToolMode();
  if (tool == kToolSelect || tool == kToolSignalElement) {
    const PointD at = toAbsolute(this, {x, y});
    setPressed(this, at.x, at.y);
    deselectAll(this);
    setSelected(true);
    return 1;
  }
  if (tool != kToolSignalLine) return 0;
  SignalConnection* connection = connectionPoint();
  DiagramSheet* sheet = sheetOf(this);
  // The connection point takes one line only. Returning 0 leaves the click unhandled.
  if (connection == nullptr || sheet == nullptr || connection->attachedLine() != nullptr) return 0;
  const PointD point = convertBetween(this, {x_conn_, y_conn_}, sheet);
  // Second click of a line: its end is tied to this element from both sides before it is finished.
  // The undo step is recorded here and not at the start, so that it covers the complete line.
  if (SignalLine* line = lineUnderConstruction()) {
    connection->setConnLine(line->objectId());
    connection->setConnectedWithStart(false);
    line->setConnection2(connection->objectId());
    const PointD end = convertBetween(sheet, point, line);
    line->appendPoint(end.x, end.y, 0);
    finishLine(line);
    deselectAll(this);
    recordUndoStep();
    return 1;
  }
  SignalLine* line = startLine(sheet, point, connection->objectId());
  connection->setConnLine(line->objectId());
  connection->setConnectedWithStart(true);
  const PointD at = toAbsolute(this, {x, y});
  setPressed(this, at.x, at.y);
  return 1;
}

int SignalElement::doubleClick(double x, double y) {
  if (const int answer = GraphicObject::doubleClick(x, y); answer != 0) return answer;
  const int tool = currentToolMode();
  if (isHidden() || !containsGrown(x, y) || (tool != kToolSelect && tool != kToolSignalElement))
    return 0;
  SignalElementDialogValues values;
  values.type = signal_type_;
  values.color = color_;
  TextObject* text = label();
  values.text_shown = text != nullptr && !text->isHidden();
  if (editSignalElementDialog(values)) {
    // Must run before the redraw, as it may change the size. Confirming without a new kind still
    // makes this kind the default.
    setSignalType(values.type);
    color_ = values.color;
    if (text != nullptr)
      values.text_shown ? text->clearAttributes(kAttrHidden) : text->addAttributes(kAttrHidden);
    redrawTree(this, nullptr);
    recordUndoStep();
  }
  return 1;
}

int SignalElement::dragTo(double press_x, double press_y, double x, double y) {
  // The press has to lie on the element or within its tolerance, otherwise the drag belongs to
  // another object.
  if (classifyHit(press_x, press_y) == kZoneOutside && !containsGrown(press_x, press_y)) return 0;
  // A press and release on one spot is a click, not a drag.
  if (x == press_x && y == press_y) return 0;
  // Only the distance counts, so the grabbed spot stays under the pointer: pressed at 5 and
  // released at 25, the element moves by 20.
  setX(getX() + x - press_x);
  setY(getY() + y - press_y);
  return 1;
}

int SignalElement::mouseMove(double x, double y) {
  if (const int answer = GraphicObject::mouseMove(x, y); answer != 0) return answer;
  if (isHidden()) return 0;
  const int tool = currentToolMode();
  const bool inside = containsGrown(x, y);
  if (pressedObject() == this && (tool == kToolSelect || tool == kToolSignalElement)) {
    const DiagramSheet* sheet = sheetOf(this);
    const PointD on_sheet = toSheet(this, {x, y});
    // The pointer, not the element's box, is tested against the area right of the description
    // column and inside the sheet.
    if (sheet != nullptr &&
        (on_sheet.x < sheet->descriptionWidth() || on_sheet.x > sheet->getWidth() - 1 ||
         on_sheet.y < 0 || on_sheet.y > sheet->getHeight() - 1)) {
      setCursor(kCursorNoDrop);
      return 1;
    }
    // The stored press is absolute, which a null frame stands for here, and is brought into the
    // element's own coordinates.
    const PointD press =
        convertBetween(nullptr, {editorState().press.x, editorState().press.y}, this);
    if ((attributes() & kAttrMovable) != 0 && containsGrown(press.x, press.y)) {
      setCursor(kCursorMove);
      removeOverlay();
      // The element's origin shifted by the distance dragged. Only the preview box moves here; the
      // element itself is moved by dragTo.
      const PointD corner = toSheet(this, {x - press.x, y - press.y});
      overlayDottedBox({corner.x, corner.y, getWidth(), getHeight()});
      showOverlay();
    }
    return 1;
  }
  if (tool == kToolSignalLine && inside) {
    SignalConnection* connection = connectionPoint();
    if (connection == nullptr || connection->attachedLine() != nullptr) return 0;
    setCursor(kCursorOverPoint);
    removeOverlay();
    const PointD at = toSheet(this, {x_conn_, y_conn_});
    overlayGreyCircle(at, 4);
    // Previews the closing stretch from the last point of the line under construction.
    if (SignalLine* line = lineUnderConstruction(); line != nullptr && line->pointCount() > 0)
      overlayDottedLine(toSheet(line, line->pointPosition(line->pointCount() - 1)), at);
    showOverlay();
    return 1;
  }
  if (tool == kToolSelect && inside) {
    setCursor(kCursorNormal);
    return 1;
  }
  return 0;
}

int SignalElement::deleteSelected() {
  if (!isSelected()) return GraphicObject::deleteSelected();
  destroy();
  recordUndoStep();
  return 0;
}

// Key order is part of the format and must match readText.
void SignalElement::writeText(LineWriter& out) const {
  GraphicObject::writeText(out);
  out.append(" signalType %d xCenterRel %.15g yCenterRel %.15g xConn %.15g yConn %.15g color %ld",
             signal_type_, x_center_rel_, y_center_rel_, x_conn_, y_conn_,
             static_cast<long>(color_));
}

bool SignalElement::readText(TokenReader& in) {
  if (!GraphicObject::readText(in)) return false;
  std::optional<int64_t> kind, color;
  std::optional<double> xr, yr, xc, yc;
  const bool keys = in.expectKey("signalType") && (kind = in.nextInteger()) &&
                    in.expectKey("xCenterRel") && (xr = in.nextDouble()) &&
                    in.expectKey("yCenterRel") && (yr = in.nextDouble()) && in.expectKey("xConn") &&
                    (xc = in.nextDouble()) && in.expectKey("yConn") && (yc = in.nextDouble()) &&
                    in.expectKey("color") && (color = in.nextInteger());
  // The kind only has to fit 32 bits; a number without a figure is accepted and draws nothing.
  if (!keys || *kind < INT32_MIN || *kind > INT32_MAX) {
    markUnregistered();
    return false;
  }
  signal_type_ = static_cast<int32_t>(*kind);
  x_center_rel_ = *xr;
  y_center_rel_ = *yr;
  x_conn_ = *xc;
  y_conn_ = *yc;
  // The cast wraps modulo 2^32, so a colour written as a negative number returns to the same bits:
  // -1 becomes 4294967295.
  color_ = static_cast<uint32_t>(*color);
  return true;
}

void SignalElement::writeBinary(BinaryWriter& out) const {
  GraphicObject::writeBinary(out);
  out.putI32(signal_type_);
  out.putF64(x_center_rel_);
  out.putF64(y_center_rel_);
  out.putF64(x_conn_);
  out.putF64(y_conn_);
  out.putI32(static_cast<int32_t>(color_));
}

// Reads straight into the members in the order of writeBinary, so after a failure some of them may
// already hold new values. The object is then marked unregistered.
bool SignalElement::readBinary(BinaryReader& in) {
  if (!GraphicObject::readBinary(in)) return false;
  int32_t color;
  if (!in.getI32(&signal_type_) || !in.getF64(&x_center_rel_) || !in.getF64(&y_center_rel_) ||
      !in.getF64(&x_conn_) || !in.getF64(&y_conn_) || !in.getI32(&color)) {
    markUnregistered();
    return false;
  }
  color_ = static_cast<uint32_t>(color);
  return true;
}

// Covers the position, size, grid centre and connection offset, but not the kind or colour. The
// read functions do not call it themselves.
bool SignalElement::fieldsSound() const {
  return soundValue(getX()) && soundValue(getY()) && soundValue(getWidth()) &&
         soundValue(getHeight()) && soundValue(x_center_rel_) && soundValue(y_center_rel_) &&
         soundValue(x_conn_) && soundValue(y_conn_);
}

}  // namespace wendrel
