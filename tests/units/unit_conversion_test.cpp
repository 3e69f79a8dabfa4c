/*
 * Checks conversion between the stored units and those a dialog offers, in both directions. Tables
 * pin typed texts to stored values and ranges to list texts; random values then go through
 * ToDisplayUnit, FormatEditNumber and ParseInUnit and must come back equal. The entry text shown
 * in a list also tells ParseInUnit which unit to read in, so the unit name at its start matters as
 * much as the factors. Apart from the UnitNames test, the tests run once per locale.
 */
#include "units/unit_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "names/string_table.h"
#include "tests/units/locale_scope.h"
#include "units/number_text.h"

namespace {

class UnitConversionTest : public ::testing::TestWithParam<const char*> {
 protected:
  LocaleScope locale_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Locales, UnitConversionTest, ::testing::ValuesIn(kTestLocales));

TEST_P(UnitConversionTest, ReadsTypedNumbersInTheChosenEntrysUnit) {
  // Results are in mm, cm2, N, bar and l/min, rounded to six significant digits: 2.5 psi is 2.5 /
  // 14.7 = 0.170068 bar. A previous value of 9 differs from each result, so returning it by
  // mistake would show.
  const struct {
    const char* entry;
    const char* typed;
    double previous;
    double stored;
  } cases[] = {
      {"bar  (0..350)", "2,5", 9, 2.5},
      {"psi  (0..5145)", "2,5", 9, 0.170068},
      {"psi  (0..5145)", "100", 9, 6.80272},
      {"MPa  (0..35)", "1", 9, 10},
      {"bar  (0..350)", "", 1.23456789, 1.23456789},  // empty: kept, not even rounded
      {"bar  (0..350)", "abc", 9, 0},
      {"bar  (0..350)", "nan", 9, 0},
      {"bar  (0..350)", "1e999", 9, 0},
      {"bar  (0..350)", "inf", 9, 0},
      {"what  (1..2)", "5", 1.23456789, 1.23457},  // no unit named: only rounded
      {"l/min  (0..16)", "3", 9, 3},
      {"US gal/min  (0..4.23)", "1", 9, 3.78541},
      {"UK gal/min  (0..3.52)", "1", 9, 4.5461},
      {"m  (0..1)", "1", 9, 1000},
      {"cm  (0..1)", "1", 9, 10},
      {"mm  (0..1)", "1", 9, 1},
      {"in  (0..1)", "1", 9, 25.4},
      {"ft  (0..1)", "1", 9, 301},
      {"m2  (0..1)", "1", 9, 10000},
      {"cm2  (0..1)", "1", 9, 1},
      {"mm2  (0..1)", "100", 9, 1},
      {"in2  (0..1)", "1", 9, 6.4516},
      {"ft2  (0..1)", "1", 9, 906.01},
      {"N  (0..1)", "7", 9, 7},
      {"lbf  (0..1)", "1", 9, 4.44822},
      {"daN  (0..1)", "1", 9, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " / " + c.typed);
    EXPECT_EQ(ParseInUnit(c.entry, c.typed, c.previous), c.stored);
  }
}

TEST_P(UnitConversionTest, ListEntriesShowTheRangeInEachUnit) {
  using V = std::vector<std::string>;
  EXPECT_EQ(UnitEntryTexts(UnitGroup::kPressure, 0, 350),
            (V{"bar  (0..350)", "MPa  (0..35)", "psi  (0..5145)"}));
  // 16 / 3.78541 is about 4.227 and shows as 4.23, while the length list below shows 301 / 25.4 as
  // 11.850394, so the rounding is not the same for every unit.
  EXPECT_EQ(UnitEntryTexts(UnitGroup::kFlow, 0, 16),
            (V{"l/min  (0..16)", "US gal/min  (0..4.23)", "UK gal/min  (0..3.52)"}));
  // Negative bounds stay in the order given, lower first: -0.6 * 14.7 = -8.82 and -0.25 * 14.7 =
  // -3.675.
  EXPECT_EQ(UnitEntryTexts(UnitGroup::kPressure, -0.6, -0.25),
            (V{"bar  (-0.6..-0.25)", "MPa  (-0.06..-0.025)", "psi  (-8.82..-3.675)"}));
  EXPECT_EQ(UnitEntryTexts(UnitGroup::kForce, 0, 1000), (V{"N  (0..1000)", "lbf  (0..224.8)"}));
  EXPECT_EQ(
      UnitEntryTexts(UnitGroup::kLength, 0, 301),
      (V{"m  (0..0.301)", "cm  (0..30.1)", "mm  (0..301)", "in  (0..11.850394)", "ft  (0..1)"}));
  EXPECT_EQ(UnitEntryTexts(UnitGroup::kArea, 0, 6.4516),
            (V{"cm2  (0..6.4516)", "mm2  (0..645.16)", "in2  (0..1)"}));
}

TEST_P(UnitConversionTest, DisplayFactorsAsGivenAndUnknownIndexesKeepTheValue) {
  // 6 * 14.7 may miss 88.2 in the last binary digits, hence the tolerant comparison; the unknown
  // indexes below must return the argument exactly.
  EXPECT_DOUBLE_EQ(ToDisplayUnit(6, 2, UnitGroup::kPressure), 88.2);
  EXPECT_DOUBLE_EQ(ToDisplayUnit(2, 2, UnitGroup::kForce), 20);  // known, offered by no list
  EXPECT_EQ(ToDisplayUnit(6, 3, UnitGroup::kPressure), 6);
  EXPECT_EQ(ToDisplayUnit(6, -1, UnitGroup::kFlow), 6);
  EXPECT_EQ(UnitListSize(UnitGroup::kForce), 2);
  EXPECT_EQ(UnitListSize(UnitGroup::kLength), 5);
}

// A value of six significant digits, shown in any unit and read back in it, is the value: a
// dialog opened and closed with OK changes nothing.
TEST_P(UnitConversionTest, SixDigitValuesSurviveEveryUnit) {
  std::mt19937 random(7);
  // Gives magnitudes from 100000e-8 = 0.001 up to 999999e4, about 1e10, in both signs.
  std::uniform_int_distribution<int> mantissa(100000, 999999), exponent(-8, 4), sign(0, 1);
  for (auto group : {UnitGroup::kLength, UnitGroup::kArea, UnitGroup::kForce, UnitGroup::kPressure,
                     UnitGroup::kFlow}) {
    for (int index = 0; index < UnitListSize(group); ++index) {
      // The range 0..1 only fills the text; values far outside it must still be read back.
      const std::string entry = UnitEntryText(group, index, 0, 1);
      for (int i = 0; i < 500; ++i) {
        // pow and the product can leave a binary error, so rounding first makes the value one that
        // a result rounded to six digits can equal exactly.
        const double value = RoundToSixDigits((sign(random) ? -1 : 1) * mantissa(random) *
                                              std::pow(10.0, exponent(random)));
        const std::string shown = FormatEditNumber(ToDisplayUnit(value, index, group));
        ASSERT_EQ(ParseInUnit(entry, shown, 0), value) << entry << " shows " << shown;
      }
    }
  }
}

// The names are told apart by the characters compared, and each list entry starts with its
// name and two blanks.
TEST(UnitNames, EndInABlankAndStartTheirEntries) {
  const std::pair<int, int> name_entry[] = {
      {names::kStrUnitMetre, names::kStrUnitEntryMetre},
      {names::kStrUnitCentimetre, names::kStrUnitEntryCentimetre},
      {names::kStrUnitMillimetre, names::kStrUnitEntryMillimetre},
      {names::kStrUnitInch, names::kStrUnitEntryInch},
      {names::kStrUnitFoot, names::kStrUnitEntryFoot},
      {names::kStrUnitSquareCentimetre, names::kStrUnitEntrySquareCentimetre},
      {names::kStrUnitSquareMillimetre, names::kStrUnitEntrySquareMillimetre},
      {names::kStrUnitSquareInch, names::kStrUnitEntrySquareInch},
      {names::kStrUnitBar, names::kStrUnitEntryBar},
      {names::kStrUnitMegapascal, names::kStrUnitEntryMegapascal},
      {names::kStrUnitLitrePerMinute, names::kStrUnitEntryLitrePerMinute},
  };
  for (auto [name, entry] : name_entry) {
    const std::string n = names::StringTableText(name);
    ASSERT_FALSE(n.empty());
    // The closing blank keeps "m " from matching entries that start with "mm" or "m2".
    EXPECT_EQ(n.back(), ' ') << n;
    // rfind with position 0 looks only at the start, so a result of 0 means a prefix. The name's
    // own blank plus the one added here makes two: "bar " gives "bar  (".
    EXPECT_EQ(std::string(names::StringTableText(entry)).rfind(n + " (", 0), 0u) << n;
  }
  // Each entry of each list reads back in its own unit only: 1 shown as the entry's unit
  // reads as 1 / factor, never as another unit's number.
  for (auto group : {UnitGroup::kLength, UnitGroup::kArea, UnitGroup::kForce, UnitGroup::kPressure,
                     UnitGroup::kFlow})
    for (int index = 0; index < UnitListSize(group); ++index)
      EXPECT_NEAR(
          ParseInUnit(UnitEntryText(group, index, 0, 1), "1", 0) * ToDisplayUnit(1, index, group),
          1.0, 1e-5)
          << UnitEntryText(group, index, 0, 1);
}

}  // namespace
