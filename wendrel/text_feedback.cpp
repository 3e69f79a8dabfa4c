// Pointer feedback over texts: the resize cursors of their edges and corners, the rubber band
// of a resize, the outline of a moved text, and the refusal of a row text dragged off its row.

#include "wendrel/diagram_row.h"
#include "wendrel/editor_state.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/signal_line_hook.h"
#include "wendrel/text_object.h"

namespace wendrel {

namespace {

constexpr double kCrossHairStart = -1000;
constexpr double kCrossHairEnd = 10000;

// The resize cursor of a hit zone; 0 for the inside and the outside.
int resizeCursor(int zone, bool description_cell) {
  switch (zone) {
    case kZoneBottomLeft:
    case kZoneTopRight:
      return kCursorSizeNeSw;
    case kZoneBottomRight:
    case kZoneTopLeft:
      return kCursorSizeNwSe;
    case kZoneLeft:
    case kZoneRight:
      return description_cell ? kCursorColumnWidth : kCursorSizeHorizontal;
    case kZoneBottom:
    case kZoneTop:
      return description_cell ? kCursorRowHeight : kCursorSizeVertical;
    default:
      return 0;
  }
}

PointD pressPointIn(const GraphicObject* object) {
  return convertBetween(nullptr, {editorState().press.x, editorState().press.y}, object);
}

}  // namespace

int TextObject::mouseMove(double x, double y) {
  if (const int answer = GraphicObject::mouseMove(x, y); answer != 0) return answer;
  if (isHidden()) return 0;
  GraphicObject* pressed = pressedObject();
  const int tool = currentToolMode();
  if (position_ == kTextOfRow && pressed == this && tool == kToolSelect) {
    // A row text stays on its row: outside it the drop is refused.
    const GraphicObject* row = parentOf(this);
    if (row != nullptr && !row->containsGrown(x + getX(), y + getY())) {
      removeOverlay();
      setCursor(kCursorNoDrop);
      return 1;
    }
  }
  if (tool == kToolSelect && (attributes() & kAttrResizable) != 0) {
    if (const int result = resizeFeedback(x, y); result != 0) return result;
  }
  if (pressed == this && (tool == kToolSelect || tool == kToolText) &&
      (attributes() & kAttrMovable) != 0) {
    const PointD press = pressPointIn(this);
    if (containsGrown(press.x, press.y)) {
      setCursor(kCursorMove);
      removeOverlay();
      moveOutline(x, y, press);
      showOverlay();
      return 1;
    }
  }
  if (tool == kToolSelect && pressed == nullptr && containsGrown(x, y)) {
    setCursor(kCursorNormal);
    return 1;
  }
  return 0;
}

// Edges and corners: the cursor says which way a drag resizes; while this text is dragged by a
// corner (or any edge of a free text) the rubber band shows the box it would get. A description
// cell's side edges get the sheet's guide line instead.
int TextObject::resizeFeedback(double x, double y) {
  GraphicObject* pressed = pressedObject();
  const PointD from = pressed != nullptr ? pressPointIn(this) : PointD{x, y};
  const int zone = classifyHit(from.x, from.y);
  const int cursor = resizeCursor(zone, position_ >= 0);
  if (cursor == 0) return 0;
  setCursor(cursor);
  if (pressed == this && cursor != kCursorRowHeight && cursor != kCursorColumnWidth) {
    removeOverlay();
    const Box box = computeResize(zone, x, y, nullptr);
    const PointD corner = toSheet(parentOf(this), {box.x, box.y});
    overlayDottedBox({corner.x, corner.y, box.width, box.height});
    showOverlay();
  }
  return 1;
}

// The outline of the text where a release would put it. A text of a signal line is centred on
// the line, under a cross-hair through the point it would sit at; any other text moves by the
// pointer's offset from the press point.
void TextObject::moveOutline(double x, double y, PointD press) {
  GraphicObject* parent = parentOf(this);
  SignalLineHook* lines = editorState().signal_lines;
  if (parent != nullptr && parent->objectType() == kTypeSignalLine && lines != nullptr) {
    const PointD on_line = lines->snapToLine(parent, convertBetween(this, {x, y}, parent));
    const PointD at = toSheet(parent, on_line);
    overlayDottedLine({kCrossHairStart, at.y}, {kCrossHairEnd, at.y});
    overlayDottedLine({at.x, kCrossHairStart}, {at.x, kCrossHairEnd});
    overlayDottedBox({at.x - getWidth() / 2, at.y - getHeight() / 2, getWidth(), getHeight()});
    return;
  }
  const PointD corner = toSheet(this, {x - press.x, y - press.y});
  overlayDottedBox({corner.x, corner.y, getWidth(), getHeight()});
}

}  // namespace wendrel
