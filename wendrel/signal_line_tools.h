#pragma once
// The signal tools' side of the pointer feedback over rows, step points and texts.

#include "wendrel/signal_line_hook.h"

namespace wendrel {

class SignalLineTools : public SignalLineHook {
 public:
  GraphicObject* lineBeingDrawn() override;
  bool firstPoint(PointD* at) override;
  bool lastPoint(PointD* at) override;
  PointD alignAfterLast(PointD at) override;
  bool connectionPoint(GraphicObject* element, PointD* at) override;
  PointD snapToLine(GraphicObject* line, PointD at) override;
};

// The one instance the editor state installs.
SignalLineHook* signalLineTools();

}  // namespace wendrel
