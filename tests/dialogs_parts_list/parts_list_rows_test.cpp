// Rows, sorting and numbering of a parts list on plain items, without a knowledge base.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "dialogs/parts_list_rows.h"

namespace {

// Each row is a right-aligned number of five characters, a tab, a blank, the value and a closing
// blank. Values() relies on exactly these widths to take the value out again.
std::vector<std::string> Column(std::initializer_list<const char*> values) {
  std::vector<std::string> rows{"Pos.\t Typ"};
  for (const char* v : values) rows.push_back(std::string("    1\t ") + v + " ");
  return rows;
}

// Undoes Column(): seven characters stand before a value and one after it. "    1\t 10 " has 10
// characters, so substr(7, 2) gives "10". A row shorter than eight characters would not fit this
// arithmetic. Row 0, the header, is left out.
std::vector<std::string> Values(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (std::size_t r = 1; r < rows.size(); ++r)
    out.push_back(rows[r].substr(7, rows[r].size() - 8));
  return out;
}

TEST(PartsListSort, NumbersAndTextsOrderAsTheListShowsThem) {
  std::vector<std::string> rows = Column({"2", "10", "-5.3", "-5.2"});
  SortPartsListRows(rows, {true, SortDirection::kAscending, 1});
  EXPECT_EQ(Values(rows), (std::vector<std::string>{"-5.3", "-5.2", "2", "10"}));
  SortPartsListRows(rows, {true, SortDirection::kDescending, 1});
  EXPECT_EQ(Values(rows), (std::vector<std::string>{"10", "2", "-5.2", "-5.3"}));
  // Compared as text, "-5.2" goes before "-5.3" and "10" before "2", the reverse of the numeric
  // order in both pairs.
  SortPartsListRows(rows, {false, SortDirection::kAscending, 1});
  EXPECT_EQ(Values(rows), (std::vector<std::string>{"-5.2", "-5.3", "10", "2"}));
  EXPECT_EQ(rows[0], "Pos.\t Typ");
}

TEST(PartsListSort, SkipsTheFieldsBeforeTheSortColumn) {
  // Column 3 of a numbered list is the first attribute: two fields go before it.
  std::vector<std::string> rows{"h", "    1\t A\t 2 ", "    1\t B\t 1 "};
  SortPartsListRows(rows, {false, SortDirection::kAscending, 2});
  // On the second field A would stay ahead of B. B leads because the third field decides, 1 before
  // 2.
  EXPECT_EQ(rows[1], "    1\t B\t 1 ");
  // A row without that many fields equals every row: the order stays.
  rows = {"h", "    1\t B", "    1\t A\t 1 ", "x"};
  SortPartsListRows(rows, {false, SortDirection::kAscending, 2});
  EXPECT_EQ(rows, (std::vector<std::string>{"h", "    1\t B", "    1\t A\t 1 ", "x"}));
}

// The numeric comparator as the rule reads, on C strings, with long arithmetic on numbers of
// up to nine digits.
long LeadingLong(const char* p) {
  while (*p == ' ') ++p;
  // The sign counts only directly before the digits, and a text without digits there gives 0.
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  long v = 0;
  while (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
  return negative ? -v : v;
}
// Numbers decide first, then the character right after them, then the next number in the text,
// until one pair differs or the text ends. "007" and "7" are equal: both read as 7 and both end
// after their digits.
int Reference(const char* x, const char* y) {
  // Each sign is taken once, from the start of the whole text, and applied to the later numbers.
  // "-0.5" counts as positive, since its leading number is 0.
  const long sa = LeadingLong(x) < 0 ? -1 : 1, sb = LeadingLong(y) < 0 ? -1 : 1;
  for (;;) {
    const long a = LeadingLong(x), b = LeadingLong(y);
    if (a != b) return a - b < 0 ? -1 : 1;
    while (*x >= '0' && *x <= '9') ++x;
    while (*y >= '0' && *y <= '9') ++y;
    // Compared as unsigned bytes, so characters above 127 go after ASCII whether or not char is
    // signed.
    if (*x != *y) return static_cast<unsigned char>(*x) < static_cast<unsigned char>(*y) ? -1 : 1;
    if (!*x) return 0;
    while (*x && !(*x >= '0' && *x <= '9')) ++x;
    while (*y && !(*y >= '0' && *y <= '9')) ++y;
    // The sign makes digits after the point count downwards below zero: for "-5.3" and "-5.2" the
    // last step compares -3 with -2, so "-5.3" is smaller.
    const long c = LeadingLong(x) * sa, d = LeadingLong(y) * sb;
    if (c != d) return c - d < 0 ? -1 : 1;
    // A missing number reads as 0, so "5x" and "5x0" end up equal.
    if (!*x) return 0;
  }
}

std::string RandomValue(std::mt19937& random, int max_digits) {
  static const char kParts[] = " -.,x";
  std::string text;
  const int pieces = std::uniform_int_distribution<int>(0, 4)(random);
  for (int i = 0; i < pieces; ++i) {
    // A run of digits always ends at another character, so no number is longer than
    // max_digits.
    if (random() % 2) {
      const int digits = std::uniform_int_distribution<int>(1, max_digits)(random);
      for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    }
    text += kParts[random() % 5];
  }
  return text;
}

TEST(PartsListSort, TheNumericComparatorAgreesWithTheRuleInSign) {
  std::mt19937 random(38);
  // The fixed seed makes a failure repeatable with the same standard library; the distributions
  // may give other values with another one.
  for (int i = 0; i < 100000; ++i) {
    const std::string a = RandomValue(random, 9), b = RandomValue(random, 9);
    const int ours = ComparePartsListRowsNumeric(a, b, 0, SortDirection::kAscending);
    ASSERT_EQ(ours, Reference(a.c_str(), b.c_str())) << '"' << a << "\" \"" << b << '"';
    // Descending must be the exact negation, so equal rows stay equal in both directions.
    ASSERT_EQ(ComparePartsListRowsNumeric(a, b, 0, SortDirection::kDescending), -ours);
  }
}

// A row too short for the sort column equals every row, so equality does not carry over: it equals
// both "1" and "2", which differ. A sort that needs a consistent order could lose or repeat rows
// here. Hence the test asks only that the header stays first and that every row survives.
TEST(PartsListSort, AnyRowsComeBackAsAPermutation) {
  std::mt19937 random(7);
  std::vector<std::string> rows{"header"};
  for (int i = 0; i < 10000; ++i) {
    std::string row = "    1";
    const int fields = std::uniform_int_distribution<int>(0, 4)(random);
    // Numbers of up to 25 digits do not fit 64 bits, so Reference() could not check these rows.
    for (int f = 0; f < fields; ++f) row += "\t " + RandomValue(random, 25);
    rows.push_back(row);
  }
  for (bool numeric : {false, true}) {
    for (SortDirection d : {SortDirection::kAscending, SortDirection::kDescending}) {
      // A row has at most four tabs, so with 9 fields to skip every row is too short to compare.
      for (int skip : {0, 1, 3, 9}) {
        std::vector<std::string> sorted = rows;
        SortPartsListRows(sorted, {numeric, d, skip});
        ASSERT_EQ(sorted[0], "header");
        std::vector<std::string> a = rows, b = sorted;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b);
      }
    }
  }
}

TEST(PartsListNumbering, WidensPastFiveDigitsWithoutLosingTheTab) {
  // Row 0 is the header, so 100001 rows are needed for the last one to get the six-digit number
  // 100000.
  std::vector<std::string> rows(100001, "    1\t x");
  NumberPartsListRows(rows);
  EXPECT_EQ(rows[7], "    7\t x");
  EXPECT_EQ(rows[100000], "100000\t x");
  EXPECT_EQ(ItemNumberField(123456), "123456\t");
}

PartsListLayout Summary(bool numbered, std::vector<ColumnPlace> arrangement) {
  PartsListLayout layout;
  layout.summary = true;
  layout.numbered = numbered;
  layout.item_number_title = "Pos.";
  layout.kind_title = "Menge";
  layout.part_number_column = "Bestellnummer";
  layout.arrangement = std::move(arrangement);
  return layout;
}

TEST(PartsListRows, QuantitiesWidenAndShortRowsMerge) {
  // An item's attributes are a flat list of names and values in turn. All the items are alike, so
  // they merge into one row whose quantity is wider than five characters.
  std::vector<PartsListItem> items(100000, PartsListItem{"", std::nullopt, {"Typ", "5/2"}});
  std::vector<std::string> rows = MakePartsListRows(Summary(true, {{"Typ", 1}}), items);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], "    1\t100000\t 5/2 ");
  // Every column hidden: the rows are too short to compare and all go to row 1.
  items.resize(4);
  rows = MakePartsListRows(Summary(false, {{"Typ", -1}}), items);
  EXPECT_EQ(rows, (std::vector<std::string>{"Menge", "    4"}));
}

TEST(PartsListRows, FieldsLoseTheirLineBreaksAndAnOddPairEndsEmpty) {
  PartsListLayout layout = Summary(true, {{"Bestellnummer", 1}, {"Typ", 2}, {"Farbe", 3}});
  layout.summary = false;
  // Every tab, carriage return and line feed becomes one blank, so "P\r\n7" gets two. Names match
  // without regard to case: "typ" fills the column "Typ", and "FARBE", which has no value after
  // it, leaves its column empty.
  const std::vector<std::string> rows =
      MakePartsListRows(layout, {{"V\t1", std::string("P\r\n7"), {"typ", "a\tb", "FARBE"}}});
  EXPECT_EQ(rows[1], "    1\t V 1\t P  7\t a b \t  ");
}

}  // namespace
