// Pointer feedback over diagram rows and step points: where a point, a signal element or a
// line end would go, where a dragged point would land, and the edge that sets the step count.

#include <algorithm>
#include <cmath>

#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/signal_line.h"
#include "wendrel/signal_line_hook.h"
#include "wendrel/signal_values.h"

namespace wendrel {

namespace {

constexpr int32_t kWideSignalType = 18;
constexpr double kPointRadius = 5;
constexpr double kLineEndRadius = 4;

SignalLineHook* signalLines() { return editorState().signal_lines; }

GraphicObject* lineBeingDrawn() {
  SignalLineHook* hook = signalLines();
  return hook != nullptr ? hook->lineBeingDrawn() : nullptr;
}

bool isSignalElement(const GraphicObject* object) {
  return object != nullptr && object->objectType() == kTypeSignalElement;
}

// A dotted line from the last point of the line being drawn to `to` (relative to `object`).
void previewLineToPointer(const GraphicObject* object, PointD to) {
  GraphicObject* line = lineBeingDrawn();
  PointD last;
  if (line != nullptr && signalLines()->lastPoint(&last))
    overlayDottedLine(toSheet(line, last), toSheet(object, to));
}

void previewPolyline(const GraphicObject* object, const PointD* points, int count) {
  for (int i = 0; i + 1 < count; ++i)
    overlayDottedLine(toSheet(object, points[i]), toSheet(object, points[i + 1]));
}

}  // namespace

int DiagramRow::mouseMove(double x, double y) {
  if (const int answer = GraphicObject::mouseMove(x, y); answer != 0) return answer;
  if (isHidden() || !containsGrown(x, y)) return 0;
  if (currentToolMode() != kToolSelect) return moveFeedbackOfTool(x, y);
  GraphicObject* pressed = pressedObject();
  int zone;
  if (pressed == nullptr) {
    zone = classifyHit(x, y);
  } else if (pressed == this) {
    const PointD press =
        convertBetween(nullptr, {editorState().press.x, editorState().press.y}, this);
    zone = classifyHit(press.x, press.y);
  } else {
    return 0;
  }
  if (zone != kZoneRight) return 0;
  setCursor(kCursorColumnWidth);  // the sheet draws the guide line while the edge is dragged
  return 1;
}

int DiagramRow::moveFeedbackOfTool(double x, double y) {
  const DiagramSheet* sheet = sheetOf(this);
  const double step_width = sheet != nullptr ? sheet->stepWidth() : 0;
  GraphicObject* pressed = pressedObject();
  const int mode = cursorMode();
  if (mode == kCursorSignalElement) {
    removeOverlay();
    const bool wide = editorState().default_signal_type == kWideSignalType;
    const double w = wide ? 60 : 20;
    const double h = wide ? 24 : 20;
    PointD centre{x, y};
    if (pressed == nullptr && step_width > 0) {
      const double last = sheet != nullptr ? std::max(sheet->maxSteps() - 1, 0) : 0;
      const double step = std::clamp(std::trunc((x + step_width) / step_width), 0.0, last);
      centre = {step_width * (step - 0.5), getHeight() / 2};
    }
    const PointD corner = toSheet(this, {centre.x - w / 2, centre.y - h / 2});
    overlayDottedBox({corner.x, corner.y, w, h});
    showOverlay();
    return 1;
  }
  if (mode == kCursorStepPoint) {
    removeOverlay();
    // A row with fewer than two states takes no point: no preview promises one.
    if (numOfStates >= 2) {
      const StepAndState at = snap(x, y);
      overlayGreyCircle(toSheet(this, {step_width * at.step, stateY(at.state)}), kPointRadius);
    }
    showOverlay();
    return 1;
  }
  GraphicObject* line = lineBeingDrawn();
  if (mode == kCursorSignalLine &&
      (pressed == nullptr || objectAs<StepPoint>(pressed) != nullptr)) {
    removeOverlay();
    PointD pointer{x, y};
    const EditorHost* host = editorState().host;
    if (line != nullptr && pressed == nullptr && host != nullptr && host->shiftDown()) {
      pointer = convertBetween(
          line, signalLines()->alignAfterLast(convertBetween(this, pointer, line)), this);
    }
    overlayGreyCircle(toSheet(this, pointer), kLineEndRadius);
    previewLineToPointer(this, pointer);
    showOverlay();
    return 1;
  }
  if (isSignalElement(pressed) && line != nullptr && currentToolMode() == kToolSignalLine) {
    removeOverlay();
    previewRouteFromElement(pressed, x, y);
    showOverlay();
    return 1;
  }
  return 0;
}

// The route a release here would give a line started at a signal element: down or up from the
// element's connection point, over two bends, to the snapped step and state.
void DiagramRow::previewRouteFromElement(GraphicObject* element, double x, double y) {
  PointD s;
  if (!signalLines()->connectionPoint(element, &s)) return;
  s = convertBetween(element, s, this);
  const DiagramSheet* sheet = sheetOf(this);
  const StepAndState at = snap(x, y);
  const PointD r{(sheet != nullptr ? sheet->stepWidth() : 0) * at.step, stateY(at.state)};
  const RouteBends bends = routeBends(s, r, r.y - std::fabs(s.x - r.x) / 2);
  const PointD route[4] = {s, bends.first, bends.second, r};
  previewPolyline(this, route, 4);
}

int StepPoint::mouseMove(double x, double y) {
  if (isHidden()) return 0;
  GraphicObject* pressed = pressedObject();
  const int tool = currentToolMode();
  const bool point_tool = tool == kToolSelect || tool == kToolStepPoint;
  if (pressed == this && point_tool) {
    auto* row = objectAs<DiagramRow>(parentOf(this));
    if (row == nullptr) return 0;
    const PointD in_row{x + getX(), y + getY()};
    removeOverlay();
    if (row->containsGrown(in_row.x, in_row.y)) {
      setCursor(kCursorMove);
      const DiagramSheet* sheet = sheetOf(this);
      const StepAndState at = row->snap(in_row.x, in_row.y);
      const double step_width = sheet != nullptr ? sheet->stepWidth() : 0;
      overlayGreyCircle(toSheet(row, {step_width * at.step, row->stateY(at.state)}), kPointRadius);
      showOverlay();
    } else {
      setCursor(kCursorNoDrop);
    }
    return 1;
  }
  if (!containsGrown(x, y)) return 0;
  if (objectAs<StepPoint>(pressed) != nullptr && point_tool) {
    setCursor(kCursorNoDrop);  // a dragged point cannot be dropped onto another
    removeOverlay();
    return 1;
  }
  if (tool != kToolSignalLine) {
    restoreToolCursor();
    return 1;
  }
  setCursor(kCursorOverPoint);
  removeOverlay();
  GraphicObject* line = lineBeingDrawn();
  PointD first;
  if (objectAs<StepPoint>(pressed) != nullptr) {
    // A line started at a point: the route a release here would give (see mouseUp).
    if (line != nullptr && signalLines()->firstPoint(&first)) {
      const PointD start = convertBetween(line, first, this);
      const PointD centre{getWidth() / 2, getHeight() / 2};
      const double xm =
          (centre.x + start.x) / 2 + (centre.y < start.y ? kRouteOffset : -kRouteOffset);
      const double ym = (centre.y + start.y) / 2;
      const PointD route[4] = {start, {xm, (start.y + ym) / 2}, {xm, (centre.y + ym) / 2}, centre};
      previewPolyline(this, route, 4);
    }
  } else if (!isSignalElement(pressed)) {
    previewLineToPointer(this, {x, y});
  }
  showOverlay();
  return 1;
}

}  // namespace wendrel
