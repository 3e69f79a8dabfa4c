/*
 * Checks number reading, integer conversion and printf-like formatting, running each test once per
 * entry of kTestLocales. The fixture's locale member switches the process locale before the test
 * body and puts it back afterwards, so the expected texts and values must hold whether the
 * locale's decimal sign is a point or a comma. Fixed tables cover the edge cases, and a Python
 * child process supplies the expected texts for thousands of random doubles.
 */
#include "units/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "tests/units/locale_scope.h"

namespace {

class NumberTextTest : public ::testing::TestWithParam<const char*> {
 protected:
  LocaleScope locale_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Locales, NumberTextTest, ::testing::ValuesIn(kTestLocales));

TEST_P(NumberTextTest, ReadsLikeAtofWithCommaAndRefusesWhatIsNoFiniteNumber) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"2,5", 2.5},     {"2.5", 2.5},   {"  -3.25e2x", -325}, {"+7", 7},
      {".5", 0.5},      {"1,2,3", 1.2}, {"abc", {}},          {"", {}},
      {"-", {}},        {"+-1", {}},    {"nan", {}},          {"-nan", {}},
      {"inf", {}},      {"-INF", {}},   {"1e999", {}},        {"-1e999", {}},
      {"infinity", {}}, {"0", 0.0},     {"12abc", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TryReadNumber(c.text), c.value);
    // Where TryReadNumber gives no value, ReadNumber falls back to 0, so only the former tells "0"
    // from "abc".
    EXPECT_EQ(ReadNumber(c.text), c.value.value_or(0.0));
  }
}

TEST_P(NumberTextTest, IntegerConversionsSaturate) {
  EXPECT_EQ(ReadLong("  -12x"), -12);
  EXPECT_EQ(ReadLong("99999999999999999999999"), LONG_MAX);
  EXPECT_EQ(ReadLong("-99999999999999999999999"), LONG_MIN);
  EXPECT_EQ(ReadLong("abc"), 0);
  EXPECT_EQ(TruncateToLong(12.7), 12);
  EXPECT_EQ(TruncateToLong(-12.7), -12);
  EXPECT_EQ(TruncateToLong(1e300), LONG_MAX);
  EXPECT_EQ(TruncateToLong(-1e300), LONG_MIN);
  // This is 2^63, one past LONG_MAX where long has 64 bits; a plain cast of it would be undefined.
  EXPECT_EQ(TruncateToLong(9223372036854775808.0), LONG_MAX);
  EXPECT_EQ(TruncateToLong(std::nan("")), 0);
  EXPECT_EQ(TruncateToInt(1e10), INT_MAX);
  EXPECT_EQ(TruncateToInt(-1e10), INT_MIN);
}

TEST_P(NumberTextTest, TemplatesTakeDoublesAndShowWhatTheyCannotFill) {
  EXPECT_EQ(FormatNumbers("bar  (%0.8lg..%0.8lg)", {0, 350}), "bar  (0..350)");
  // 1234.5 is exact in binary and lies halfway between 1.234e+03 and 1.235e+03, so it rounds to
  // the even digit.
  EXPECT_EQ(FormatNumbers("%05lg|%-6.2f|%+.3e|%%", {2.5, 1.0, 1234.5}),
            "002.5|1.00  |+1.234e+03|%");
  EXPECT_EQ(FormatNumbers("%d and %s", {1.0}), "%d and %s");
  EXPECT_EQ(FormatNumbers("%g %g", {1.0}), "1 %g");
  EXPECT_EQ(FormatNumbers("%", {}), "%");
  EXPECT_EQ(FormatNumbers("%99999999999g", {1.0}).size(), 100u);
  EXPECT_EQ(FormatNumber(-0.6, {6, 5, true}), "-00.6");
  EXPECT_EQ(FormatEditNumber(2.5), "2.5");
  EXPECT_EQ(RoundToSixDigits(2.5 / 14.7), 0.170068);
  EXPECT_EQ(RoundToSixDigits(1234567.0), 1234570.0);
}

// Python's printf-style formatting is an independent implementation of the C rules: for
// random doubles of every size, ours must print exactly what it prints.
TEST_P(NumberTextTest, FormatsEqualPythonsOnRandomDoubles) {
  // k rotates through four kinds of value: wide magnitudes, raw 64-bit patterns with NaN and
  // infinities redrawn, short decimals, and quotients nudged by 5e-9. The fixed seed repeats the
  // same sequence.
  const char* script =
      "import random, struct\n"
      "random.seed(20261212)\n"
      "fmts = ['%.8g', '%05g', '%.5g', '%.4g', '%.3g']\n"
      "for i in range(10000):\n"
      "    k = i % 4\n"
      "    if k == 0:\n"
      "        x = random.uniform(-1, 1) * 10.0 ** random.randint(-30, 30)\n"
      "    elif k == 1:\n"
      "        while True:\n"
      "            x = struct.unpack('<d', random.getrandbits(64).to_bytes(8, 'little'))[0]\n"
      "            if x == x and abs(x) != float('inf'):\n"
      "                break\n"
      "    elif k == 2:\n"
      "        x = round(random.uniform(-1000, 1000), random.randint(0, 6))\n"
      "    else:\n"
      "        x = random.randint(-99999, 99999) / 10.0 ** random.randint(0, 9) + 5e-9\n"
      "    print(repr(x), *[f % x for f in fmts], sep='\\t')\n";
  // The script travels in the environment, so its quotes need no shell escaping; setenv must come
  // before popen for the child to inherit it.
  const std::string command = std::string(PYTHON3) + " -c \"$KESTRANE_PY\"";
  setenv("KESTRANE_PY", script, 1);
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe) << "python3 cannot be started";
  std::string all;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) all.append(buffer, n);
  std::istringstream lines(all);
  std::string line;
  int rows = 0, mismatches = 0;
  // Same order as fmts in the script: {6, 5, true} pairs with %05g, whose default precision is
  // six.
  const NumberStyle styles[] = {{8}, {6, 5, true}, {5}, {4}, {3}};
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
    ASSERT_EQ(fields.size(), 6u) << line;
    double x = 0;
    // from_chars ignores the locale, and repr prints enough digits to give back the identical
    // double.
    std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), x);
    for (int i = 0; i < 5; ++i) {
      const std::string ours = FormatNumber(x, styles[i]);
      // Counts each difference but reports just the first nine.
      if (ours != fields[i + 1] && ++mismatches < 10)
        ADD_FAILURE() << fields[0] << " format " << i << ": ours " << ours << ", Python's "
                      << fields[i + 1];
    }
    ++rows;
  }
  // popen can succeed although the interpreter fails to start; then no lines arrive and this count
  // catches it.
  EXPECT_EQ(rows, 10000);
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
