// The heartbeat's steps: the tip, the presentation, the sliced designation refresh and the
// half-second repaint of animated objects, against recording services and a fake clock.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kb/objects.h"
#include "kb/testing/fake_circuit_host.h"
#include "platform/clock.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "tests/service_defaults/timer_services_defaults.h"
#include "view/periodic_timer.h"
#include "view/view_utilities.h"

namespace {

// Sheet units per pixel at zoom 1; box sizes below are multiples of it.
constexpr int U = 1024;

// Replaces the services the heartbeat calls. Calls are written to lists the tests read back, and
// the answers come from fields the tests fill in beforehand.
class RecordingTimerServices : public TimerServicesDefaults {
 public:
  int active = 0;
  std::vector<platform::Rect> tip_boxes;
  struct Line {
    int sheet, x, y;
    std::string text;
  };
  std::vector<Line> tip_lines;
  std::vector<int> hover_redraws;
  std::vector<int> errors;
  std::vector<std::string> log;  // presentation steps in order
  std::set<std::string> folders;
  std::map<std::string, int> openable;  // file -> row it opens in
  std::vector<int> examined;            // object indices whose designation was asked
  std::set<int> changed;                // objects whose designation differs
  std::vector<int> updates_now;
  bool live_tables = false;

  int GetActiveSheet() override { return active; }
  void DrawTipBox(int sheet, const platform::Rect& box) override {
    (void)sheet;
    tip_boxes.push_back(box);
  }
  void DrawTipLine(int sheet, int x, int y, const std::string& text) override {
    tip_lines.push_back({sheet, x, y, text});
  }
  void RedrawHoverState(int sheet) override { hover_redraws.push_back(sheet); }
  void ReportErrorCode(int code) override { errors.push_back(code); }
  bool IsFolder(const std::string& path) override { return folders.count(path) != 0; }
  int ActivateSheetWindow(int sheet) override {
    log.push_back("front " + std::string(GetSheetName(sheet)));
    return 1;
  }
  // Imitates a successful opening by giving the row its type and name, so that later steps find
  // the sheet there. The row must already exist in the table. Paths not listed give -1.
  int OpenAnyFile(const std::string& path) override {
    auto it = openable.find(path);
    if (it == openable.end()) return -1;
    GetSheetTable().rows[static_cast<size_t>(it->second)].type = kSheetCircuit;
    GetSheetTable().rows[static_cast<size_t>(it->second)].name = path;
    log.push_back("open " + path);
    return it->second;
  }
  // Logs the name the row has now and leaves the row as it is, so a wrong row would show up in the
  // log by its name.
  int CloseSheetWindow(int sheet) override {
    log.push_back("close " + std::string(GetSheetName(sheet)));
    return 1;
  }
  bool PostEnabledMenuCommand(int command) override {
    log.push_back(std::to_string(command));
    return true;
  }
  std::string StoredDesignation(KbObject* object) override {
    return "K" + std::to_string(LocateObject(object));
  }
  // Agrees with the stored designation, "K" plus the index, unless the test put the index into the
  // changed set. Each request is recorded, which shows how far a scan went.
  std::string GetComponentDesignation(KbObject* object) override {
    const int index = LocateObject(object);
    examined.push_back(index);
    return changed.count(index) ? "changed" : "K" + std::to_string(index);
  }
  bool SheetHasLiveTables(int) override { return live_tables; }
  void UpdateSheetViewsNow(int sheet) override { updates_now.push_back(sheet); }
};

// The timer state, sheet table, knowledge base, host and services are all global. The fixture
// installs the fakes first and removes them last, so that they are in place while the knowledge
// base starts and shuts down.
class PeriodicTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_host_ = SetCircuitHost(&host_);
    previous_services_ = SetTimerServices(&services_);
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    ResetSheetTable();
    // Gives rows 0 to 5; the tests write to rows directly and must stay within them.
    GetSheetTable().rows.resize(6);
    // A tip or presentation left by an earlier test would otherwise carry on at the first tick
    // here.
    ResetPeriodicTimerState();
  }
  void TearDown() override {
    ResetPeriodicTimerState();
    ResetSheetTable();
    ShutdownKnowledgeBase();
    SetTimerServices(previous_services_);
    SetCircuitHost(previous_host_);
  }
  // The reference points into the row vector, so it must not be kept across a resize.
  SheetRow& Row(int row) { return GetSheetTable().rows[static_cast<size_t>(row)]; }
  // `count` framed components on the sheet, from table entry 2 on.
  void MakeComponents(int sheet, int count) {
    // The class has to exist before instances of it can be made.
    CreateObject("rechteck", nullptr);
    for (int i = 0; i < count; ++i) {
      KbObject* o = CreateSheetInstance("rechteck", sheet);
      ASSERT_NE(o, nullptr);
      o->sheet_row = static_cast<std::uint8_t>(sheet);
      // Boxes stand in a row, 5 pixels wide and 10 apart: with five components the last one spans
      // 40 * U to 45 * U.
      o->box[0] = i * 10 * U;
      o->box[1] = 0;
      o->box[2] = i * 10 * U + 5 * U;
      o->box[3] = 5 * U;
    }
  }

  kb::testing::FakeCircuitHost host_;
  CircuitHost* previous_host_ = nullptr;
  RecordingTimerServices services_;
  TimerServices* previous_services_ = nullptr;
};

// The margin shrinks with the zoom: left is 102400 - 4096 / 2 = 100352 at zoom 2. The bar in the
// text separates lines, which lie 6144 apart here.
TEST_F(PeriodicTimerTest, ALibraryTipIsDrawnAndClearedFourSecondsLater) {
  platform::ScopedFakeClock clock(10000);
  Row(2).type = kSheetLibrary;
  Row(2).name = "lib";
  // A reference into the live state, so the assignment below files the request and later checks
  // see what the timer did to it.
  TipRequest& tip = GetPeriodicTimerState().tip;
  tip = {9000, 2, 40960, 102400, 51200, 2, 2.0, std::string("first|second")};
  OnMainFrameTimer();
  ASSERT_EQ(services_.tip_boxes.size(), 1u);
  const platform::Rect box = services_.tip_boxes[0];
  EXPECT_EQ(box.left, 100352);
  EXPECT_EQ(box.top, 47104);
  EXPECT_EQ(box.right, 142336);
  EXPECT_EQ(box.bottom, 56320);
  ASSERT_EQ(services_.tip_lines.size(), 2u);
  EXPECT_EQ(services_.tip_lines[0].x, 121856);
  EXPECT_EQ(services_.tip_lines[0].y, 51200);
  EXPECT_EQ(services_.tip_lines[0].text, "first");
  EXPECT_EQ(services_.tip_lines[1].y, 57344);
  EXPECT_EQ(services_.tip_lines[1].text, "second");
  // Drawing consumes the text, which keeps later ticks from drawing the same tip again.
  EXPECT_FALSE(tip.text.has_value());
  // The four seconds count from the drawing at 10000, not from the 9000 in the request: 13999 is
  // too early, 14000 clears it.
  clock.Advance(3999);
  OnMainFrameTimer();
  EXPECT_TRUE(services_.hover_redraws.empty());
  clock.Advance(1);
  OnMainFrameTimer();
  EXPECT_EQ(services_.hover_redraws, std::vector<int>{2});
  EXPECT_EQ(services_.tip_boxes.size(), 1u);
}

// A circuit sheet draws no box for the tip, yet the request is still used up and the hover redraw
// still comes 4000 ms later.
TEST_F(PeriodicTimerTest, ACircuitSheetTipIsFreedUndrawnAndStillCleared) {
  platform::ScopedFakeClock clock(10000);
  Row(1).type = kSheetCircuit;
  Row(1).name = "a.ct";
  GetPeriodicTimerState().tip = {10000, 1, 100, 0, 0, 1, 1.0, std::string("tip")};
  OnMainFrameTimer();
  EXPECT_TRUE(services_.tip_boxes.empty());
  EXPECT_FALSE(GetPeriodicTimerState().tip.text.has_value());
  clock.Advance(4000);
  OnMainFrameTimer();
  EXPECT_EQ(services_.hover_redraws, std::vector<int>{1});
}

TEST_F(PeriodicTimerTest, ATipAtADamagedZoomDrawsAsAtZoomOne) {
  platform::ScopedFakeClock clock(10000);
  Row(2).type = kSheetLibrary;
  Row(2).name = "lib";
  // Zero, negative and NaN zooms fall back to 1, so the margin is the full 4096 and left is 98304.
  for (double zoom : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
    services_.tip_boxes.clear();
    GetPeriodicTimerState().tip = {1, 2, 40960, 102400, 51200, 2, zoom, std::string("x")};
    OnMainFrameTimer();
    ASSERT_EQ(services_.tip_boxes.size(), 1u) << zoom;
    EXPECT_EQ(services_.tip_boxes[0].left, 102400 - 4096) << zoom;
  }
  // A request that is due but has no text reports error 221. The list holds just that one entry,
  // so the three damaged zooms reported nothing.
  GetPeriodicTimerState().tip = {1, 2, 10, 0, 0, 1, 1.0, std::nullopt};
  OnMainFrameTimer();
  EXPECT_EQ(services_.errors, std::vector<int>{221});
}

// A member that is not open yet is opened and closed again when the show moves on. One already
// open, b.ct in row 3, is brought to the front and left open at the end. The folder is passed
// over. Command 124 follows each sheet shown.
TEST_F(PeriodicTimerTest, APresentationOpensItsMembersInTurn) {
  platform::ScopedFakeClock clock(0);
  Row(3).type = kSheetCircuit;
  Row(3).name = "b.ct";
  services_.folders = {"folder"};
  services_.openable = {{"a.ct", 2}};
  Presentation& p = GetPeriodicTimerState().presentation;
  p.on = true;
  p.members = {"a.ct", "folder", "b.ct"};
  for (int tick = 0; tick < 5; ++tick) OnMainFrameTimer();
  EXPECT_EQ(services_.log,
            (std::vector<std::string>{"open a.ct", "124", "close a.ct", "front b.ct", "124"}));
  EXPECT_FALSE(p.on);
}

// Before closing the row it opened, the presentation has to check that its own sheet is still
// there. Row 2 now holds other.ct, so the log has no close between the two openings.
TEST_F(PeriodicTimerTest, APresentationLeavesARowReusedByAnotherSheet) {
  services_.openable = {{"a.ct", 2}, {"c.ct", 4}};
  Presentation& p = GetPeriodicTimerState().presentation;
  p.on = true;
  p.members = {"a.ct", "c.ct"};
  OnMainFrameTimer();
  // The user closed a.ct and another sheet took its row.
  Row(2).name = "other.ct";
  OnMainFrameTimer();
  EXPECT_EQ(services_.log, (std::vector<std::string>{"open a.ct", "124", "open c.ct", "124"}));
  OnMainFrameTimer();
  EXPECT_EQ(services_.log.back(), "close c.ct");
  EXPECT_FALSE(p.on);
  // -1 means that no row is waiting to be closed.
  EXPECT_EQ(p.opened_row, -1);
}

// One tick examines at most 150 components, and the position is kept between ticks: the second
// slice starts at first + 150. Nothing differs, so the sheet stays untouched.
TEST_F(PeriodicTimerTest, DesignationsAreScannedInSlices) {
  Row(1).type = kSheetCircuit;
  Row(1).name = "a.ct";
  MakeComponents(1, 1000);
  services_.active = 1;
  const int first = LocateObject(ObjectTableEntry(ObjectTableCount() - 1000));

  OnMainFrameTimer();
  ASSERT_EQ(services_.examined.size(), 150u);
  EXPECT_EQ(services_.examined.front(), first);
  EXPECT_EQ(services_.examined.back(), first + 149);
  services_.examined.clear();
  OnMainFrameTimer();
  ASSERT_EQ(services_.examined.size(), 150u);
  EXPECT_EQ(services_.examined.front(), first + 150);
  EXPECT_TRUE(host_.touched_sheets.empty());
}

// A difference marks the sheet as changed. With live tables the repaint is first noted in the row.
TEST_F(PeriodicTimerTest, ADifferingDesignationTouchesTheSheetAndMarksLiveTables) {
  Row(1).type = kSheetCircuit;
  Row(1).name = "a.ct";
  MakeComponents(1, 10);
  const int first = ObjectTableCount() - 10;
  services_.changed = {first + 3};
  services_.live_tables = true;
  RefreshSheetDesignations(1, true);
  EXPECT_EQ(host_.touched_sheets, std::vector<int>{1});
  EXPECT_EQ(services_.examined.back(), first + 3);  // one-shot stops at the first difference
  EXPECT_EQ(Row(1).repaint_due, 1);
  // A later scan that finds no difference clears the mark; both calls together redraw the sheet
  // once.
  services_.live_tables = false;
  services_.changed.clear();
  RefreshSheetDesignations(1, true);
  EXPECT_EQ(Row(1).repaint_due, 0);
  ASSERT_EQ(host_.sheet_redraws.size(), 1u);
}

TEST_F(PeriodicTimerTest, AScanOfATableWithoutComponentsEndsAfterALap) {
  Row(1).type = kSheetCircuit;
  Row(1).name = "a.ct";
  // Leaves the table with an object but no component of sheet 1, so the budget of 150 is never
  // used up.
  CreateObject("other", nullptr);
  services_.active = 1;
  OnMainFrameTimer();  // would loop for ever if the slice only ended on its budget
  EXPECT_TRUE(services_.examined.empty());
  // Row 1 exists again but has been given no type. No expectation follows; the call just has to
  // return.
  ResetSheetTable();
  GetSheetTable().rows.resize(2);
  RefreshSheetDesignations(1, false);
}

// Up to three listed objects are repainted one by one; four lead to a single repaint of the
// sheet's extents. A new repaint needs a new half-second number, the time divided by 500.
TEST_F(PeriodicTimerTest, AnimatedObjectsAreRepaintedEveryHalfSecond) {
  platform::ScopedFakeClock clock(1000);
  Row(1).type = kSheetCircuit;
  Row(1).name = "a.ct";
  Row(1).run_state = kRunRunning;
  MakeComponents(1, 5);
  const int first = ObjectTableCount() - 5;
  // The 0 ends the list: three rectangles are drawn, and first + 3 behind it is not.
  Row(1).animated_objects = {first, first + 1, first + 2, 0, first + 3};
  OnMainFrameTimer();
  ASSERT_EQ(host_.rect_redraws.size(), 3u);
  // Each box is widened by 16 * 1024 = 16384 units per side, so the first one runs from -16384 to
  // 21504.
  EXPECT_EQ(host_.rect_redraws[0].x0, 0 - 16384);
  EXPECT_EQ(host_.rect_redraws[0].x1, 5 * U + 16384);
  EXPECT_FALSE(host_.rect_redraws[0].update_now);
  // The single rectangles are only queued; one update of the sheet then paints them together.
  EXPECT_EQ(services_.updates_now, std::vector<int>{1});
  // 1,499 ms is the same half second.
  clock.Set(1499);
  OnMainFrameTimer();
  EXPECT_EQ(host_.rect_redraws.size(), 3u);
  EXPECT_EQ(LastHalfSecondTick(), 2);

  clock.Set(1500);
  host_.rect_redraws.clear();
  Row(1).animated_objects = {first, first + 1, first + 2, first + 3};
  OnMainFrameTimer();
  ASSERT_EQ(host_.rect_redraws.size(), 1u);
  EXPECT_TRUE(host_.rect_redraws[0].update_now);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The expected rectangle is measured here in the same way, then widened by 32768 on each side.
  ASSERT_EQ(GetSheetExtents(1, &x1, &y1, &x2, &y2, &MeasureTipTextWidth, false, false, false), 1);
  EXPECT_EQ(host_.rect_redraws[0].x0, x1 - 32768);
  EXPECT_EQ(host_.rect_redraws[0].y1, y2 + 32768);

  // Sheets in edit mode are left alone.
  clock.Set(2000);
  // 2000 ms starts a new half second, so the missing repaint is due to the edit mode and not to
  // the clock.
  host_.rect_redraws.clear();
  Row(1).run_state = kRunEditing;
  OnMainFrameTimer();
  EXPECT_TRUE(host_.rect_redraws.empty());
}

}  // namespace
