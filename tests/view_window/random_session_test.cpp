// A seeded random mix of presses, drags, releases, keys, wheel turns and timer ticks over two
// views (one sheet running part of the time): nothing crashes, no view keeps the mouse after
// a release, and every object's mark stays 0, 1 or 4.
#include <random>

#include "view/periodic_timer.h"
#include "view_window_fixture.h"

namespace view_window {
namespace {

using RandomSessionTest = ViewWindowTest;

// The seed is fixed and the clock is a fake one, so the session does not hang on real time; failed
// checks print the step at which they occurred.
TEST_F(RandomSessionTest, ARandomSessionLeavesNoCaptureAndSaneMarks) {
  LoadDemo();
  platform::ScopedFakeClock clock(0);
  CKestraneView* views[2] = {MakeView(Pending(kRow, 400, 300), 260, 160),
                             MakeView(Pending(2, 400, 300), 200, 140)};
  std::mt19937 random(20261212);
  // Gives 0 to n - 1, so n must be above zero. The remainder is taken unsigned, which keeps it
  // from being negative.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // The action test draws from the same generator, so each call to it shifts the choices that
  // follow.
  actions_.script = [&](int, int, int, int) { return pick(6); };
  const Qt::Key keys[] = {Qt::Key_Escape,  Qt::Key_Home,   Qt::Key_PageDown, Qt::Key_A,
                          Qt::Key_Control, Qt::Key_Delete, Qt::Key_Left};
  bool down = false;
  // The view that got the press. Until the release, moves, keys and the release itself go to it,
  // whichever view this step picked.
  CKestraneView* pressed = nullptr;
  for (int step = 0; step < 600; ++step) {
    CKestraneView* v = views[pick(2)];
    // Reaches 20 pixels past the client area: for a width of 260, x runs from -20 to 279, so drags
    // also leave the window.
    const QPoint at(pick(v->ClientWidth() + 40) - 20, pick(v->ClientHeight() + 40) - 20);
    clock.Advance(pick(300));
    switch (pick(9)) {
      case 0:
        if (!down) {
          QTest::mousePress(v->viewport(), Qt::LeftButton,
                            pick(3) == 0 ? Qt::ControlModifier : Qt::NoModifier, at);
          down = true;
          pressed = v;
        }
        break;
      case 1:
      case 2:
      case 3:
        QTest::mouseMove(down ? pressed->viewport() : v->viewport(), at);
        break;
      case 4:
        if (down) {
          QTest::mouseRelease(pressed->viewport(), Qt::LeftButton, Qt::NoModifier, at);
          down = false;
          EXPECT_EQ(CKestraneView::CapturingView(), nullptr) << step;
        }
        break;
      case 5:
        QTest::keyClick(down ? pressed : v, keys[pick(7)]);
        break;
      case 6:
        RepostDragMouseMove();
        OnMainFrameTimer();
        break;
      case 7:
        circuit_.sheet(kRow).run_state = pick(2) ? 16 : 0;
        break;
      case 8:
        // The mode changes between presses and not during one.
        if (!down) v->SetViewMode(pick(2) ? kViewModeZoomRect : kViewModeNone);
        break;
    }
    // Runs after each step over the whole object table from entry 2; empty entries are skipped.
    for (int i = 2; i < ObjectTableCount(); ++i) {
      if (KbObject* o = ObjectTableEntry(i)) {
        EXPECT_TRUE(o->mark == 0 || o->mark == 1 || o->mark == 4) << step << " " << o->name;
      }
    }
  }
  // The loop can end with the button still down, and the capture check below needs it released.
  if (down) QTest::mouseRelease(pressed->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(CKestraneView::CapturingView(), nullptr);
  ResetPeriodicTimerState();
}

}  // namespace
}  // namespace view_window
