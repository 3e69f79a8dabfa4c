/*
 * Follows CheckCircuit from start to result: the faults it finds, the messages it asks in order,
 * the answers that stop it or let the run go on, and the frame drawn around the marked area. The
 * sheet's checked flag links one call to the next, as a sheet that passed is skipped until the
 * flag is cleared.
 */
#include "kb/selection.h"
#include "tests/kb_circuit_check/circuit_check_fixture.h"

namespace {

using MessageList = std::vector<std::pair<int, unsigned>>;

class CheckFlow : public CircuitCheckTest {
 protected:
  // A sheet with a page fault, an open point and an overlap.
  void MakeFaults() {
    Place("far", "Valve", 0, 0, 900 * U, 10 * U);
    Component("a", 0, 100, 20, 120);
    // a and b share a square of 10 by 10 units, well above the two units that are tolerated.
    Component("b", 10, 110, 30, 130);
    PointAt("open", "a", 20, 105);
    PointAt("bp", "b", 30, 125)->mark = 4;
  }
};

TEST_F(CheckFlow, ACleanSheetIsMarkedCheckedAndNotCheckedAgain) {
  Component("a", 0, 0, 20, 20);
  EXPECT_EQ(CheckCircuit(kRow, 1), 1);
  EXPECT_EQ(host_.sheet(kRow).flags & kSheetChecked, kSheetChecked);
  EXPECT_TRUE(boxes_.asked().empty());
  EXPECT_EQ(host_.autosaves, (std::vector<std::pair<int, bool>>{{kRow, true}}));
  EXPECT_EQ(host_.status_texts, (std::vector<int>{kStatusCheckingCircuit, 0}));
  // A fault made without an edit of the sheet is not looked for again.
  PointAt("open", "a", 20, 10);
  // The result is 1 although a point is now open, because the checked flag from the first call
  // still stands.
  EXPECT_EQ(CheckCircuit(kRow, 1), 1);
  EXPECT_TRUE(boxes_.asked().empty());
  EXPECT_EQ(Warning("open"), 0);
  // Once edited (the flag cleared), it is.
  host_.sheet(kRow).flags = 0;
  EXPECT_EQ(CheckCircuit(kRow, 0), 0);
  EXPECT_EQ(Messages(), (MessageList{{3, 131}}));
}

TEST_F(CheckFlow, EachKindOfFaultIsReportedOnceInItsOrder) {
  struct Case {
    int ask;
    std::vector<int> answers;
    int result;
    // Answers are used up in message order. In the last case 1 goes to message 509 and 2 to
    // message 3, which ends the check before message 6. Message 91 comes last and only when ask is
    // 1: answer 6 gives result 1, answer 8 gives 0. The first message carries flags 131, the fault
    // messages after it 3.
    MessageList messages;
  } cases[] = {
      {0, {}, 0, {{509, 131}, {3, 3}, {6, 3}}},
      {1, {1, 1, 1, 8}, 0, {{509, 131}, {3, 3}, {6, 3}, {91, 12}}},
      {1, {1, 1, 1, 6}, 1, {{509, 131}, {3, 3}, {6, 3}, {91, 12}}},
      {1, {1, 2}, 0, {{509, 131}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ask << " " << c.answers.size());
    MakeFaults();
    Obj("a")->mark = 1;
    for (int answer : c.answers) boxes_.AddAnswer(answer);
    EXPECT_EQ(CheckCircuit(kRow, c.ask), c.result);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(host_.sheet(kRow).flags & kSheetChecked, 0);
    EXPECT_TRUE(host_.sheet(kRow).warnings_shown);
    // Running despite the faults clears the selection; the marks stay either way.
    EXPECT_EQ(Obj("a")->mark, c.result == 1 ? 0 : 1);
    EXPECT_EQ(Warning("open"), kWarningDrawingFault);
    Restart();
  }
}

TEST_F(CheckFlow, AFrameClosesInOnTheMarkedAreaOnlyInAnActiveWindow) {
  MakeFaults();
  host_.active_sheet = kRow;
  host_.sheet(kRow).has_window = true;
  host_.sheet(kRow).area = {1000, 2000, 400000, 300000};
  EXPECT_EQ(CheckCircuit(kRow, 0), 0);
  // Twenty steps with a wait of 5 each and two equal frame calls per step make the 40 frames.
  EXPECT_EQ(host_.waits, std::vector<int>(20, 5));
  ASSERT_EQ(host_.check_frames.size(), 40u);
  using Frame = kb::testing::FakeCircuitHost::Frame;
  // The area holds a corner and a size, the frame two corners: 1000 + 400000 = 401000 and 2000 +
  // 300000 = 302000.
  EXPECT_EQ(host_.check_frames[0], (Frame{1000, 2000, 401000, 302000}));
  EXPECT_EQ(host_.check_frames[1], host_.check_frames[0]);
  // The last frame is nearly the marked area.
  const MarkedArea marked = GetMarkedArea();
  EXPECT_EQ(marked.x1, 0);
  EXPECT_EQ(marked.x2, 900 * U);
  const Frame last = host_.check_frames.back();
  EXPECT_LT(std::abs(last.x1 - marked.x1), 1000);
  EXPECT_LT(std::abs(last.x2 - marked.x2), 30000);
  EXPECT_EQ(host_.sheet_redraws, (std::vector<std::pair<int, bool>>{{kRow, true}, {kRow, false}}));

  Restart();
  MakeFaults();
  // Without an active window the same faults are reported with no frame and no waiting.
  EXPECT_EQ(CheckCircuit(kRow, 0), 0);
  EXPECT_TRUE(host_.check_frames.empty());
  EXPECT_TRUE(host_.waits.empty());
}

TEST_F(CheckFlow, AMissingMessageTextEndsTheCheckWithZero) {
  MakeFaults();
  // TearDown restores the earlier provider, so the null texts end with this test.
  SetMessageTextProvider([](long) -> const char* { return nullptr; });
  EXPECT_EQ(CheckCircuit(kRow, 1), 0);
  EXPECT_TRUE(boxes_.asked().empty());
}

}  // namespace
