/*
 * Checks that NowMs follows real time in milliseconds, and that fake clocks replace it, nest and
 * give way again.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ClockTest, RealClockIsMonotonicAndCountsMilliseconds) {
  const int64_t start = platform::NowMs();
  EXPECT_GE(start, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const int64_t later = platform::NowMs();
  // sleep_for waits at least the time asked, hence the firm lower bound. The upper one leaves room
  // for a busy machine, yet a count in microseconds would exceed it.
  EXPECT_GE(later - start, 20);
  EXPECT_LT(later - start, 5000);
}

TEST(ClockTest, FakeClockOverridesAndRestores) {
  {
    platform::ScopedFakeClock clock(1000);
    EXPECT_EQ(platform::NowMs(), 1000);
    clock.Advance(500);
    EXPECT_EQ(platform::NowMs(), 1500);
    {
      platform::ScopedFakeClock inner(7);
      EXPECT_EQ(platform::NowMs(), 7);
    }
    EXPECT_EQ(platform::NowMs(), 1500);  // the outer fake is back
  }
  const int64_t real = platform::NowMs();
  EXPECT_LT(real, 1000000);  // back to time since start, not the fake

  auto previous = platform::SetClockForTesting([] { return int64_t{-5}; });
  // An empty previous clock shows that both scoped fakes left nothing installed.
  EXPECT_FALSE(previous);
  EXPECT_EQ(platform::NowMs(), -5);
  platform::SetClockForTesting(nullptr);
  EXPECT_GE(platform::NowMs(), real);
}

}  // namespace
