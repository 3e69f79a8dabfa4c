// Signal elements, lines, arrow heads and connections on a real sheet with the host double.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "wendrel/arrow_head.h"
#include "wendrel/circuit_file.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/record_io.h"
#include "wendrel/row_band.h"
#include "wendrel/signal_connection.h"
#include "wendrel/signal_element.h"
#include "wendrel/signal_line.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"

namespace wendrel {
namespace {

std::vector<std::string> RecordLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SignalObjectsTest : public wendrel_test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallHost();
    sheet_ = new DiagramSheet();
    appendChild(host_.root, sheet_);
    sheet_->insertRow();
    sheet_->insertRow();  // 316 high
    resetUndo();
  }
  // As the element tool places them: in front of the rows.
  SignalElement* NewElement(int32_t kind, double x, double y) {
    auto* element = new SignalElement();
    insertChild(sheet_, element, 0);
    element->setSignalType(kind);
    element->setX(x);
    element->setY(y);
    return element;
  }
  // A press with the signal-line tool at the element's connection point.
  void PressConnection(SignalElement* element) {
    host_.tool = kToolSignalLine;
    const PointD at = element->connectionOffset();
    sheet_->mouseDown(element->getX() + at.x, element->getY() + at.y - 1);
  }
  // A finished line from `from` to `to` through `middle` (points on the sheet).
  SignalLine* Connect(SignalElement* from, SignalElement* to, const std::vector<PointD>& middle) {
    PressConnection(from);
    SignalLine* line = lineUnderConstruction();
    EXPECT_NE(line, nullptr);
    if (line == nullptr) return nullptr;
    for (const PointD& p : middle) line->appendPoint(p.x - line->getX(), p.y - line->getY(), 0);
    PressConnection(to);
    return line;
  }
  std::string Format() {
    std::string text;
    EXPECT_TRUE(formatCircuitFile(&text));
    return text.substr(text.find('\n') + 1);
  }
  int Read(const std::string& text) {
    return readDiagramContent(editorState().current_sheet, text, false, false);
  }
  static bool Finite(const GraphicObject* o) {
    return std::isfinite(o->getX()) && std::isfinite(o->getY()) && std::isfinite(o->getWidth()) &&
           std::isfinite(o->getHeight());
  }
  DiagramSheet* sheet_ = nullptr;
};

TEST_F(SignalObjectsTest, ElementKindChangesKeepTheCentreAndConnectionPoint) {
  struct Case {
    std::vector<int32_t> kinds;
    double width, height, x;
    PointD connection;
  };
  // Placed at x 200 as kind 7 (20 wide): kind 18 is 40 wider, centred on the same point.
  const Case cases[] = {{{7, 18}, 60, 24, 180, {30, 24}},
                        {{7, 18, 7}, 20, 20, 200, {10, 20}},
                        {{7, 18, 18}, 60, 24, 180, {30, 24}},
                        {{7, 9, 23, 99}, 20, 20, 200, {10, 20}}};
  for (const Case& c : cases) {
    SignalElement* element = NewElement(c.kinds[0], 200, 40);
    const double centre = element->xCenterRel();
    for (size_t i = 1; i < c.kinds.size(); ++i) element->setSignalType(c.kinds[i]);
    EXPECT_EQ(element->signalType(), c.kinds.back());
    EXPECT_EQ(editorState().default_signal_type, c.kinds.back());
    EXPECT_DOUBLE_EQ(element->getWidth(), c.width);
    EXPECT_DOUBLE_EQ(element->getHeight(), c.height);
    EXPECT_DOUBLE_EQ(element->getX(), c.x);
    EXPECT_DOUBLE_EQ(element->xCenterRel(), centre);
    SignalConnection* point = element->connectionPoint();
    EXPECT_DOUBLE_EQ(point->getX(), c.connection.x);
    EXPECT_DOUBLE_EQ(point->getY(), c.connection.y);
    element->destroy();
  }
}

TEST_F(SignalObjectsTest, ElementRecordsOfItsFigure) {
  struct Case {
    int32_t kind;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {9,
       {"6 112640 61440 10240 16777215 2", "3 112640 61440 10240 0 2", "3 112640 61440 8192 0 2"}},
      // The chord of kind 8 from 10 - 4 root 3 to 10 + 4 root 3, at y 6.
      {8,
       {"6 112640 61440 10240 16777215 2", "3 112640 61440 10240 0 2", "3 112640 61440 8192 0 2",
        "2 105546 57344 119734 57344 1 0 2", "2 112640 57344 112640 69632 1 0 2"}},
      {99, {}},
  };
  for (const Case& c : cases) {
    SignalElement* element = NewElement(c.kind, 100, 50);
    LineWriter out;
    RecordTarget target{out, sheet_, nullptr};
    element->draw(&target);
    EXPECT_EQ(RecordLines(out.output()), c.records) << c.kind;
    element->destroy();
  }
}

TEST_F(SignalObjectsTest, GridChangesMoveElementsAndLinesWithTheirSteps) {
  const double d = sheet_->descriptionWidth();
  SignalElement* a = NewElement(7, d + 70 - 10, 100);
  SignalElement* b = NewElement(7, d + 190 - 10, 100);
  SignalLine* line = Connect(a, b, {});
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(sheet_->firstRowBand()->row()->setStepWidthFromRow(30));
  EXPECT_DOUBLE_EQ(a->getX() + a->getWidth() / 2, d + 105);
  EXPECT_DOUBLE_EQ(b->getX() + b->getWidth() / 2, d + 285);
  const PointD start = toSheet(line, line->pointPosition(0));
  EXPECT_DOUBLE_EQ(start.x, d + 105);
  const PointD end = toSheet(line, line->pointPosition(1));
  EXPECT_DOUBLE_EQ(end.x, d + 285);
  // Rows move them too.
  const double centre_y = a->getY() + a->getHeight() / 2;
  ASSERT_TRUE(sheet_->setRowHeight(sheet_->rowHeight() * 2));
  EXPECT_DOUBLE_EQ(a->getY() + a->getHeight() / 2, centre_y * 2);
}

TEST_F(SignalObjectsTest, ALineBetweenTwoElementsIsAttachedAtBothEnds) {
  SignalElement* a = NewElement(7, 700, 60);
  SignalElement* b = NewElement(7, 900, 200);
  SignalLine* line = Connect(a, b, {{710, 140}, {910, 140}});
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(lineUnderConstruction(), nullptr);
  EXPECT_EQ(childAt(sheet_, 0), line);  // drawn under everything
  EXPECT_EQ(line->pointCount(), 4);
  EXPECT_EQ(line->connection1(), a->connectionPoint()->objectId());
  EXPECT_EQ(line->connection2(), b->connectionPoint()->objectId());
  EXPECT_EQ(a->connectionPoint()->connLine(), line->objectId());
  EXPECT_TRUE(a->connectionPoint()->connectedWithStart());
  EXPECT_FALSE(b->connectionPoint()->connectedWithStart());
  EXPECT_FALSE(line->isSelected());
  // A connection point carries one line: a second one neither starts nor ends there.
  PressConnection(a);
  EXPECT_EQ(lineUnderConstruction(), nullptr);
  // Moving an element drags its line end along.
  a->setX(a->getX() + 40);
  EXPECT_DOUBLE_EQ(toSheet(line, line->pointPosition(0)).x, 750);
}

TEST_F(SignalObjectsTest, FinishingALinePutsItsEndArrowAndDescription) {
  struct Case {
    int points;
    int32_t end_point_no, description_point_no;
  };
  const Case cases[] = {{2, 1, 0}, {3, 2, 1}, {5, 4, 2}};
  for (const Case& c : cases) {
    SignalLine* line = startLine(sheet_, {700, 100}, -1);
    for (int i = 1; i < c.points; ++i) line->appendPoint(20.0 * i, 30.0 * (i % 2), 0);
    finishLine(line);
    EXPECT_EQ(line->arrowAtEndPointNo(), c.end_point_no);
    EXPECT_EQ(line->descriptionPointNo(), c.description_point_no);
    line->setArrowAtEnd(true);
    line->layout();
    // The end arrow's tip is the last point (relative position 0).
    const PointD last = line->pointPosition(c.points - 1);
    ArrowHead* arrow = line->endArrow();
    EXPECT_NEAR(arrow->getX() + arrow->tip().x, last.x, 1e-9);
    EXPECT_NEAR(arrow->getY() + arrow->tip().y, last.y, 1e-9);
    line->destroy();
  }
  // A line of one point does not survive its end.
  SignalLine* alone = startLine(sheet_, {700, 100}, -1);
  const int32_t id = alone->objectId();
  finishLine(alone);
  EXPECT_EQ(findObject(id), nullptr);
}

TEST_F(SignalObjectsTest, ALineEndedOnALineBranchesThereAndStaysFinite) {
  SignalElement* a = NewElement(7, 700, 60);
  SignalElement* b = NewElement(7, 1000, 60);
  SignalElement* c = NewElement(7, 850, 300);
  SignalLine* main_line = Connect(a, b, {{710, 150}, {1010, 150}});
  ASSERT_NE(main_line, nullptr);
  PressConnection(c);
  SignalLine* branch = lineUnderConstruction();
  ASSERT_NE(branch, nullptr);
  branch->appendPoint(860 - branch->getX(), 150 - branch->getY(), 0);
  branch->setArrowAtStart(true);
  branch->setArrowAtEnd(true);
  // Press on the main line: the branch ends there at a new connection.
  sheet_->mouseDown(860, 151);
  EXPECT_EQ(lineUnderConstruction(), nullptr);
  auto* junction = objectAs<SignalConnection>(findObject(branch->connection2()));
  ASSERT_NE(junction, nullptr);
  EXPECT_EQ(parentOf(junction), main_line);
  EXPECT_EQ(junction->connLine(), branch->objectId());
  EXPECT_FALSE(junction->connectedWithStart());
  EXPECT_EQ(junction->pointNo(), 1);
  EXPECT_DOUBLE_EQ(junction->relPos(), (860.0 - 1010) / (710 - 1010));
  // The ending repeats the point before it: a zero-length end segment draws nothing and no
  // NaN reaches a box, a corner or a record.
  for (GraphicObject* o :
       {static_cast<GraphicObject*>(branch), static_cast<GraphicObject*>(branch->startArrow()),
        static_cast<GraphicObject*>(branch->endArrow()), static_cast<GraphicObject*>(junction)}) {
    EXPECT_TRUE(Finite(o));
  }
  EXPECT_TRUE(branch->startArrow()->finite());
  EXPECT_TRUE(branch->endArrow()->finite());
  EXPECT_EQ(Format().find("nan"), std::string::npos);
  // Deleting the junction leaves the branch without its end.
  junction->setSelected(true);
  EXPECT_EQ(junction->deleteSelected(), 1);
  EXPECT_EQ(branch->connection2(), -1);
}

TEST_F(SignalObjectsTest, RelativePositionOnASegment) {
  struct Case {
    PointD at, a, b;
    double margin, r;
  };
  // x values 0.005 apart: an ending (exact) takes r from x, a start (0.01 margin) from y.
  const Case cases[] = {
      {{10.0025, 50}, {10, 0}, {10.005, 100}, 0, 0.5},
      {{10.001, 25}, {10, 0}, {10.005, 100}, 0, 0.8},
      {{10.001, 25}, {10, 0}, {10.005, 100}, 0.01, 0.75},
      {{5, 5}, {5, 5}, {5, 5}, 0, 0.5},
      {{0, 0}, {0, 0}, {10, 0}, 0.01, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(relativePosition(c.at, c.a, c.b, c.margin), c.r, 1e-9) << c.at.x << " " << c.margin;
}

TEST_F(SignalObjectsTest, DestructionReleasesWhatReferredToTheObject) {
  SignalElement* a = NewElement(7, 700, 60);
  SignalElement* b = NewElement(7, 900, 60);
  SignalLine* line = Connect(a, b, {{710, 150}, {910, 150}});
  ASSERT_NE(line, nullptr);
  const int32_t line_id = line->objectId();
  // Deleting an element takes its line with it; the other end is free again.
  a->setSelected(true);
  sheet_->deleteSelected();
  EXPECT_EQ(findObject(line_id), nullptr);
  EXPECT_EQ(b->connectionPoint()->connLine(), -1);
  // A line being drawn that is destroyed (undo, a new sheet) leaves nothing under construction.
  PressConnection(b);
  ASSERT_NE(lineUnderConstruction(), nullptr);
  undo();
  EXPECT_EQ(lineUnderConstruction(), nullptr);
  EXPECT_EQ(pressedObject(), nullptr);
}

TEST_F(SignalObjectsTest, DeletingAPointOrAnArrowKeepsTheRest) {
  SignalLine* line = startLine(sheet_, {700, 100}, -1);
  for (int i = 1; i < 4; ++i) line->appendPoint(30.0 * i, 20.0 * (i % 2), 0);
  finishLine(line);
  line->setArrowAtEnd(true);
  line->layout();
  ASSERT_EQ(line->arrowAtEndPointNo(), 3);
  // The end arrow deleted: hidden, the line keeps its points.
  line->endArrow()->setSelected(true);
  line->deleteSelected();
  EXPECT_FALSE(line->arrowAtEnd());
  EXPECT_TRUE(line->endArrow()->isHidden());
  EXPECT_EQ(line->pointCount(), 4);
  // The last point removed in point-edit mode: the end arrow follows to the new last point.
  line->setSelected(true);
  line->addAttributes(kAttrPointEdit);
  line->setPointFlags(3, kPointSelected);
  line->deleteSelected();
  EXPECT_EQ(line->pointCount(), 3);
  EXPECT_EQ(line->arrowAtEndPointNo(), 2);
  EXPECT_EQ(line->descriptionPointNo(), 1);
}

TEST_F(SignalObjectsTest, EveryTypeSurvivesTextAndSnapshotRoundTrips) {
  SignalElement* a = NewElement(18, 700, 60);
  a->setColor(0x0000FF);
  a->label()->clearAttributes(kAttrHidden);
  a->label()->setText("S1\r\n\tx\xE4");
  SignalElement* b = NewElement(99, 1000, 60);
  SignalElement* c = NewElement(8, 850, 300);
  SignalLine* main_line = Connect(a, b, {{730, 150}, {1010, 150}});
  ASSERT_NE(main_line, nullptr);
  main_line->setArrowAtStart(true);
  main_line->setArrowAtEnd(true);
  main_line->setShowDescription(true);
  main_line->setColor(0x00FF00);
  main_line->layout();
  PressConnection(c);
  sheet_->mouseDown(860, 151);
  auto* junction = objectAs<SignalConnection>(findObject(
      lineUnderConstruction() == nullptr ? sheet_->signalLines()[0]->connection2() : -1));
  ASSERT_NE(junction, nullptr);
  junction->setConnectionType(kConnectionAndFalling);
  const std::string written = Format();
  ASSERT_EQ(Read(written), 1);
  EXPECT_EQ(Format(), written);
  EXPECT_EQ(editorState().current_sheet->signalElements().size(), 3u);
  EXPECT_EQ(editorState().current_sheet->signalLines().size(), 2u);
  // Snapshot, change, undo, redo: the same model each way.
  recordUndoStep();
  editorState().current_sheet->signalLines()[0]->setColor(0x123456);
  recordUndoStep();
  const std::string changed = Format();
  undo();
  EXPECT_EQ(Format(), written);
  redo();
  EXPECT_EQ(Format(), changed);
}

// `text` with the last `points` entries of the point list cut off (count and bytes agreeing).
std::string CutPoints(std::string text, int entries) {
  const std::string key = "pointListArray numOfEntries 12 objSize 8 96 ";
  const size_t at = text.find(key);
  if (at == std::string::npos) return text;
  const int left = 12 - entries;
  text.replace(at, key.size(),
               "pointListArray numOfEntries " + std::to_string(left) + " objSize 8 " +
                   std::to_string(left * 8) + " ");
  text.erase(at + text.substr(at).find(' ', 40) + 1 + left * 16, entries * 16);
  return text;
}

// `text` with the line's first child (its start arrow) and third (its description) swapped.
std::string SwapChildren(std::string text, const SignalLine* line) {
  auto hex = [](int32_t id) {
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", id & 0xFF, (id >> 8) & 0xFF,
                  (id >> 16) & 0xFF, (id >> 24) & 0xFF);
    return std::string(buffer);
  };
  const std::string arrow = hex(childAt(line, 0)->objectId());
  const std::string number = hex(childAt(line, 2)->objectId());
  const std::string list = arrow + hex(childAt(line, 1)->objectId()) + number;
  const size_t at = text.find(list);
  if (at == std::string::npos) return text;
  text.replace(at, list.size(), number + hex(childAt(line, 1)->objectId()) + arrow);
  return text;
}

TEST_F(SignalObjectsTest, DamagedSignalRecordsAreRefusedOrReadAsNoReference) {
  SignalElement* a = NewElement(7, 700, 60);
  SignalElement* b = NewElement(7, 1000, 60);
  SignalLine* line = Connect(a, b, {{710, 150}, {1010, 150}});
  ASSERT_NE(line, nullptr);
  const int32_t text_id = a->label()->objectId();
  const std::string good = Format();
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  const std::string conn1 = " connection1 " + std::to_string(line->connection1());
  const std::string conn_line = " connLine " + std::to_string(line->objectId());
  struct Case {
    const char* what;
    std::string text;
    int result;
  };
  const Case cases[] = {
      {"line names a text", replaced(conn1, " connection1 " + std::to_string(text_id)), 1},
      {"connection names a text", replaced(conn_line, " connLine " + std::to_string(text_id)), 1},
      {"segment beyond the points", replaced(" descriptionPointNo 1", " descriptionPointNo 7"), -1},
      {"negative segment", replaced(" arrowAtEndPointNo 3", " arrowAtEndPointNo -1"), -1},
      {"position beyond a million", replaced(" descriptionRelPos 0.5", " descriptionRelPos 2e6"),
       -1},
      {"huge centre", replaced(" xCenterRel -1.85", " xCenterRel 1e300"), -1},
      {"connection far off", replaced(" connectionRelPos 0\n", " connectionRelPos -3e7\n"), -1},
      {"text as a line's arrow", SwapChildren(good, line), -1},
      {"points not in threes", CutPoints(good, 1), -1},
      {"points of 4 bytes",
       replaced("pointListArray numOfEntries 12 objSize 8 96",
                "pointListArray numOfEntries 24 objSize 4 96"),
       -1},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Read(good), 1);
    EXPECT_EQ(Read(c.text), c.result) << c.what;
    EXPECT_EQ(Format().find("nan"), std::string::npos) << c.what;
    if (c.result < 0) EXPECT_EQ(Format(), good) << c.what;
  }
  // The references that named the wrong type read as none.
  ASSERT_EQ(Read(cases[0].text), 1);
  EXPECT_EQ(editorState().current_sheet->signalLines()[0]->connection1(), -1);
  ASSERT_EQ(Read(cases[1].text), 1);
  for (SignalElement* e : editorState().current_sheet->signalElements())
    EXPECT_NE(e->connectionPoint()->connLine(), text_id);
}

TEST_F(SignalObjectsTest, TheElementToolPlacesOnAStepInTheMiddleOfTheRow) {
  const double d = sheet_->descriptionWidth();
  RowBand* band = sheet_->rowBands()[2];
  struct Case {
    int32_t kind;
    double press_x;  // relative to the row
    double centre_x, width;
  };
  // Step = trunc((x + 20) / 20) within 0 .. 49, centred half a step to the left of it.
  const Case cases[] = {{7, 65, 70, 20}, {18, 5, 10, 60}, {9, 975, 970, 20}};
  for (const Case& c : cases) {
    editorState().default_signal_type = c.kind;
    host_.tool = kToolSignalElement;
    ASSERT_EQ(sheet_->mouseDown(d + c.press_x, band->getY() + 30), 1);
    SignalElement* element = sheet_->signalElements().front();
    EXPECT_EQ(element->signalType(), c.kind);
    EXPECT_DOUBLE_EQ(element->getWidth(), c.width);
    EXPECT_DOUBLE_EQ(element->getX() + element->getWidth() / 2, d + c.centre_x);
    EXPECT_DOUBLE_EQ(element->getY() + element->getHeight() / 2,
                     band->getY() + band->getHeight() / 2);
    EXPECT_TRUE(element->isSelected());
    element->destroy();
  }
}

TEST_F(SignalObjectsTest, TheLineToolDrawsOverRowsAndEndsAsTheUserDoes) {
  const double d = sheet_->descriptionWidth();
  const double row_y = sheet_->rowBands()[2]->getY();
  SignalElement* element = NewElement(7, d + 90, row_y + 10);
  const PointD start{d + 100, row_y + 30};  // its connection point
  auto click = [this](PointD at) {
    sheet_->mouseDown(at.x, at.y);
    sheet_->mouseUp(at.x, at.y);
  };
  // Points clicked over the row, then Escape: a line of three points, end arrow at the last.
  host_.tool = kToolSignalLine;
  click({start.x, start.y - 1});
  ASSERT_NE(lineUnderConstruction(), nullptr);
  SignalLine* line = lineUnderConstruction();
  click({d + 100, row_y + 60});
  click({d + 300, row_y + 60});
  sheet_->cancelInteraction();
  EXPECT_EQ(lineUnderConstruction(), nullptr);
  EXPECT_EQ(line->pointCount(), 3);
  EXPECT_EQ(line->arrowAtEndPointNo(), 2);
  EXPECT_EQ(line->connection1(), element->connectionPoint()->objectId());
  element->setSelected(true);
  sheet_->deleteSelected();
  // A line started and cancelled before its second point is gone, the element free again.
  element = NewElement(7, d + 90, row_y + 10);
  click({start.x, start.y - 1});
  const int32_t lone = editorState().line_under_construction;
  sheet_->cancelInteraction();
  EXPECT_EQ(findObject(lone), nullptr);
  EXPECT_EQ(element->connectionPoint()->connLine(), -1);
  // Pressed at the element and released over a row: routed to the snapped step and state,
  // end arrow on, that end attached to nothing.
  sheet_->mouseDown(start.x, start.y - 1);
  line = lineUnderConstruction();
  ASSERT_NE(line, nullptr);
  RowBand* band = sheet_->rowBands()[2];
  sheet_->mouseUp(d + 203, row_y + band->getHeight() - 9);
  EXPECT_EQ(lineUnderConstruction(), nullptr);
  ASSERT_EQ(line->pointCount(), 4);
  EXPECT_TRUE(line->arrowAtEnd());
  EXPECT_EQ(line->connection2(), -1);
  const PointD end = toSheet(line, line->pointPosition(3));
  EXPECT_DOUBLE_EQ(end.x, d + 200);
  EXPECT_DOUBLE_EQ(end.y, row_y + band->row()->stateY(0));
}

TEST_F(SignalObjectsTest, DropsOfArrowsConnectionsAndPoints) {
  const double d = sheet_->descriptionWidth();
  const double row_y = sheet_->rowBands()[2]->getY();
  SignalLine* line = startLine(sheet_, {d + 100, row_y + 10}, -1);
  line->appendPoint(0, 50, 0);
  line->appendPoint(200, 50, 0);
  finishLine(line);
  line->setArrowAtStart(true);
  line->setArrowAtEnd(true);
  line->layout();
  host_.tool = kToolSelect;
  auto drag = [this](PointD from, PointD to, bool shift = false) {
    ASSERT_EQ(sheet_->mouseDown(from.x, from.y), 1);
    host_.shift = shift;
    sheet_->mouseUp(to.x, to.y);
    host_.shift = false;
  };
  // An arrow is pressed on its body (its tip sits on a point, which a press there takes).
  // The end arrow dragged to the first point of its segment stops at 0.95; the start arrow
  // dragged to the far end of its segment at 0.05.
  drag({d + 288, row_y + 60}, {d + 102, row_y + 58});
  EXPECT_EQ(line->arrowAtEndPointNo(), 2);
  EXPECT_DOUBLE_EQ(line->arrowAtEndRelPos(), 0.95);
  drag({d + 100, row_y + 22}, {d + 100, row_y + 70});
  EXPECT_EQ(line->arrowAtStartPointNo(), 0);
  EXPECT_DOUBLE_EQ(line->arrowAtStartRelPos(), 0.05);
  // A middle point dragged with Shift lands level with its neighbour when nearly so.
  sheet_->cancelInteraction();
  drag({d + 300, row_y + 60}, {d + 350, row_y + 61.5}, true);
  const PointD dropped = toSheet(line, line->pointPosition(2));
  EXPECT_DOUBLE_EQ(dropped.x, d + 350);
  EXPECT_DOUBLE_EQ(dropped.y, row_y + 60);
  drag({d + 100, row_y + 60}, {d + 150, row_y + 62}, true);
  const PointD moved = toSheet(line, line->pointPosition(1));
  EXPECT_DOUBLE_EQ(moved.x, d + 150);
  EXPECT_DOUBLE_EQ(moved.y, row_y + 60);
}

TEST_F(SignalObjectsTest, PointerFeedbackOverALine) {
  // The line runs through (400, 100), (400, 150) and (600, 150) of the sheet; the overlay is in
  // the sheet's coordinates.
  SignalLine* line = startLine(sheet_, {400, 100}, -1);
  line->appendPoint(0, 50, 0);
  line->appendPoint(200, 50, 0);
  finishLine(line);
  struct Case {
    const char* what;
    int tool;
    PointD press;  // a drag from here when press.x > 0
    PointD pointer;
    std::vector<std::string> shapes;
  };
  const Case cases[] = {
      {"split handle and cross-hair",
       kToolSplit,
       {-1, -1},
       {500, 152},
       {"solid 000000 ellipse 496 146 505 155", "dot 000000 line 500 -1000 500 10000",
        "dot 000000 line -1000 150 10000 150"}},
      {"a dragged point between its neighbours",
       kToolSelect,
       {400, 150},
       {430, 170},
       {"dot 000000 line 400 100 430 170", "dot 000000 line 600 150 430 170",
        "solid 000000 ellipse 426 166 435 175"}},
  };
  for (const Case& c : cases) {
    host_.tool = c.tool;
    if (c.press.x > 0) ASSERT_EQ(sheet_->mouseDown(c.press.x, c.press.y), 1) << c.what;
    removeOverlay();
    EXPECT_EQ(sheet_->mouseMove(c.pointer.x, c.pointer.y), 1) << c.what;
    EXPECT_EQ(OverlayShapes(), c.shapes) << c.what;
    sheet_->cancelInteraction();
  }
}

}  // namespace
}  // namespace wendrel
