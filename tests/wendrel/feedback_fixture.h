#pragma once
// A default sheet on the canvas root, pointer moves in the sheet's coordinates, and stand-ins
// for the signal tools: a signal line being drawn and a signal element.

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/row_band.h"
#include "wendrel/signal_line_hook.h"
#include "wendrel/text_object.h"

namespace wendrel_test {

// An object of a later tool, known here only by its type code.
class TypedObject : public wendrel::GraphicObject {
 public:
  explicit TypedObject(int32_t type) : GraphicObject(type, false) {}
};

// The signal line being drawn, as the signal tools would report it. The line object stands at
// the sheet's corner, so its points are in the sheet's coordinates.
class FakeSignalLines : public wendrel::SignalLineHook {
 public:
  wendrel::GraphicObject* line = nullptr;
  std::vector<wendrel::PointD> points;
  wendrel::PointD connection{10, 20};
  double line_y = 500;  // snapToLine puts every point on this horizontal line

  wendrel::GraphicObject* lineBeingDrawn() override { return line; }
  bool firstPoint(wendrel::PointD* at) override {
    if (points.empty()) return false;
    *at = points.front();
    return true;
  }
  bool lastPoint(wendrel::PointD* at) override {
    if (points.empty()) return false;
    *at = points.back();
    return true;
  }
  // Shift aligns horizontally with the last point.
  wendrel::PointD alignAfterLast(wendrel::PointD at) override {
    return points.empty() ? at : wendrel::PointD{at.x, points.back().y};
  }
  bool connectionPoint(wendrel::GraphicObject* element, wendrel::PointD* at) override {
    if (element == nullptr || element->objectType() != wendrel::kTypeSignalElement) return false;
    *at = connection;
    return true;
  }
  wendrel::PointD snapToLine(wendrel::GraphicObject*, wendrel::PointD at) override {
    return {at.x, line_y};
  }
};

class FeedbackTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallHost();
    sheet_ = new wendrel::DiagramSheet();
    wendrel::appendChild(host_.root, sheet_);
    row_ = sheet_->rowBands()[1]->row();
    dw_ = static_cast<int>(sheet_->descriptionWidth());
  }
  void UseTool(int tool) {
    host_.tool = tool;
    host_.cursor = tool;
  }
  int Move(double x, double y) { return sheet_->mouseMove(x, y); }
  int Press(double x, double y) { return sheet_->mouseDown(x, y); }
  // Ends whatever a case pressed or showed, for the next one.
  void Reset() {
    sheet_->cancelInteraction();
    wendrel::removeOverlay();
  }
  void InstallSignalLines() {
    signal_lines_.line = new TypedObject(wendrel::kTypeSignalLine);
    wendrel::appendChild(sheet_, signal_lines_.line);
    wendrel::editorState().signal_lines = &signal_lines_;
  }
  // x of the diagram rows' origin in the sheet, for building expected coordinates.
  std::string X(int offset) const { return std::to_string(dw_ + offset); }

  wendrel::DiagramSheet* sheet_ = nullptr;
  wendrel::DiagramRow* row_ = nullptr;  // the first signal row, at y = 79 in the sheet
  int dw_ = 0;
  FakeSignalLines signal_lines_;
};

}  // namespace wendrel_test
