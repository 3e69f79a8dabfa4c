// A press on a component inside a drawing frame selects the component wherever on it the press
// lands, whichever of the two was drawn first; the frame, only an outline, is selected on its
// edge, and a press inside it lies on the empty sheet.
#include "kb/objects.h"
#include "view_window_fixture.h"

namespace view_window {
namespace {

class PressOrderWindowTest : public ViewWindowTest {
 protected:
  // The demo's classes, a frame drawn first and a valve placed inside it afterwards, near the
  // frame's centre (the frame's centre lies at 125, 63.5; the valve's at 130, 65).
  void SetUp() override {
    ViewWindowTest::SetUp();
    std::string error;
    int placed = 0;
    ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_DEMO_DIR "/demo_classes.txt", kRow, &placed, &error))
        << error;
    ASSERT_TRUE(
        LoadDemoSheetText("OCI(frame1 [CAD_RECT])\n"
                          "OSV(frame1 draw_type INT 5)\n"
                          "OSV(frame1 layer INT 4)\n"
                          "PLACE frame1 5 2 245 125\n"
                          "OCI(valve1 [Magnetspule])\n"
                          "OSV(valve1 draw_type INT 5)\n"
                          "OSV(valve1 layer INT 1)\n"
                          "OSV(valve1 symbol SYMBOL VALVE52)\n"
                          "PLACE valve1 110 55 170 75\n",
                          kRow, &placed, &error))
        << error;
    ASSERT_EQ(placed, 2);
    view_ = MakeView(Pending(kRow, 400, 300), 300, 200);
  }
  void PressAndRelease(QPoint at) {
    QTest::mousePress(view_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  CKestraneView* view_ = nullptr;
};

TEST_F(PressOrderWindowTest, APressAnywhereOnAComponentInsideAnEarlierFrameSelectsIt) {
  KbObject* frame = FindObject("frame1");
  KbObject* valve = FindObject("valve1");
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(valve, nullptr);
  ASSERT_LT(LocateObject(frame), LocateObject(valve)) << "the frame comes first";
  // One pixel is one grid unit here. Inside the frame, away from the valve, a press takes
  // nothing; on its edge it takes the frame, which, selected, is then grabbed anywhere inside.
  PressAndRelease({30, 110});
  EXPECT_EQ(frame->mark, 0);
  EXPECT_EQ(valve->mark, 0);
  PressAndRelease({6, 110});
  EXPECT_EQ(frame->mark, 1);
  PressAndRelease({30, 110});
  EXPECT_EQ(frame->mark, 1);
  EXPECT_EQ(valve->mark, 0);
  // On the valve, even on its left and upper parts, which lie nearer the frame's centre than
  // the valve's own, a press takes the valve.
  const QPoint on_valve[] = {{112, 57}, {112, 65}, {112, 73}, {120, 58},
                             {130, 65}, {140, 72}, {148, 57}, {148, 73}};
  for (const QPoint at : on_valve) {
    PressAndRelease(at);
    EXPECT_EQ(valve->mark, 1) << at.x() << "," << at.y();
    EXPECT_EQ(frame->mark, 0) << at.x() << "," << at.y();
  }
}

}  // namespace
}  // namespace view_window
