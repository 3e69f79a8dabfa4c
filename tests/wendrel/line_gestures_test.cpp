// What the user's press, move and release do to signal lines that others lean on: a line let
// go over another line ends there, a line's description number dragged along it, lines left
// with one point by undo and redo, and a deleted row's lines and elements. Each result is
// written and read back.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_runner_fixture.h"
#include "editor_fixture.h"
#include "wendrel/circuit_file.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/row_band.h"
#include "wendrel/signal_connection.h"
#include "wendrel/signal_element.h"
#include "wendrel/signal_line.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"

namespace wendrel {
namespace {

class LineGesturesTest : public wendrel_test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallHost();
    editorState().dialogs = &dialogs_;
    sheet_ = new DiagramSheet();
    appendChild(host_.root, sheet_);
    sheet_->insertRow();
    sheet_->insertRow();  // bands at 0, 79, 158 and 237; 316 high
    resetUndo();
  }
  DiagramSheet* Sheet() const { return editorState().current_sheet; }
  SignalElement* NewElement(double x, double y) {
    auto* element = new SignalElement();
    insertChild(Sheet(), element, 0);
    element->setSignalType(7);
    element->setX(x);
    element->setY(y);
    return element;
  }
  void Click(PointD at) {
    Sheet()->mouseDown(at.x, at.y);
    Sheet()->mouseUp(at.x, at.y);
  }
  // Press, move and release as the canvas hands them to the sheet.
  void Drag(PointD from, PointD to) {
    Sheet()->mouseDown(from.x, from.y);
    Sheet()->mouseMove(to.x, to.y);
    Sheet()->mouseUp(to.x, to.y);
  }
  // The main line: from an element at (710, 80) down to 150, across to 1010 and up to the
  // element at (1010, 80).
  SignalLine* MainLine() {
    SignalElement* a = NewElement(700, 60);
    SignalElement* b = NewElement(1000, 60);
    host_.tool = kToolSignalLine;
    Click({710, 79});
    SignalLine* line = lineUnderConstruction();
    EXPECT_NE(line, nullptr);
    if (line == nullptr) return nullptr;
    for (const PointD p : {PointD{710, 150}, PointD{1010, 150}})
      line->appendPoint(p.x - line->getX(), p.y - line->getY(), 0);
    Click({1010, 79});
    EXPECT_EQ(line->connection2(), b->connectionPoint()->objectId());
    EXPECT_EQ(line->connection1(), a->connectionPoint()->objectId());
    return line;
  }
  // Written, read back and written again the same.
  ::testing::AssertionResult RoundTrips() {
    std::string written;
    if (!formatCircuitFile(&written)) return ::testing::AssertionFailure() << "not written";
    written = written.substr(written.find('\n') + 1);
    if (readDiagramContent(Sheet(), written, false, false) != 1)
      return ::testing::AssertionFailure() << "not read back";
    std::string again;
    formatCircuitFile(&again);
    again = again.substr(again.find('\n') + 1);
    if (again != written) return ::testing::AssertionFailure() << "read back differently";
    return ::testing::AssertionSuccess();
  }
  static PointD Centre(const GraphicObject* o) {
    return toSheet(o, {o->getWidth() / 2, o->getHeight() / 2});
  }
  DiagramSheet* sheet_ = nullptr;
  wendrel_test::ScriptedDialogs dialogs_;
};

// Pressed on an element, let go over a line: down (or up) from the element, across at a turn
// truncated to whole units, ending on the line at a new junction.
struct RouteCase {
  const char* what;
  PointD element;             // its top-left; its connection point 10 right, 20 down
  std::vector<PointD> route;  // after the start point: S, two bends, R
};

void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.what; }

class LineRouteTest : public LineGesturesTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(LineRouteTest, ALineLetGoOverAnotherLineEndsThereAlongTheRoute) {
  const RouteCase& c = GetParam();
  SignalLine* main_line = MainLine();
  ASSERT_NE(main_line, nullptr);
  const int32_t main_id = main_line->objectId();
  const int32_t element_point = NewElement(c.element.x, c.element.y)->connectionPoint()->objectId();
  host_.tool = kToolSignalLine;
  Sheet()->mouseDown(c.element.x + 10, c.element.y + 19);
  SignalLine* branch = lineUnderConstruction();
  ASSERT_NE(branch, nullptr);
  const int32_t branch_id = branch->objectId();
  Sheet()->mouseMove(901, 151);
  EXPECT_EQ(Sheet()->mouseUp(901, 151), 1);
  EXPECT_EQ(lineUnderConstruction(), nullptr);

  ASSERT_TRUE(RoundTrips());
  branch = objectAs<SignalLine>(findObject(branch_id));
  ASSERT_NE(branch, nullptr);
  ASSERT_EQ(branch->pointCount(), 5);
  EXPECT_EQ(branch->connection1(), element_point);
  for (int i = 0; i < 4; ++i) {
    const PointD at = toSheet(branch, branch->pointPosition(i + 1));
    EXPECT_NEAR(at.x, c.route[i].x, 1e-9) << "point " << i + 1;
    EXPECT_NEAR(at.y, c.route[i].y, 1e-9) << "point " << i + 1;
  }
  auto* junction = objectAs<SignalConnection>(findObject(branch->connection2()));
  ASSERT_NE(junction, nullptr);
  EXPECT_EQ(parentOf(junction), findObject(main_id));
  EXPECT_EQ(junction->connectionType(), kConnectionOr);
  EXPECT_EQ(junction->connLine(), branch_id);
  EXPECT_FALSE(junction->connectedWithStart());
  EXPECT_EQ(junction->pointNo(), 1);
  EXPECT_NEAR(junction->relPos(), (901.0 - 1010) / (710 - 1010), 1e-12);
  EXPECT_NEAR(Centre(junction).x, 901, 1e-9);
  EXPECT_NEAR(Centre(junction).y, 150, 1e-9);
}

// Let go at (901, 151): R = (901, 150) on the main line, |Sx - Rx| / 2 = 20.5, k = 20.
INSTANTIATE_TEST_SUITE_P(
    FromAnElement, LineRouteTest,
    ::testing::Values(
        RouteCase{"above", {850, 10}, {{860, 30}, {860, 80}, {860, 130}, {901, 150}}},
        RouteCase{"below", {850, 250}, {{860, 270}, {880.5, 240}, {880.5, 180}, {901, 150}}}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.what); });

// The description number goes where the pointer, moved onto the line, lets it go: off the line
// it comes back onto it; in the middle of a segment it stays there. A new size from the text
// dialog keeps it centred on that place.
TEST_F(LineGesturesTest, ADraggedDescriptionNumberStaysOnItsLine) {
  SignalLine* line = MainLine();
  ASSERT_NE(line, nullptr);
  line->setShowDescription(true);
  line->layout();
  const int32_t line_id = line->objectId();
  struct Case {
    const char* what;
    PointD release;
    int32_t segment;
    double r;
    PointD centre;
  };
  const Case cases[] = {
      {"off the line beside the last segment", {1040, 100}, 2, 20.0 / 70, {1010, 100}},
      {"on the middle of the first segment", {712, 115}, 0, 0.5, {710, 115}},
  };
  host_.tool = kToolSelect;
  for (const Case& c : cases) {
    line = objectAs<SignalLine>(findObject(line_id));
    ASSERT_NE(line, nullptr);
    Drag(Centre(line->descriptionNumber()), c.release);
    ASSERT_TRUE(RoundTrips()) << c.what;
    line = objectAs<SignalLine>(findObject(line_id));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->descriptionPointNo(), c.segment) << c.what;
    EXPECT_NEAR(line->descriptionRelPos(), c.r, 1e-12) << c.what;
    EXPECT_NEAR(Centre(line->descriptionNumber()).x, c.centre.x, 1e-9) << c.what;
    EXPECT_NEAR(Centre(line->descriptionNumber()).y, c.centre.y, 1e-9) << c.what;
  }
  // 9 mm wide from its dialog (it was 18 units, shown as 5 mm): still centred on (710, 115).
  dialogs_.user = [](FakeDialogHost& host) {
    host.Type(5048, "9");
    return true;
  };
  line = objectAs<SignalLine>(findObject(line_id));
  const PointD centre = Centre(line->descriptionNumber());
  EXPECT_EQ(Sheet()->doubleClick(centre.x, centre.y), 1);
  EXPECT_EQ(dialogs_.last_dialog, 137);
  ASSERT_TRUE(RoundTrips());
  line = objectAs<SignalLine>(findObject(line_id));
  EXPECT_NEAR(line->descriptionNumber()->getWidth(), 9 * 3.937007874015748, 1e-9);
  EXPECT_NEAR(Centre(line->descriptionNumber()).x, 710, 1e-9);
  EXPECT_NEAR(Centre(line->descriptionNumber()).y, 115, 1e-9);
}

// A branch started on a line leaves a snapshot with its single point: undo and redo bring that
// state back without the branch and its junction, so neither can be written.
TEST_F(LineGesturesTest, UndoAndRedoBringNoLineOfOnePointBack) {
  SignalLine* main_line = MainLine();
  ASSERT_NE(main_line, nullptr);
  const int32_t main_id = main_line->objectId();
  recordUndoStep();
  host_.tool = kToolSignalLine;
  Click({860, 151});
  ASSERT_NE(lineUnderConstruction(), nullptr);
  EXPECT_EQ(childCount(main_line), 4) << "the junction the branch starts from";
  recordUndoStep();  // a snapshot with the branch at its first point
  for (const bool back : {true, false, true, false}) {
    SCOPED_TRACE(back ? "undone" : "redone");
    back ? undo() : redo();
    EXPECT_EQ(lineUnderConstruction(), nullptr);
    ASSERT_EQ(Sheet()->signalLines().size(), 1u);
    EXPECT_EQ(Sheet()->signalLines()[0]->objectId(), main_id);
    EXPECT_EQ(childCount(Sheet()->signalLines()[0]), 3) << "a junction joining nothing";
  }
  ASSERT_TRUE(RoundTrips());
  ASSERT_EQ(Sheet()->signalLines().size(), 1u);
}

// A row deleted under objects: what lies wholly inside it goes, lines too; an element reaching
// below the row's top moves up with the rows under it, as do line points below the row.
TEST_F(LineGesturesTest, ADeletedRowTakesItsLinesAndLiftsWhatReachesBelowIt) {
  RowBand* band = Sheet()->rowBands()[2];  // 158 .. 237
  ASSERT_DOUBLE_EQ(band->getY(), 158);
  SignalElement* across_top = NewElement(900, 150);  // 150 .. 170
  SignalElement* above = NewElement(950, 100);       // 100 .. 120
  SignalElement* below = NewElement(1000, 250);      // 250 .. 270
  auto free_line = [this](std::vector<PointD> points) {
    SignalLine* line = startLine(Sheet(), points[0], -1);
    for (size_t i = 1; i < points.size(); ++i)
      line->appendPoint(points[i].x - line->getX(), points[i].y - line->getY(), 0);
    finishLine(line);
    return line->objectId();
  };
  const int32_t inside = free_line({{800, 170}, {850, 220}});
  const int32_t leaving = free_line({{800, 200}, {850, 260}});
  const int32_t ids[] = {across_top->objectId(), above->objectId(), below->objectId()};

  host_.tool = kToolSelect;
  band->setSelected(true);
  ASSERT_TRUE(Sheet()->deleteRow());
  ASSERT_TRUE(RoundTrips());
  EXPECT_EQ(findObject(inside), nullptr);
  auto* line = objectAs<SignalLine>(findObject(leaving));
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(toSheet(line, line->pointPosition(0)).y, 200, 1e-9);
  EXPECT_NEAR(toSheet(line, line->pointPosition(1)).y, 260 - 79, 1e-9);
  const double tops[] = {150 - 79, 100, 250 - 79};
  for (int i = 0; i < 3; ++i) {
    const GraphicObject* element = findObject(ids[i]);
    ASSERT_NE(element, nullptr) << i;
    EXPECT_DOUBLE_EQ(element->getY(), tops[i]) << i;
  }
}

}  // namespace
}  // namespace wendrel
