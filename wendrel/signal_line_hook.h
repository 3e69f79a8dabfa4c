#pragma once
// What the pointer feedback over rows, step points and texts needs to know of the signal
// line being drawn and of signal elements. The signal tools implement it and install it in the
// editor state; until they do, no line is ever being drawn and the line previews never apply.

#include "wendrel/geometry.h"

namespace wendrel {

class GraphicObject;

class SignalLineHook {
 public:
  virtual ~SignalLineHook() = default;

  // The signal line being drawn, or nullptr.
  virtual GraphicObject* lineBeingDrawn() = 0;
  // Its first and last point, relative to the line; false when it has no points.
  virtual bool firstPoint(PointD* at) = 0;
  virtual bool lastPoint(PointD* at) = 0;
  // `at` (relative to the line being drawn) aligned as the point after its last one.
  virtual PointD alignAfterLast(PointD at) = 0;
  // The connection point of a signal element, relative to the element; false for others.
  virtual bool connectionPoint(GraphicObject* element, PointD* at) = 0;
  // The point of `line` nearest to `at`, both relative to the line.
  virtual PointD snapToLine(GraphicObject* line, PointD at) = 0;
};

}  // namespace wendrel
