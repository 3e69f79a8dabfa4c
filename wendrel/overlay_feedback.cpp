/*
 * Collects feedback shapes in the editor state's overlay object and has the host put them on
 * screen. One round is removeOverlay, then the drawing functions, then showOverlay; shapes drawn
 * without a removal join those already there. Without an overlay object the drawing functions do
 * nothing, and without a host the cursor reads as kCursorNormal.
 */
#include "wendrel/overlay_feedback.h"

#include "platform/canvas.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_state.h"

namespace wendrel {

namespace {
constexpr ColorRef kPreviewGrey = 0xC0C0C0;

GraphicObject* overlay() { return editorState().overlay; }
}  // namespace

// The order matters: the second showing must repeat the same shapes at the same place to cancel
// the first, so the cache is cleared after it and the overlay is moved last. An empty cache skips
// the showing, since there is nothing to cancel.
void removeOverlay() {
  GraphicObject* feedback = overlay();
  if (feedback == nullptr) return;
  const ByteArray* cache = feedback->drawCache();
  if (cache != nullptr && cache->count() > 0) {
    if (EditorHost* host = editorState().host) host->showOverlay();
    feedback->clearDrawCache();
  }
  // The overlay is empty now: it may follow the sheet without leaving anything behind.
  const PointD origin = toAbsolute(editorState().current_sheet, {0, 0});
  feedback->setX(origin.x);
  feedback->setY(origin.y);
}

void showOverlay() {
  if (EditorHost* host = editorState().host) host->showOverlay();
}

void overlayDottedLine(PointD from, PointD to) {
  if (GraphicObject* feedback = overlay()) {
    drawLine(*feedback, from.x, from.y, to.x, to.y, kStyleDotted, platform::kColorBlack, 1,
             nullptr);
  }
}

void overlayDottedBox(const Box& box) {
  if (GraphicObject* feedback = overlay()) {
    drawRectangle(*feedback, box.x, box.y, box.x + box.width, box.y + box.height, kStyleDotted,
                  platform::kColorBlack, platform::kColorWhite, 1, nullptr);
  }
}

// The lines have fixed ends, from -1000 to 10000 in sheet coordinates, and do not depend on the
// sheet's size.
void overlayCrossHair(PointD at) {
  overlayDottedLine({at.x, -1000}, {at.x, 10000});
  overlayDottedLine({-1000, at.y}, {10000, at.y});
}

void overlayGreyCircle(PointD centre, double radius) {
  if (GraphicObject* feedback = overlay()) {
    drawEllipse(*feedback, centre.x - radius, centre.y - radius, centre.x + radius,
                centre.y + radius, 0, kPreviewGrey, kPreviewGrey, 1, nullptr);
  }
}

PointD toSheet(const GraphicObject* object, PointD point) {
  return convertBetween(object, point, editorState().current_sheet);
}

int cursorMode() {
  const EditorHost* host = editorState().host;
  return host != nullptr ? host->cursorMode() : kCursorNormal;
}

void setCursor(int mode) {
  if (EditorHost* host = editorState().host) host->setCursorMode(mode);
}

void restoreToolCursor() { setCursor(currentToolMode()); }

}  // namespace wendrel
