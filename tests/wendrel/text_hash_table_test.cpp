/*
 * Checks that the hash table keeps every entry while it grows, replaces the value of an equal key,
 * and reports a missing key through both the returned pointer and the value passed out.
 */
#include "wendrel/text_hash_table.h"

#include <gtest/gtest.h>

#include <string>

namespace wendrel {
namespace {

// A capacity of 10 gives a fill limit of 6: six entries leave the capacity alone, the seventh
// raises it to 15, and all seven must still be found.
TEST(TextHashTable, GrowsOnTheInsertionPastTheFillLimit) {
  TextHashTable table(10);
  EXPECT_EQ(table.fillLimit(), 6);
  for (int i = 0; i < 6; ++i) table.insertNumber(i, i * 10);
  EXPECT_EQ(table.capacity(), 10);
  table.insertNumber(6, 60);
  EXPECT_EQ(table.capacity(), 15);
  for (int i = 0; i <= 6; ++i) {
    int32_t value = -1;
    ASSERT_NE(table.findNumber(i, &value), nullptr) << i;
    EXPECT_EQ(value, i * 10);
  }
}

TEST(TextHashTable, EqualTextKeepsOneEntryWithTheLaterValue) {
  TextHashTable table(10);
  table.insert("Benennung", 1);
  table.insert("Benennung", 2);
  EXPECT_EQ(table.count(), 1);
  int32_t value = 0;
  ASSERT_NE(table.find("Benennung", &value), nullptr);
  EXPECT_EQ(value, 2);
}

TEST(TextHashTable, MissingKeyGivesNoneAndZero) {
  TextHashTable table(4);
  table.insertNumber(-1, 5);  // negative message ids are keys too
  // Starts at 7 so that the 0 after the failed search proves the miss overwrites it.
  int32_t value = 7;
  EXPECT_EQ(table.findNumber(-2, &value), nullptr);
  EXPECT_EQ(value, 0);
  ASSERT_NE(table.findNumber(-1, &value), nullptr);
  EXPECT_EQ(value, 5);
}

TEST(TextHashTable, ManyKeysSurviveRepeatedGrowth) {
  TextHashTable table(3);
  for (int i = 0; i < 500; ++i) table.insert("key" + std::to_string(i), i);
  EXPECT_EQ(table.count(), 500);
  for (int i = 0; i < 500; i += 37) {
    int32_t value = -1;
    ASSERT_NE(table.find("key" + std::to_string(i), &value), nullptr);
    EXPECT_EQ(value, i);
  }
}

}  // namespace
}  // namespace wendrel
