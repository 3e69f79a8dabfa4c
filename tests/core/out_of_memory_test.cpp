/*
 * Runs the out-of-memory path from the failing allocation to the message: HandleOutOfMemory
 * reports and throws OutOfMemory, and AtRecoveryPoint catches it and returns its fallback value.
 * The tests also follow the reserve, the recovering flag and the messages held back during a
 * paint, which are global state that the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include "core/out_of_memory.h"
#include "tests/core/core_fixture.h"

namespace {

using OutOfMemoryTest = CoreTest;

// One protected operation: fails at its allocation and reports what it saw while recovering.
int OperationThatRunsOut(bool* flag_seen) {
  // HandleOutOfMemory throws, so the 1 is never returned and the fallback 0 comes back. The second
  // operand adds 0 and serves only to store the flag.
  return AtRecoveryPoint(0,
                         [&] {
                           HandleOutOfMemory();
                           return 1;
                         }) +
         (*flag_seen = IsRecoveringFromOutOfMemory(), 0);
}

TEST_F(OutOfMemoryTest, TwoEventsShowTheMessageTwiceAndFreeTheReserveOnce) {
  AllocateMemoryReserve();
  ASSERT_TRUE(HasMemoryReserve());
  // Starts as true, so that a false afterwards must have been written by the operation.
  bool flag_after = true;
  EXPECT_EQ(OperationThatRunsOut(&flag_after), 0);
  EXPECT_FALSE(flag_after);
  EXPECT_FALSE(HasMemoryReserve());
  AllocateMemoryReserve();  // taken once: no new reserve after the first event
  EXPECT_FALSE(HasMemoryReserve());
  EXPECT_EQ(OperationThatRunsOut(&flag_after), 0);
  ASSERT_EQ(box_.asked().size(), 2u);
  EXPECT_EQ(box_.asked()[0].text, "Not enough memory.");
  EXPECT_EQ(box_.asked()[1].text, "Not enough memory.");
  EXPECT_EQ(box_.asked()[1].flags, 129u);
}

class FlagReadingBox final : public platform::MessageBoxService {
 public:
  int Show(int, const std::string&, unsigned) override {
    flag_while_shown = IsRecoveringFromOutOfMemory();
    return platform::kIdOk;
  }
  bool flag_while_shown = false;
};

TEST_F(OutOfMemoryTest, TheFlagIsSetWhileTheMessageShowsAndTheCleanUpAnswersOne) {
  FlagReadingBox box;
  platform::ScopedMessageBoxService installed(&box);
  // No recovery point surrounds this call, so the exception reaches the test itself.
  EXPECT_THROW(HandleOutOfMemory(), OutOfMemory);
  EXPECT_TRUE(box.flag_while_shown);
  EXPECT_FALSE(IsRecoveringFromOutOfMemory());
  EXPECT_EQ(OnOutOfMemoryCleanup(), 1);
}

int g_scheduled = 0;
void CountSchedule() { ++g_scheduled; }

TEST_F(OutOfMemoryTest, InsideAPaintTheMessageWaitsUntilThePaintHasReturned) {
  // The counter is global and outlives a test, so it is set to 0 before counting.
  g_scheduled = 0;
  DeferredMessageScheduler previous = SetDeferredMessageScheduler(&CountSchedule);
  {
    PaintInProgress painting;
    EXPECT_EQ(AtRecoveryPoint(false,
                              [] {
                                HandleOutOfMemory();
                                return true;
                              }),
              false);
    EXPECT_TRUE(box_.asked().empty());
    ShowPendingOutOfMemoryMessages();  // still painting: nothing yet
    EXPECT_TRUE(box_.asked().empty());
  }
  EXPECT_EQ(g_scheduled, 1);
  EXPECT_EQ(PendingOutOfMemoryMessages(), 1);
  // The scheduler only counts, so the test makes the later call itself, now that the paint scope
  // has closed.
  ShowPendingOutOfMemoryMessages();
  EXPECT_EQ(box_.asked().size(), 1u);
  EXPECT_EQ(PendingOutOfMemoryMessages(), 0);
  SetDeferredMessageScheduler(previous);
}

// With no command running the exception reaches the outermost catch, which ends the program
// after the message has been shown.
TEST_F(OutOfMemoryTest, WithNoOperationRunningTheMessageShowsAndTheProgramEnds) {
  EXPECT_EXIT(
      {
        try {
          HandleOutOfMemory();
        } catch (const OutOfMemory&) {
          // EXPECT_EXIT runs this in a child process, whose box_ the parent cannot see. The exit
          // code carries the result: 3 for exactly one box, 4 for any other count.
          std::exit(box_.asked().size() == 1 ? 3 : 4);
        }
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
