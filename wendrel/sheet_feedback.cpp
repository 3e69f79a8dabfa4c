// The sheet's pointer feedback: the guide lines while a column edge or a row edge is dragged,
// and the outline of the text the text tool would place.

#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/text_object.h"

namespace wendrel {

namespace {
// Guide lines reach well beyond any sheet, whatever its size.
constexpr double kGuideStart = -1000;
constexpr double kGuideEnd = 10000;

bool draggingAnEdge() {
  GraphicObject* pressed = pressedObject();
  return objectAs<DiagramRow>(pressed) != nullptr || objectAs<TextObject>(pressed) != nullptr;
}
}  // namespace

int DiagramSheet::mouseMove(double x, double y) {
  const int answer = GraphicObject::mouseMove(x, y);
  const int mode = cursorMode();
  if (mode == kCursorColumnWidth && draggingAnEdge()) {
    removeOverlay();
    overlayDottedLine({x, kGuideStart}, {x, kGuideEnd});
    showOverlay();
    return 1;
  }
  if (mode == kCursorRowHeight && draggingAnEdge()) {
    removeOverlay();
    overlayDottedLine({kGuideStart, y}, {kGuideEnd, y});
    showOverlay();
    return 1;
  }
  if (mode == kCursorText) {
    // The box a press here would give the new text (see mouseDown).
    removeOverlay();
    overlayDottedBox({x - 39, y - 20, 77, 39});
    showOverlay();
    return 1;
  }
  if (answer != 0) return answer;
  restoreToolCursor();
  removeOverlay();
  return 0;
}

}  // namespace wendrel
