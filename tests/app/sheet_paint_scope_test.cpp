// A sheet view's paint: a box reported while it paints opens from the event loop once the
// outermost paint has returned, never inside the paint event.
#include <QCoreApplication>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/sheet_paint_scope.h"
#include "core/message_deferral.h"

namespace {

// Runs the event loop's pending work until `done` holds (bounded).
template <typename Done>
bool ProcessEventsUntil(Done done) {
  for (int round = 0; round < 1000 && !done(); ++round) QCoreApplication::processEvents();
  return done();
}

TEST(SheetPaintScopeTest, AReportDuringNestedPaintsOpensFromTheEventLoopAfterTheOuterOne) {
  std::vector<std::string> order;
  {
    SheetPaintScope outer;
    {
      SheetPaintScope inner;
      EXPECT_TRUE(SheetPaintScope::AnyPainting());
      EXPECT_TRUE(DeferMessage([&order] { order.push_back("box"); }));
    }
    // The inner paint returning is not the end of painting.
    EXPECT_TRUE(SheetPaintScope::AnyPainting());
    QCoreApplication::processEvents();
    order.push_back("outer paint");
  }
  EXPECT_FALSE(SheetPaintScope::AnyPainting());
  order.push_back("paint returned");
  EXPECT_EQ(order, (std::vector<std::string>{"outer paint", "paint returned"}));
  ASSERT_TRUE(ProcessEventsUntil([&order] { return order.size() == 3; }));
  EXPECT_EQ(order.back(), "box");
  // Shown once.
  QCoreApplication::processEvents();
  EXPECT_EQ(order.size(), 3u);
}

TEST(SheetPaintScopeTest, OutsideAPaintNothingWaits) {
  EXPECT_FALSE(SheetPaintScope::AnyPainting());
  EXPECT_FALSE(DeferMessage([] {}));
}

}  // namespace
