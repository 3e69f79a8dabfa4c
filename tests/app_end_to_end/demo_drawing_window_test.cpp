// The demo's drawing as a new user sees it in the real program on the offscreen platform,
// checked by the pixels the window draws: a T-junction drawn as one dot on its point. The
// pictures stay in the build tree.
#include <QImage>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

constexpr int U = 1024;
using program_window_test::PixelOf;
using program_window_test::ShownView;

QString Output(const std::string& name) {
  return QString(KESTRANE_TEST_OUTPUT) + "/" + QString::fromStdString(name);
}

void Drag(SheetView* view, QPoint from, QPoint to) {
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  for (int step = 1; step <= 6; ++step)
    QTest::mouseMove(view->viewport(), from + (to - from) * step / 6);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
}

QImage ShownAround(SheetView* view, QPoint centre, int half) {
  return view->viewport()
      ->grab(QRect(centre - QPoint(half, half), centre + QPoint(half, half)))
      .toImage();
}

// Pixels of a symbol's dark ink.
int Ink(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
  return ink;
}

class DemoDrawingWindowTest : public program_window_test::ProgramWindowTest {
 protected:
  ::testing::AssertionResult OpenDemo() {
    demo_ = CopyOfDemo("demo.ct");
    if (::testing::AssertionResult started = StartProgram({demo_}); !started) return started;
    frame_ = app_->MainFrame();
    frame_->resize(1100, 760);
    boxes_ = std::make_unique<platform::ScopedMessageBoxService>(&box_);
    row_ = FindSheetByName(demo_.c_str());
    view_ = row_ > 0 ? ShownView(*frame_, row_) : nullptr;
    if (view_ == nullptr) return ::testing::AssertionFailure() << "the demo is not shown";
    return ::testing::AssertionSuccess();
  }
  void TearDown() override {
    boxes_.reset();
    ProgramWindowTest::TearDown();
  }
  std::string demo_;
  CMainFrame* frame_ = nullptr;
  int row_ = 0;
  SheetView* view_ = nullptr;
  platform::testing::ScriptedMessageBox box_;
  std::unique_ptr<platform::ScopedMessageBoxService> boxes_;
};

// A wire drawn from the limit switch's free port onto the wire between K1's contact and the
// lamp makes a T-junction there, drawn as one dot on the point its wires meet at: nothing is
// drawn at the corner of the box the junction takes around that point.
TEST_F(DemoDrawingWindowTest, ATJunctionIsOneDotOnItsPoint) {
  ASSERT_TRUE(OpenDemo());
  KbObject* sensor = nullptr;
  KbObject* contact = nullptr;
  KbObject* lamp = nullptr;
  for (KbObject* o : program_window_test::Components(row_)) {
    if (IsInstanceOf(o, "Schliesser")) {
      if (contact == nullptr) contact = o;
      sensor = o;  // the last, rightmost
    }
    if (IsInstanceOf(o, "Lampe")) lamp = o;
  }
  ASSERT_NE(sensor, nullptr);
  ASSERT_NE(contact, nullptr);
  ASSERT_NE(lamp, nullptr);
  // Below the middle of the wire that joins the contact's foot to the lamp's.
  KbObject* segment = nullptr;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row_ && IsLineSegmentObject(o) && o->box[1] == o->box[3] &&
        std::min(o->box[0], o->box[2]) >= contact->box[0] &&
        std::max(o->box[0], o->box[2]) <= lamp->box[2])
      segment = o;
  }
  ASSERT_NE(segment, nullptr) << "the demo joins K1's contact to the lamp";
  const int x = (segment->box[0] + segment->box[2]) / 2 / (5 * U) * (5 * U), y = segment->box[1];
  Drag(view_, PixelOf(view_, (sensor->box[0] + sensor->box[2]) / 2, sensor->box[3]),
       PixelOf(view_, x, y));
  KbObject* junction = nullptr;
  WAIT_UNTIL((junction = [&]() -> KbObject* {
               for (int i = 2; i < ObjectTableCount(); ++i)
                 if (KbObject* o = ObjectTableEntry(i);
                     o && o->sheet_row == row_ && IsTriconnectionObject(o))
                   return o;
               return nullptr;
             }()) != nullptr);
  QPoint rest;
  ASSERT_TRUE(program_window_test::EmptyPoint(view_, row_, &rest, 20));
  QTest::mouseMove(view_->viewport(), rest);
  const QPoint point = PixelOf(view_, (junction->box[0] + junction->box[2]) / 2,
                               (junction->box[1] + junction->box[3]) / 2);
  const QPoint corner = PixelOf(view_, junction->box[0], junction->box[1]);
  view_->viewport()
      ->grab(QRect(point - QPoint(30, 30), point + QPoint(30, 30)))
      .scaled(240, 240)
      .save(Output("t_junction.png"));
  ASSERT_GE((point - corner).manhattanLength(), 8) << "the box reaches beyond the dot";
  WAIT_UNTIL(Ink(ShownAround(view_, point, 2)) > 8);
  EXPECT_EQ(Ink(ShownAround(view_, corner, 2)), 0) << "a stray dot at the junction's corner";
}

}  // namespace
