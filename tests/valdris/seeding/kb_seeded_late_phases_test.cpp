// A fresh store seeded through libvaldris with the program's real callbacks: spot checks of the
// classes, inherited slots, lists and facet values that phases 8 to 10 leave behind.
#include <gtest/gtest.h>

#include <vector>

#include "kb/objects.h"
#include "kb/slots.h"
#include "tests/valdris/seeding/seeded_store_checks.h"
#include "tests/valdris/seeding/store_suite.h"
#include "tests/valdris/seeding/watched_store_callbacks.h"

namespace {

class SeededLatePhases : public StoreSuite {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(OpenStore(), nullptr);
    result_ = WatchedStoreCallbacks::SeedThroughLibrary();
  }

  static inline int result_ = -1;
};

TEST_F(SeededLatePhases, SeedingSucceedsWithoutNullObjectsOrMessages) {
  EXPECT_EQ(result_, 1);
  EXPECT_EQ(WatchedStoreCallbacks::nulls, 0);
  EXPECT_TRUE(boxes_.asked().empty());
}

TEST_F(SeededLatePhases, ClassesHangUnderTheirParents) {
  const ParentRow rows[] = {
      // phase 8
      {810, 719},
      {820, 720},
      {824, 721},
      {834, 721},
      {842, 715},
      {848, 210},
      {850, 848},
      {858, 848},
      {866, 112},
      {893, 112},
      {906, 112},
      // phase 9
      {914, 715},
      {923, 112},
      {966, 112},
      {978, 112},
      {984, 112},
      {988, 978},
      {1022, 978},
      {287, 978},
      {288, 978},
      {1044, 112},
      {1071, 112},
      {1073, 978},
      // phase 10
      {1129, 1073},
      {1148, 1073},
      {1161, 1073},
      {1174, 1073},
      {1186, 982},
      {1197, 978},
      {1212, 978},
      {1213, 1212},
      {1235, 1212},
  };
  ExpectParents(rows);
}

// Single values, own or inherited: object, slot, facet (-1: the slot's value), type, expected
// number (INT, BOOLEAN, or a SYMBOL's entry) or real.
constexpr int kValue = kSlotValue;

const ValueRow kValueRows[] = {
    // phase 8
    {810, 11, kValue, kKbSymbolValue, 706, 0},
    {810, 18, 157, kKbSymbolValue, 216, 0},
    {820, 44, kValue, kKbSymbolValue, 523, 0},
    {842, 71, 157, kKbFloat, 0, 0.0},
    {842, 7, kValue, kKbFloat, 0, -1.0},
    {848, 42, 716, kKbInt, -24, 0},
    {848, 42, 718, kKbInt, 24, 0},
    {850, 65, kValue, kKbFloat, 0, 0.02},       // inherited from e848
    {850, 68, kValue, kKbFloat, 0, 0.015},      // inherited from e848
    {850, 42, kValue, kKbSymbolValue, 186, 0},  // copied down from e848
    {850, 520, kValue, kKbInt, 58, 0},
    {858, 48, kValue, kKbSymbolValue, 186, 0},
    {866, 41, kValue, kKbSymbolValue, 872, 0},
    {866, 887, kValue, kKbSymbolValue, 886, 0},
    {866, 46, 605, kKbSymbolValue, 554, 0},
    {893, 41, kValue, kKbSymbolValue, 877, 0},
    {893, 164, kValue, kKbSymbolValue, 890, 0},
    {906, 66, kValue, kKbFloat, 0, 0.3},
    // phase 9
    {929, 520, kValue, kKbInt, 72, 0},
    {929, 535, 536, kKbInt, 55, 0},
    {929, 942, 536, kKbInt, 13, 0},
    {866, 955, 536, kKbInt, 13, 0},
    {659, 943, 536, kKbInt, -10, 0},
    {689, 942, 537, kKbInt, 12, 0},
    {773, 959, 536, kKbInt, 33, 0},
    {254, 159, kValue, kKbInt, 0, 0},
    {970, 118, kValue, kKbInt, 12, 0},
    {970, 971, 114, kKbBoolean, 1, 0},
    {1007, 51, kValue, kKbFloat, 0, 24.0},
    {1009, 51, kValue, kKbFloat, 0, 0.0},
    {1022, 282, 278, kKbSymbolValue, 1023, 0},
    {1039, 282, 280, kKbSymbolValue, 1023, 0},
    {1039, 296, 278, kKbSymbolValue, 1035, 0},
    {1061, 1045, kValue, kKbFloat, 0, 10.0},
    {1067, 943, 537, kKbInt, 12, 0},
    {1073, 1079, kValue, kKbSymbolValue, 751, 0},
    {1073, 42, 1103, kKbInt, 24, 0},
    {1073, 1106, kValue, kKbSymbolValue, 1105, 0},
    {1073, 1117, kValue, kKbSymbolValue, 1112, 0},
    // phase 10
    {1148, 42, kValue, kKbSymbolValue, 1099, 0},  // inherited from the valve class
    {1148, 1149, 205, kKbInt, 0, 0},
    {1174, 950, kValue, kKbSymbolValue, 534, 0},
    {1174, 952, 537, kKbInt, -9, 0},
    {1186, 1195, kValue, kKbFloat, 0, 1000.0},
    {1186, 1188, kValue, kKbBoolean, 0, 0},
    {1186, 1196, kValue, kKbBoolean, 1, 0},
    {1197, 231, 1199, kKbInt, 21, 0},
    {1213, 3, kValue, kKbFloat, 0, 2.01},
    {1213, 1015, 114, kKbBoolean, 1, 0},  // facet inherited from e1212
    {1224, 231, 232, kKbInt, -72, 0},
    {1231, 14, kValue, kKbFloat, 0, 16.76},
    {1235, 942, 536, kKbInt, 14, 0},
    // the numbering, over classes of every phase
    {512, 1242, kValue, kKbInt, 145, 0},
    {148, 1242, kValue, kKbInt, 263, 0},
    {984, 1242, kValue, kKbInt, 273, 0},
    {1022, 1242, 649, kKbInt, 259, 0},
    {302, 1242, kValue, kKbInt, 213, 0},
    {302, 1242, 282, kKbInt, 216, 0},
    {302, 1242, 285, kKbInt, 219, 0},
    {302, 1242, 179, kKbInt, 222, 0},
    {302, 1242, 649, kKbInt, 232, 0},
    {302, 1242, 1243, kKbInt, 771, 0},
    {302, 1242, 1244, kKbInt, 772, 0},
    {320, 1242, 1244, kKbInt, 776, 0},
};

TEST_F(SeededLatePhases, SlotsAndFacetsHoldTheirValues) { ExpectValues(kValueRows); }

// Lists as the store gives them: an inherited list is copied down before a class appends to it,
// and a set statement on a list slot starts the list afresh.
TEST_F(SeededLatePhases, ListsHoldTheirValuesInOrder) {
  const std::vector<long long> e978_list = {979, 980, 505, 964, 967, 963, 981, 962, 968, 969, 965};
  auto after_e978 = [&](std::vector<long long> tail) {
    std::vector<long long> all = e978_list;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const ListRow rows[] = {
      // e848 copies e210's list (e68, e42) down before it appends e65.
      {850, 128, true, {68, 42, 65, 11, 50, 44, 47, 17, 18, 76, 77}},
      {866, 132, true, {41}},
      {810, 160, true, {811, 812, 813, 814}},
      {113, 128, true, {116, 118, 120, 123, 125, 127, 961, 962, 963, 964, 965}},
      {978, 128, true, e978_list},
      {970, 128, true, {118, 972, 963, 962, 973, 974, 975, 976, 977, 987}},
      {988, 128, true, after_e978({6, 228, 989, 5, 68, 25})},
      {1213, 128, true, after_e978({1015, 3, 4, 14, 22, 71, 223, 15, 88, 244, 245})},
      // The set statement replaces the list e1186 would inherit from e982.
      {1186, 128, true, {971, 1187, 1189, 1191, 1193, 1195, 963, 159, 492, 983}},
      {1148, 520, false, {7, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54}},
      {1161, 520, false, {8, 55, 56, 57}},
      {1174, 520, false, {8, 58, 59, 60, 61, 62}},
      {1022, 150, false, {2, 5, 6, 8}},
  };
  ExpectLists(rows);
}

TEST_F(SeededLatePhases, SingleValuesStayNotLists) {
  // e1129 holds the one value 7; e1212 lists e3 without giving it a value.
  KbObject* body = Object(1129);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(GetSlotValueCount(body, N(520)), -1);
  EXPECT_EQ(GetSlotValue(body, N(520)), 7);
  KbObject* base = Object(1212);
  ASSERT_NE(base, nullptr);
  EXPECT_GE(FindOwnSlot(base, N(3)), 0);
  EXPECT_EQ(GetSlotValue(base, N(3)), 0);
}

}  // namespace
