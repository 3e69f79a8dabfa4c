#include <gtest/gtest.h>

#include "core/checked_format.h"

namespace {

TEST(CheckedFormatTest, FormatsOnlyWhatMatchesItsArguments) {
  struct Case {
    const char* format;
    std::string expected;
    bool matches;
  };
  // Two arguments everywhere: a text and an integer.
  const Case cases[] = {
      {"%s has %ld rows", "a.ct has 12 rows", true},
      {"%-5s|%03d", "a.ct |012", true},
      {"100%% %s", "100% a.ct", true},
      {"only %s", "only a.ct", true},  // fewer conversions than arguments is fine
      {"%s%s%n", "%s%s%n a.ct 12", false},
      {"%d %s", "%d %s a.ct 12", false},        // types in the wrong places
      {"%s %d %s", "%s %d %s a.ct 12", false},  // one more than given
      {"%*s", "%*s a.ct 12", false},
      {"%s %p", "%s %p a.ct 12", false},
      {"%99999s", "%99999s a.ct 12", false},
      {"%s %lf", "%s %lf a.ct 12", false},
      {"trailing %", "trailing % a.ct 12", false},
      {"%lls %ld", "a.ct 12", true},  // length modifiers follow the argument given
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatMatchesArguments(c.format, {"a.ct", 12}), c.matches) << c.format;
    if (c.matches) {
      EXPECT_EQ(FormatChecked(c.format, {"a.ct", 12}), c.expected) << c.format;
    }
  }
  EXPECT_EQ(FormatChecked("%s%s%n", {"a.ct"}), "%s%s%n a.ct");
  EXPECT_EQ(FormatChecked("%0.2lf .. %g", {0.01, 100.0}), "0.01 .. 100");
  EXPECT_EQ(FormatChecked("[%c]", {65}), "[A]");
}

}  // namespace
