/*
 * Checks how the stored window size is read, limited and written back.
 */
#include "wendrel/window_size.h"

#include <gtest/gtest.h>

namespace {

using wendrel::WindowSize;

TEST(WindowSize, StoredSizeWithinTheDesktopAndNeverBelowTheMinimum) {
  struct Case {
    int desktop_width, desktop_height;
    std::optional<std::string> stored;
    WindowSize expected;
  };
  // The last two stored numbers are the size. It is cut to the desktop, then raised to 650 x 520
  // even where the desktop is smaller; unreadable or incomplete entries give that minimum.
  const Case cases[] = {
      {640, 480, "0 0 400 300", {650, 520}},     {1024, 768, "0 0 900 700", {900, 700}},
      {1024, 768, "1 2 x", {650, 520}},          {1024, 768, std::nullopt, {650, 520}},
      {640, 480, std::nullopt, {640, 480}},  // no entry: the desktop when smaller
      {1024, 768, "5 5 3000 3000", {1024, 768}}, {1024, 768, "0 0 700", {650, 520}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wendrel::windowSizeFor(c.desktop_width, c.desktop_height, c.stored), c.expected)
        << c.stored.value_or("(none)");
  }
  EXPECT_EQ(wendrel::formatWindowSize(650, 520), "0 0 650 520");
}

}  // namespace
