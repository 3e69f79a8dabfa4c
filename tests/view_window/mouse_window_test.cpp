// Mouse editing in sheet views as a user meets it: clicks, bands, drags with live moves and
// focus rectangles, drops on other views, trackers, handles and their cursors.
#include "kb/draw_primitive.h"
#include "kb/kb_types.h"
#include "kb/objects.h"
#include "kb/symbol_frame.h"
#include "view/sheet_painter.h"
#include "view/view_drag_math.h"
#include "view/view_hit_test.h"
#include "sheets/sheet_extents.h"
#include "view/view_utilities.h"
#include "view_window_fixture.h"

#include <QContextMenuEvent>

namespace view_window {
namespace {

// The tests play mouse presses, moves and releases on the viewport of a view of the demo sheet,
// then look at the objects' marks and boxes and at what the fakes recorded: events in host_,
// moves, copies and resizes in actions_, redraws and connections in circuit_. Mouse points are in
// pixels, while events and boxes are in sheet units, hence the many factors of U. What a drag does
// is set beforehand through actions_.action or actions_.script. The drag state and the capturing
// view are reached through global functions, so a press needs its release or Esc before the next
// gesture.
class MouseWindowTest : public ViewWindowTest {
 protected:
  void SetUp() override {
    ViewWindowTest::SetUp();
    LoadDemo();
    view_ = MakeView(Pending(kRow, 400, 300), 300, 200);
    // Clears selections the demo may bring along, since the tests expect a mark of 1 to come from
    // their own clicks. Empty table entries are skipped and marks other than 1 are left alone.
    for (int i = 2; i < ObjectTableCount(); ++i) {
      if (KbObject* o = ObjectTableEntry(i); o && o->mark == 1) o->mark = 0;
    }
    view_->InvalidateAll(true);
    host_.events.clear();
    // The lambda reads circuit_.suspended at the moment it is called, so it follows the count
    // during a drag.
    actions_.suspension = [this] { return circuit_.suspended; };
  }
  // Looks the name up on each call, so a test holds no stale pointer after an object is deleted,
  // as wire5 is in the connection test.
  static KbObject* Object(const char* name) { return FindObject(name); }
  static int Index(const char* name) { return LocateObject(FindObject(name)); }
  void Press(CKestraneView* v, QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::mousePress(v->viewport(), Qt::LeftButton, m, at);
  }
  void Move(CKestraneView* v, QPoint at) { QTest::mouseMove(v->viewport(), at); }
  void Release(CKestraneView* v, QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, m, at);
  }
  CKestraneView* view_ = nullptr;
};

TEST_F(MouseWindowTest, AClickSelectsAndReportsPressAndRelease) {
  Press(view_, {60, 65});
  // Checked before the release: the press alone already selects.
  EXPECT_EQ(Object("valve1")->mark, 1);
  Release(view_, {60, 65});
  const auto mouse = host_.EventsOf(ViewEventKind::kMouse);
  ASSERT_EQ(mouse.size(), 2u);
  EXPECT_EQ(mouse[0].press, 1);
  EXPECT_EQ(mouse[0].x, 60 * U);
  EXPECT_EQ(mouse[0].y, 65 * U);
  EXPECT_EQ(mouse[1].press, 0);
  EXPECT_EQ(mouse[1].value, 1);
  // The release must give up both the capture and the drag, or the next press would not start
  // afresh.
  EXPECT_EQ(CKestraneView::CapturingView(), nullptr);
  EXPECT_FALSE(IsViewDragging());

  // Without Ctrl a click on another object leaves it the only one selected; Ctrl+click on a
  // selected object deselects just that one.
  Press(view_, {25, 65});
  Release(view_, {25, 65});
  EXPECT_EQ(Object("valve1")->mark, 0);
  EXPECT_EQ(Object("supply1")->mark, 1);
  Press(view_, {60, 65}, Qt::ControlModifier);
  Release(view_, {60, 65}, Qt::ControlModifier);
  EXPECT_EQ(Object("supply1")->mark, 1);
  EXPECT_EQ(Object("valve1")->mark, 1);
  Press(view_, {60, 65}, Qt::ControlModifier);
  Release(view_, {60, 65}, Qt::ControlModifier);
  EXPECT_EQ(Object("supply1")->mark, 1);
  EXPECT_EQ(Object("valve1")->mark, 0);
}

TEST_F(MouseWindowTest, ABandSelectsWhatItHoldsAndEscPutsItBack) {
  Press(view_, {270, 180});
  EXPECT_EQ(view_->ViewMode(), kViewModeRubberBand);
  Move(view_, {35, 50});
  // The band runs from the press at x = 270 to the pointer, so a smaller x holds more. At 35 and
  // 45 it covers enough of valve1, at 70 it does not.
  EXPECT_EQ(Object("valve1")->mark, 1);
  EXPECT_EQ(Object("supply1")->mark, 0);
  Move(view_, {45, 50});
  EXPECT_EQ(Object("valve1")->mark, 1);
  Move(view_, {70, 50});  // less than two thirds of its width: out again
  EXPECT_EQ(Object("valve1")->mark, 0);
  // Marks follow the band on each move, so an object that has dropped out can come back in.
  Move(view_, {35, 50});
  Release(view_, {35, 50});
  EXPECT_EQ(Object("valve1")->mark, 1);
  EXPECT_EQ(view_->ViewMode(), kViewModeNone);
  // One request for the whole band, however many moves it took.
  EXPECT_EQ(host_.EventsOf(ViewEventKind::kSelectGroupMembers).size(), 1u);
  EXPECT_EQ(host_.pane_texts.back().first, 1);

  Press(view_, {270, 180});  // deselects, then a new band
  EXPECT_EQ(Object("valve1")->mark, 0);
  Move(view_, {35, 50});
  EXPECT_EQ(Object("valve1")->mark, 1);
  QTest::keyClick(view_, Qt::Key_Escape);
  EXPECT_EQ(Object("valve1")->mark, 0);
  EXPECT_EQ(view_->ViewMode(), kViewModeNone);
  EXPECT_EQ(CKestraneView::CapturingView(), nullptr);
  // The button comes up after Esc has ended the band; this late release must not select anything
  // again.
  Release(view_, {35, 50});
  EXPECT_EQ(Object("valve1")->mark, 0);
}

TEST_F(MouseWindowTest, ABandIsNotStartedWhereTheDocumentDoesNotAskForIt) {
  view_->GetDocument()->SetFlags(0x20);
  // The same empty point starts a band in the test above, so the document's flags make the
  // difference.
  Press(view_, {270, 180});
  EXPECT_EQ(view_->ViewMode(), kViewModeNone);
  Release(view_, {270, 180});
}

TEST_F(MouseWindowTest, SelectionsWithPortsMoveInPortPitches) {
  // With live moves (and the origin limit) off, moved with focus rectangles.
  view_->GetDocument()->SetFlags(kDocRubberBand);
  actions_.action = kActionMove;
  // The results are whole multiples of 6144: 32 pixels give 5 * 6144 = 30720, and -4 pixels give
  // one full pitch of -6144. The second drag is an eighth as long as the first but moves a fifth
  // as far, which shows the rounding.
  struct Case {
    int dx_pixels, expected;
  } cases[] = {{32, 30720}, {-4, -6144}};
  for (const Case& c : cases) {
    actions_.moves.clear();
    const int x = Object("wire4")->box[0] / U;  // where the last case left it
    Press(view_, {x, 40});
    ASSERT_EQ(Object("wire4")->mark, 1);
    Move(view_, {x + c.dx_pixels, 40});
    Release(view_, {x + c.dx_pixels, 40});
    ASSERT_FALSE(actions_.moves.empty());
    const auto& last = actions_.moves.back();
    EXPECT_EQ(last.dragging, 0);
    EXPECT_EQ(last.dx, c.expected) << c.dx_pixels;
    EXPECT_EQ(last.dy, 0);
    EXPECT_EQ(last.undo_suspended, 0);
    // The live steps must add up to nothing by the end, because the one final move carries the
    // whole distance.
    EXPECT_EQ(actions_.LiveNetX(), 0);
    // Exactly one recorded move a drag; every live step ran with recording suspended.
    int recorded = 0;
    for (const auto& m : actions_.moves) {
      recorded += m.dragging == 0;
      if (m.dragging) EXPECT_EQ(m.undo_suspended, 1);
    }
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(circuit_.suspended, 0);
    Press(view_, {280, 190});  // deselect for the next case
    Release(view_, {280, 190});
  }
}

TEST_F(MouseWindowTest, TheOriginLimitHoldsTheSelectionThroughLiveSteps) {
  // The dragged selection may reach at most 9 units left of the origin, counted from where it
  // was at the press, however the live steps went; the rest of the drawing sets no limit.
  Object("valve1")->mark = 1;
  // The extent is measured with valve1 already marked, since the limit belongs to the selection.
  // The whole sheet's extent is fetched below only for comparison.
  int extent[4] = {0, 0, 0, 0};
  ASSERT_EQ(GetSheetExtents(kRow, &extent[0], &extent[1], &extent[2], &extent[3], &MeasureSheetText,
                            true, false, false),
            1);
  int whole[4] = {0, 0, 0, 0};
  ASSERT_EQ(GetSheetExtent(kRow, whole, nullptr, 0, 0), 1);
  // The left edge may reach -9216, which is 9 * 1024, so the furthest allowed move is that minus
  // the edge's present place. An edge at 20480 would give -9216 - 20480 = -29696.
  const int limit = -9216 - extent[0];
  ASSERT_LT(limit, 0);
  // If the two edges were equal, the test could not tell which of them had set the limit.
  ASSERT_NE(extent[0], whole[0]) << "the valve is not the drawing's leftmost part";
  actions_.action = kActionMove;
  Press(view_, {60, 65});
  Move(view_, {50, 65});
  // The first step has already moved the valve by 10 pixels. A limit measured again from its new
  // place would let the total go too far, so the sum of the steps must stop exactly at the limit.
  Move(view_, {20, 65});
  EXPECT_EQ(actions_.LiveNetX(), limit);
  Release(view_, {20, 65});
  ASSERT_FALSE(actions_.moves.empty());
  EXPECT_EQ(actions_.moves.back().dx, limit);
  EXPECT_EQ(actions_.moves.back().dy, 0);
}

TEST_F(MouseWindowTest, ASlowLiveStepEndsLiveMoves) {
  platform::ScopedFakeClock clock(1000);
  // The fakes share this clock, so live_move_ms and redraw_ms set how long a step seems to take
  // and nothing really waits.
  actions_.clock = &clock;
  circuit_.clock = &clock;
  actions_.action = kActionMove;
  // The cases sit on both sides of each limit: a move of 33 ms keeps live moves on and 34 ms ends
  // them; with a 1 ms move, a redraw of 499 ms is still accepted and 500 ms is not.
  struct Case {
    int move_ms, redraw_ms;
    bool stays_live;
  } cases[] = {{33, 0, true}, {34, 0, false}, {1, 499, true}, {1, 500, false}};
  for (const Case& c : cases) {
    actions_.live_move_ms = c.move_ms;
    circuit_.redraw_ms = c.redraw_ms;
    actions_.moves.clear();
    // Each case's drop moved the valve on: it is grabbed where it now lies (the drawing frame
    // around it is only its outline).
    const KbObject* valve = Object("valve1");
    const QPoint at((valve->box[0] + valve->box[2]) / 2 / U, 65);
    Press(view_, at);
    Move(view_, at + QPoint(10, 0));
    EXPECT_EQ(GetDragState().live_allowed, c.stays_live) << c.move_ms << " " << c.redraw_ms;
    // When live moves end, the step just made is taken back as well, so the net is 0 instead of 10
    // * U.
    EXPECT_EQ(actions_.LiveNetX(), c.stays_live ? 10 * U : 0) << c.move_ms << " " << c.redraw_ms;
    circuit_.redraw_ms = 0;
    Release(view_, at + QPoint(10, 0));
    EXPECT_EQ(actions_.LiveNetX(), 0);
    EXPECT_EQ(actions_.moves.back().dragging, 0);
    // Whether or not the drag stayed live, the drop makes one move of the full distance.
    EXPECT_EQ(actions_.moves.back().dx, 10 * U);
    Press(view_, {280, 190});
    Release(view_, {280, 190});
  }
}

TEST_F(MouseWindowTest, EscUndoesALiveMove) {
  actions_.action = kActionMove;
  const int before = Object("valve1")->box[0];
  Press(view_, {60, 65});
  Move(view_, {75, 65});
  EXPECT_EQ(actions_.LiveNetX(), 15 * U);
  EXPECT_NE(Object("valve1")->box[0], before);
  QTest::keyClick(view_, Qt::Key_Escape);
  // Esc takes the live steps back, so the valve's box is the one it had before the press.
  EXPECT_EQ(actions_.LiveNetX(), 0);
  EXPECT_EQ(Object("valve1")->box[0], before);
  EXPECT_EQ(CKestraneView::CapturingView(), nullptr);
  EXPECT_FALSE(IsViewDragging());
  Release(view_, {75, 65});
  // A final move would have dragging 0. None may be there, neither from Esc nor from the release
  // that follows it.
  for (const auto& m : actions_.moves) EXPECT_EQ(m.dragging, 1);
}

TEST_F(MouseWindowTest, AReleaseThatIsNoMoveMovesALiveMoveBack) {
  actions_.action = kActionMove;
  const int before = Object("valve1")->box[0];
  Press(view_, {60, 65});
  Move(view_, {75, 65});
  // The action changes after the last move, so the release has to ask again and undo the live step
  // it finds.
  actions_.action = kActionNone;
  Release(view_, {75, 65});
  EXPECT_EQ(actions_.LiveNetX(), 0);
  EXPECT_EQ(Object("valve1")->box[0], before);
}

TEST_F(MouseWindowTest, ADropOnAnotherViewCopiesAndActivatesIt) {
  CKestraneView* other = MakeView(Pending(2, 400, 300), 300, 200);
  // The answer depends on the sheet under the pointer: sheet 2 gives a copy, any other a move.
  actions_.script = [](int target_sheet, int, int, int) {
    return target_sheet == 2 ? kActionCopy : kActionMove;
  };
  Press(view_, {60, 65});
  // The events keep going to the view where the press was made, so the point in the other view is
  // turned into that view's coordinates by way of the screen.
  const QPoint inside =
      view_->viewport()->mapFromGlobal(other->viewport()->mapToGlobal(QPoint(50, 60)));
  Move(view_, inside);
  Release(view_, inside);
  ASSERT_EQ(actions_.copies.size(), 1u);
  EXPECT_EQ(actions_.copies[0].source, kRow);
  EXPECT_EQ(actions_.copies[0].target, 2);
  EXPECT_EQ(host_.activated_sheets, std::vector<int>{2});
  // No live step may remain on the source sheet, because the drop only copied.
  EXPECT_EQ(actions_.LiveNetX(), 0);
}

TEST_F(MouseWindowTest, AReleaseSoonAfterASynthesizedPressIsIgnored) {
  platform::ScopedFakeClock clock(1000);
  Object("valve1")->mark = 1;
  // One millisecond decides: after 249 ms the release is ignored, the button still counts as down
  // and no mouse event is sent; after 250 ms it is an ordinary release.
  for (int after : {249, 250}) {
    view_->SetViewMode(kViewModeSynthesizedPress);
    // The waiting time counts from this value, which is set to the fake clock's present time
    // before the real press.
    GetDragState().synthesized_press_clock = clock.now();
    Press(view_, {150, 150});
    EXPECT_EQ(view_->ViewMode(), kViewModeDragPlaced);
    clock.Advance(after);
    host_.events.clear();
    Release(view_, {150, 150});
    EXPECT_EQ(GetDragState().button_down, after < 250) << after;
    EXPECT_EQ(host_.EventsOf(ViewEventKind::kMouse).size(), after < 250 ? 0u : 1u) << after;
    // The ignored release leaves the view in the drag mode, so it is reset by hand before the next
    // case.
    view_->SetViewMode(kViewModeNone);
    clock.Advance(1000);
  }
}

TEST_F(MouseWindowTest, HandlesShowResizeCursorsExceptWhileRunning) {
  // The points are the middles of the frame's four sides, then its corners. The side middles
  // follow from the corners: (6 + 244) / 2 = 125 across and (3 + 124) / 2 = 63 down. Opposite
  // handles share a shape.
  struct Case {
    QPoint at;
    ViewCursorShape shape;
  } cases[] = {
      {{6, 63}, ViewCursorShape::kSizeWE},    {{244, 63}, ViewCursorShape::kSizeWE},
      {{125, 3}, ViewCursorShape::kSizeNS},   {{125, 124}, ViewCursorShape::kSizeNS},
      {{6, 3}, ViewCursorShape::kSizeNWSE},   {{244, 124}, ViewCursorShape::kSizeNWSE},
      {{244, 3}, ViewCursorShape::kSizeNESW}, {{6, 124}, ViewCursorShape::kSizeNESW},
  };
  for (const Case& c : cases) {
    Move(view_, c.at);
    EXPECT_EQ(view_->CurrentCursorShape(), c.shape) << c.at.x() << "," << c.at.y();
  }
  // The same eight points are tried again, so only the sheet's run state can account for the
  // arrow.
  circuit_.sheet(kRow).run_state = 16;
  for (const Case& c : cases) {
    Move(view_, c.at);
    EXPECT_EQ(view_->CurrentCursorShape(), ViewCursorShape::kArrow);
  }
}

TEST_F(MouseWindowTest, AHoveredWireIsHighlightedUntilThePointerLeavesIt) {
  // QImage::copy makes a deep copy, so later painting in the view cannot change the picture kept
  // for comparison.
  const QImage before = view_->ScreenImage().copy();
  Move(view_, {55, 40});
  EXPECT_EQ(HoverHighlightSheet(), kRow);
  EXPECT_EQ(HoverHighlightBox().x1, 55 * U);
  // Emptied so that the first redraw found below is the one caused by leaving the wire.
  circuit_.rect_redraws.clear();
  Move(view_, {280, 190});
  EXPECT_EQ(HoverHighlightSheet(), 0);
  ASSERT_FALSE(circuit_.rect_redraws.empty());
  const auto& redraw = circuit_.rect_redraws.front();
  // The redrawn area is the wire's box grown by 2048 units on the sides checked here, starting
  // from x = 55 * U and y from 30 * U to 55 * U.
  EXPECT_EQ(redraw.x0, 55 * U - 2048);
  EXPECT_EQ(redraw.y0, 30 * U - 2048);
  EXPECT_EQ(redraw.y1, 55 * U + 2048);
  EXPECT_TRUE(redraw.update_now);
  // What the window shows is the sheet again.
  EXPECT_EQ(CountDifferent(view_->ScreenImage(), before, QRect(40, 20, 40, 50)), 0);
}

TEST_F(MouseWindowTest, AHandleDragResizesTheObject) {
  Press(view_, {244, 63});
  EXPECT_EQ(view_->ViewMode(), kViewModeResize);
  // The pointer also goes 7 pixels down, but a side handle moves only its own edge: the right edge
  // lands at 262, and top and bottom stay.
  Move(view_, {262, 70});
  Release(view_, {262, 70});
  EXPECT_EQ(view_->ViewMode(), kViewModeNone);
  ASSERT_EQ(actions_.resizes.size(), 1u);
  EXPECT_EQ(actions_.resizes[0].first, Index("frame1"));
  const platform::Rect box = actions_.resizes[0].second;
  EXPECT_EQ(box.left, 5 * U);
  EXPECT_EQ(box.top, 2 * U);
  EXPECT_EQ(box.right, 262 * U);
  EXPECT_EQ(box.bottom, 125 * U);
}

TEST_F(MouseWindowTest, AZoomRectangleTakesTheWindowsShape) {
  view_->SetViewMode(kViewModeZoomRect);
  Press(view_, {10, 10});
  Move(view_, {110, 60});
  Release(view_, {110, 60});
  EXPECT_EQ(view_->ViewMode(), kViewModeNone);
  // The rectangle is 100 by 50 pixels in a window of 300 by 200, which allows 300 / 100 = 3 across
  // and 200 / 50 = 4 down. The smaller factor is taken, so the whole rectangle fits.
  EXPECT_DOUBLE_EQ(view_->GetFramePlacement().zoom, 3.0);
  EXPECT_EQ(view_->GetFramePlacement().scroll_x, 10 * U);
  EXPECT_EQ(host_.toolbar_states, (std::vector<std::pair<int, int>>{{149, 9}, {149, 5}}));
}

TEST_F(MouseWindowTest, ABandHeldOutsideScrollsALineATick) {
  Press(view_, {270, 180});
  // x = 310 lies beyond the 300 pixel wide window, which leaves a scroll pending.
  Move(view_, {310, 150});
  EXPECT_TRUE(HasPendingAutoScroll());
  host_.events.clear();
  // Each call plays one tick without a new mouse event and scrolls 5 pixels, so a pointer held
  // still goes on scrolling: 5, then 10.
  EXPECT_TRUE(RepostDragMouseMove());
  EXPECT_EQ(view_->ScrollX(), 5);
  EXPECT_EQ(view_->GetFramePlacement().scroll_x, 5 * U);
  EXPECT_TRUE(RepostDragMouseMove());
  EXPECT_EQ(view_->ScrollX(), 10);
  EXPECT_EQ(view_->GetFramePlacement().scroll_x, 10 * U);
  std::vector<int> changes;
  for (const ViewEvent& e : host_.EventsOf(ViewEventKind::kWindowChange)) changes.push_back(e.code);
  // Each of the two ticks reports its own pair of changes, 9 and then 3.
  EXPECT_EQ(changes, (std::vector<int>{9, 3, 9, 3}));
  EXPECT_EQ(host_.remembered_views.size(), 1u);
  Release(view_, {310, 150});
  EXPECT_FALSE(HasPendingAutoScroll());
  // After the release there is nothing left to repeat, and the call says so by returning false.
  EXPECT_FALSE(RepostDragMouseMove());
}

TEST_F(MouseWindowTest, DroppingOnAnObjectConnectsTheSelectionOnce) {
  // Two wires are selected, so without the deletion below there would be a second one to connect.
  Object("wire4")->mark = 1;
  Object("wire5")->mark = 1;
  actions_.script = [](int, int object, int, int) {
    return object == LocateObject(FindObject("valve1")) ? kActionJoin : kActionMove;
  };
  // Connecting the first wire deletes the second (as splitting a wire does): it is not
  // connected after it went.
  circuit_.on_connect = [](KbObject*, KbObject*) {
    // The lookup may return null if the callback runs again, so the wire is deleted at most once.
    if (KbObject* gone = FindObject("wire5")) DeleteObject(gone);
  };
  Press(view_, {55, 40});
  Move(view_, {45, 65});
  Release(view_, {45, 65});
  // The first selected wire becomes the target and the object dropped on joins the selection.
  ASSERT_EQ(circuit_.connect_calls.size(), 1u);
  EXPECT_EQ(circuit_.connect_calls[0].a, Object("valve1"));
  EXPECT_EQ(circuit_.connect_calls[0].b, Object("wire4"));
  EXPECT_EQ(FindObject("wire5"), nullptr);
}

// A pressure display dropped onto a pneumatic port sits on it: it takes the port's corner and
// remembers the port, and nothing is wired.
TEST_F(MouseWindowTest, TheContextClickIsReported) {
  host_.active_sheet = kRow;
  // A context menu event carries both a local and a global position; the global one is mapped from
  // the same point so that they agree.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 40),
                          view_->viewport()->mapToGlobal(QPoint(30, 40)));
  QApplication::sendEvent(view_->viewport(), &event);
  const auto mouse = host_.EventsOf(ViewEventKind::kMouse);
  // A context click gives a single event, not a press and release pair.
  ASSERT_EQ(mouse.size(), 1u);
  EXPECT_EQ(mouse[0].button, kMouseButtonContext);
  EXPECT_EQ(mouse[0].x, 30 * U);
}

}  // namespace
}  // namespace view_window
