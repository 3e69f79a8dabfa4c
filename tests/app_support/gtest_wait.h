#pragma once
// Waiting on a condition of the model or a window in a GoogleTest test: the event loop runs
// until it holds, and the test fails when it does not come. (QtTest's QTRY macros report to
// QtTest's own log and return quietly, so GoogleTest would count the test as passed.)
#include <QTest>

#include <gtest/gtest.h>

inline constexpr int kGuiWaitMilliseconds = 10000;

#define WAIT_UNTIL(condition)                                                          \
  ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); },           \
                              kGuiWaitMilliseconds))                                  \
      << "waited in vain for " #condition
#define WAIT_EQ(actual, expected)                                                      \
  do {                                                                                 \
    (void)QTest::qWaitFor([&] { return (actual) == (expected); }, kGuiWaitMilliseconds); \
    ASSERT_EQ(actual, expected);                                                       \
  } while (0)
