/*
 * Checks how a diagram row turns presses and drags into step points: rounding a position to the
 * step and state grid, keeping the points in order and refusing places already taken. Every test
 * starts from the signal row of a new default sheet, with steps 20 wide and three states.
 * Positions go in through the mouse methods in row coordinates, and the outcome is read back from
 * the row's children, whose order is the order of the points.
 */
#include "wendrel/diagram_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "editor_fixture.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/row_band.h"
#include "wendrel/text_object.h"

namespace wendrel {
namespace {

class DiagramRowTest : public wendrel_test::EditorTest {
 protected:
  // InstallHost creates the root the sheet is appended to, so it has to run before that. Band 0 is
  // the heading, which has no states; band 1 is the signal row.
  void SetUp() override {
    EditorTest::SetUp();
    InstallHost();
    sheet_ = new DiagramSheet();
    appendChild(host_.root, sheet_);
    row_ = sheet_->rowBands()[1]->row();
  }
  // Children that are not step points are skipped and nothing is sorted, so comparing the result
  // also checks the order in which the row keeps its points.
  std::vector<std::pair<int, int>> Points() {
    std::vector<std::pair<int, int>> points;
    for (int32_t i = 0; i < childCount(row_); ++i) {
      if (auto* p = objectAs<StepPoint>(childAt(row_, i)))
        points.emplace_back(p->stepNo, p->stateNo);
    }
    return points;
  }
  // Presses the step-point tool at (step, state).
  int PlaceAt(int step, int state) {
    host_.tool = kToolStepPoint;
    return row_->mouseDown(step * sheet_->stepWidth(), row_->stateY(state));
  }
  DiagramSheet* sheet_ = nullptr;
  DiagramRow* row_ = nullptr;
};

TEST_F(DiagramRowTest, StateLevelsAndSnapping) {
  // Levels stay 10 away from both edges: a height of 79 leaves 59 for two gaps of 29.5, counted
  // upwards from 69.
  EXPECT_DOUBLE_EQ(row_->stateY(0), 69);
  EXPECT_DOUBLE_EQ(row_->stateY(1), 39.5);
  EXPECT_DOUBLE_EQ(row_->stateY(2), 10);
  // Steps round to the nearest: 29 / 20 = 1.45 gives 1, 30 / 20 = 1.5 gives 2. Positions outside
  // are clamped to 0 and 49, the last of 50 steps.
  EXPECT_EQ(row_->snap(29, 69).step, 1);
  EXPECT_EQ(row_->snap(30, 69).step, 2);
  EXPECT_EQ(row_->snap(-50, 0).step, 0);
  EXPECT_EQ(row_->snap(1e6, 0).step, 49);
  EXPECT_EQ(row_->snap(0, 45).state, 1);
  EXPECT_EQ(row_->snap(0, -100).state, 2);
}

TEST_F(DiagramRowTest, FewStatesOrALowRowNeverDivideByZero) {
  struct Case {
    int states;
    double height;
  };
  // One state leaves no gaps to divide by; height 20 leaves nothing between the two margins of 10,
  // and lower rows a negative span.
  const Case cases[] = {{0, 79}, {1, 79}, {3, 20}, {3, 12}, {3, 0}};
  for (const auto& c : cases) {
    row_->numOfStates = c.states;
    // The qualified call sets the height through the base class, bypassing any override in the
    // row.
    row_->GraphicObject::setHeight(c.height);
    const StepAndState at = row_->snap(25, 5);
    EXPECT_EQ(at.state, 0) << c.states << " " << c.height;
    EXPECT_EQ(at.step, 1);
    EXPECT_TRUE(std::isfinite(row_->stateY(2)));
  }
}

TEST_F(DiagramRowTest, PointsAreOrderedByStepAndStateChange) {
  ASSERT_EQ(PlaceAt(2, 0), 1);
  ASSERT_EQ(PlaceAt(8, 2), 1);
  ASSERT_EQ(PlaceAt(5, 2), 1);
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{2, 0}, {5, 2}, {8, 2}}));
  ASSERT_EQ(PlaceAt(5, 0), 1);  // the signal rises at step 5 from state 0 to state 2
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{2, 0}, {5, 0}, {5, 2}, {8, 2}}));
  EXPECT_EQ(row_->placePoint(100, row_->stateY(0)), 0);  // taken
  ASSERT_EQ(PlaceAt(5, 1), 1);  // two points at the step: the later one (a tie) moves
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{2, 0}, {5, 0}, {5, 1}, {8, 2}}));
  EXPECT_FALSE(host_.is_saved);
}

TEST_F(DiagramRowTest, AFourthStateAboveGoesAfterThePointAtTheStep) {
  row_->setNumOfStates(4);
  PlaceAt(2, 0);
  PlaceAt(5, 2);
  PlaceAt(8, 2);
  // Coming from state 0 at step 2, the signal reaches 2 and then 3, so the new point follows the
  // existing one.
  PlaceAt(5, 3);
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{2, 0}, {5, 2}, {5, 3}, {8, 2}}));
}

TEST_F(DiagramRowTest, ASecondPointAtTheOnlyPointsStepGoesAfterIt) {
  PlaceAt(4, 0);
  PlaceAt(4, 2);
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{4, 0}, {4, 2}}));
}

TEST_F(DiagramRowTest, ARowWithOneStateIgnoresPresses) {
  row_->setNumOfStates(1);
  EXPECT_EQ(PlaceAt(3, 0), 0);
  EXPECT_TRUE(Points().empty());
}

TEST_F(DiagramRowTest, FewerStatesDropTheirPoints) {
  PlaceAt(1, 0);
  PlaceAt(3, 2);
  PlaceAt(6, 1);
  row_->setNumOfStates(2);
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{1, 0}, {6, 1}}));
}

TEST_F(DiagramRowTest, DraggingAPointMovesItUnlessThePlaceIsTaken) {
  PlaceAt(2, 0);
  PlaceAt(6, 2);
  StepPoint* first = nullptr;
  for (int32_t i = 0; i < childCount(row_); ++i) {
    if ((first = objectAs<StepPoint>(childAt(row_, i))) != nullptr) break;
  }
  host_.tool = kToolSelect;
  const PointD press = toAbsolute(first, {5, 5});
  setPressed(first, press.x, press.y);
  // A refused release keeps the press, so the second mouseUp can still move the same point.
  EXPECT_EQ(row_->mouseUp(6 * 20, row_->stateY(2)), 0);  // taken: nothing happens
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{2, 0}, {6, 2}}));
  EXPECT_EQ(row_->mouseUp(9 * 20, row_->stateY(1)), 1);
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{6, 2}, {9, 1}}));
  // The point's origin lies 5 left of and above its place: 9 x 20 - 5 = 175 and 39.5 - 5 = 34.5.
  EXPECT_DOUBLE_EQ(first->getX(), 175);
  EXPECT_DOUBLE_EQ(first->getY(), 34.5);
}

TEST_F(DiagramRowTest, DraggingTheRightEdgeAtTheLastStepSetsTheStepCount) {
  struct Case {
    double press_x;
    double release_x;
    int max_steps;
  };
  // The right edge is at 49 x 20 = 980. A release at 100 snaps to step 5, giving 6 steps; one at
  // 25 snaps to step 1 and changes nothing. A press at 900 is on step 45, not the last.
  const Case cases[] = {{980, 100, 6}, {980, 25, 50}, {900, 100, 50}};
  for (const auto& c : cases) {
    sheet_->setMaxSteps(50);
    host_.tool = kToolSelect;
    const PointD press = toAbsolute(row_, {c.press_x, 30});
    setPressed(row_, press.x, press.y);
    row_->mouseUp(c.release_x, 30);
    EXPECT_EQ(sheet_->maxSteps(), c.max_steps) << c.press_x << " -> " << c.release_x;
    EXPECT_EQ(editorState().press.pressed_id, -1);
  }
}

TEST_F(DiagramRowTest, DeletingASelectedRowTextHidesIt) {
  TextObject* text = row_->text(0);
  text->clearAttributes(kAttrHidden);
  text->setSelected(true);
  sheet_->deleteSelected();
  // The row's own text is only hidden, not destroyed, so its id must still be found.
  EXPECT_TRUE(text->isHidden());
  EXPECT_NE(findObject(text->objectId()), nullptr);
}

}  // namespace
}  // namespace wendrel
