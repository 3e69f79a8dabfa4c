/*
 * Answers the feedback code's questions about signal lines by looking up the line under
 * construction, or by checking the type of the object passed in, and forwarding to it. No state is
 * kept, so each answer reflects the line being drawn at that moment. Without a fitting object, the
 * bool methods return false and leave `*at` untouched, and the others return the point unchanged.
 */
#include "wendrel/signal_line_tools.h"

#include "wendrel/signal_element.h"
#include "wendrel/signal_line.h"

namespace wendrel {

GraphicObject* SignalLineTools::lineBeingDrawn() { return lineUnderConstruction(); }

bool SignalLineTools::firstPoint(PointD* at) {
  SignalLine* line = lineUnderConstruction();
  if (line == nullptr || line->pointCount() == 0) return false;
  *at = line->pointPosition(0);
  return true;
}

bool SignalLineTools::lastPoint(PointD* at) {
  SignalLine* line = lineUnderConstruction();
  if (line == nullptr || line->pointCount() == 0) return false;
  *at = line->pointPosition(line->pointCount() - 1);
  return true;
}

PointD SignalLineTools::alignAfterLast(PointD at) {
  SignalLine* line = lineUnderConstruction();
  // The count serves as the index of the point to come: with points 0 to 2, `at` is aligned as
  // point 3.
  return line != nullptr ? line->alignPoint(at, line->pointCount()) : at;
}

bool SignalLineTools::connectionPoint(GraphicObject* element, PointD* at) {
  auto* signal = objectAs<SignalElement>(element);
  if (signal == nullptr) return false;
  *at = signal->connectionOffset();
  return true;
}

PointD SignalLineTools::snapToLine(GraphicObject* line, PointD at) {
  auto* signal = objectAs<SignalLine>(line);
  return signal != nullptr ? signal->snapToLine(at, nullptr) : at;
}

SignalLineHook* signalLineTools() {
  static SignalLineTools tools;
  return &tools;
}

}  // namespace wendrel
