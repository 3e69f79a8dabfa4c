// Phases 1 to 7 seeded into a fresh store through the program's own callbacks: every create and
// find gives an object, the classes hang under their parents, and slots, facets, lists (which
// start from what the class inherits), inherited values and boxes read as the rows wrote them.
#include <gtest/gtest.h>

#include "kb/objects.h"
#include "kb/slots.h"
#include "tests/valdris/seeding/seed_row_entries.h"
#include "tests/valdris/seeding/seeded_store_checks.h"
#include "tests/valdris/seeding/store_suite.h"
#include "tests/valdris/seeding/watched_store_callbacks.h"

namespace {

// gtest runs the set-up once for the whole suite, so these tests share one seeded store. They only
// read from it, which lets them run in any order or alone.
class SeededThroughPhase7 : public StoreSuite {
 protected:
  static void SetUpTestSuite() {
    // A failed ASSERT returns from this void function, so no phase runs without a store.
    ASSERT_NE(OpenStore(), nullptr);
    // The table passed here makes the phases work through the watched callbacks, whose static
    // counters the first test reads afterwards.
    all_read_ = RunPhasesThrough7(WatchedStoreCallbacks::Table());
  }

  // Static because set-up runs before a fixture object exists and gtest builds a new fixture for
  // each test; a plain member would lose the result.
  static inline bool all_read_ = true;
};

// Three signs are checked together: the phases' own result, the absence of null objects and an
// exact total. The total of 103 also catches a create that was dropped or added, which a null
// count of zero would let pass.
TEST_F(SeededThroughPhase7, EveryCreateAndFindGivesAnObject) {
  EXPECT_TRUE(all_read_);
  EXPECT_EQ(WatchedStoreCallbacks::nulls, 0);
  // 29 + 19 + 13 + 21 + 9 + 10 creates and the looks-ups of phases 2 and 5.
  EXPECT_EQ(WatchedStoreCallbacks::objects, 101 + 2);
  // The seeding must run through without putting up a single message box.
  EXPECT_TRUE(boxes_.asked().empty());
}

// Each pair is child, then direct parent, so a deeper chain takes several rows: 719 hangs under
// 715, and 715 under 714. The numbers are name entries, and one entry can serve twice: 282 is a
// class here and also a slot of 269 in the value rows.
TEST_F(SeededThroughPhase7, ClassesHangUnderTheirParents) {
  const ParentRow rows[] = {
      {263, 257}, {269, 112}, {356, 345}, {363, 345}, {378, 340}, {385, 340}, {390, 189},
      {413, 202}, {418, 112}, {420, 418}, {282, 418}, {285, 418}, {486, 162}, {489, 155},
      {493, 147}, {507, 202}, {512, 112}, {606, 602}, {627, 602}, {649, 169}, {665, 210},
      {681, 210}, {699, 112}, {705, 210}, {715, 714}, {717, 714}, {719, 715}, {720, 717},
      {721, 210}, {731, 717}, {736, 715}, {747, 717}, {773, 721}, {802, 721},
  };
  // A fatal failure inside a helper only leaves that helper; this macro ends the test as well, so
  // the ancestry checks don't run on a broken hierarchy.
  ASSERT_NO_FATAL_FAILURE(ExpectParents(rows));
  EXPECT_TRUE(InheritsFrom(Object(413), "Triconnection"));
  EXPECT_TRUE(InheritsFrom(Object(507), "Triconnection"));
  // Looks past the direct parent: the rows put 802 under 721 and 721 under 210, so the answer
  // needs two steps up.
  EXPECT_TRUE(InheritsFrom(Object(802), N(210)));
}

// Each row: object, slot, facet (kSlotValue: the slot's own value), what it reads, the number,
// entry or real, and whether the object must hold the slot itself.
const ValueRow kValueRows[] = {
    // Phase 3.
    {263, 51, kSlotValue, kReal, 24.0, kOwn},
    {266, 51, kSlotValue, kReal, 0.0, kInherited},
    {269, 149, kSlotValue, kNumber, 6, kOwn},
    {269, 85, kSlotValue, kSymbol, 192, kOwn},
    {269, 85, 90, kSymbol, 271, kAny},
    {269, 85, 278, kSymbol, 277, kAny},
    {269, 85, 280, kSymbol, 279, kAny},
    {269, 71, 157, kReal, 0.0, kAny},
    {269, 282, kSlotValue, kNoValue, 0, kOwn},
    {269, 282, 278, kSymbol, 281, kAny},
    {269, 301, kSlotValue, kNumber, 0, kOwn},
    {269, 301, 114, kNumber, 1, kAny},
    {320, 85, 329, kSymbol, 328, kAny},
    {320, 85, 330, kSymbol, 327, kAny},
    {320, 129, kSlotValue, kSymbol, 340, kOwn},
    // A facet written on an inherited slot first copies the slot down, with value and facets.
    {356, 85, kSlotValue, kSymbol, 192, kOwn},
    {356, 85, 90, kSymbol, 194, kAny},
    {356, 85, 278, kSymbol, 358, kAny},
    {356, 190, kSlotValue, kSymbol, 85, kOwn},
    {356, 190, 191, kNumber, 1, kAny},
    {356, 184, kSlotValue, kNumber, 1, kInherited},
    {363, 85, 157, kSymbol, 192, kAny},
    {385, 85, kSlotValue, kSymbol, 351, kOwn},
    {385, 85, 380, kSymbol, 386, kAny},
    {413, 51, 131, kNumber, 1, kAny},
    {413, 129, kSlotValue, kSymbol, 417, kOwn},
    // Phase 4.
    {420, 426, kSlotValue, kNumber, 65535, kOwn},
    {420, 426, 114, kNumber, 1, kAny},
    {420, 176, kSlotValue, kSymbol, 422, kOwn},
    {420, 41, kSlotValue, kSymbol, 174, kInherited},
    {420, 67, kSlotValue, kReal, 100.0, kInherited},
    {450, 28, 224, kSymbol, 35, kAny},
    {450, 35, kSlotValue, kReal, 5.0, kOwn},
    {450, 461, kSlotValue, kSymbol, 460, kOwn},
    {282, 10, kSlotValue, kReal, 50.0, kOwn},
    {473, 85, 481, kSymbol, 480, kAny},
    {473, 85, 483, kSymbol, 482, kAny},
    {489, 492, kSlotValue, kNumber, 2, kOwn},
    {493, 499, kSlotValue, kReal, 0.005, kOwn},
    {493, 494, kSlotValue, kNoValue, 0, kOwn},
    {493, 494, 114, kNumber, 1, kAny},
    {493, 502, kSlotValue, kSymbol, 504, kOwn},
    {507, 52, kSlotValue, kReal, 0.0, kOwn},
    {507, 52, 90, kSymbol, 496, kAny},
    // Phase 5.
    {512, 19, kSlotValue, kReal, 20.13, kOwn},
    {521, 129, kSlotValue, kSymbol, 521, kOwn},
    {521, 535, 536, kNumber, 55, kAny},
    {521, 535, 537, kNumber, 30, kAny},
    {538, 42, kSlotValue, kSymbol, 523, kOwn},
    {538, 42, 90, kSymbol, 540, kAny},
    {574, 24, 157, kSymbol, 576, kAny},
    {602, 86, 605, kSymbol, 604, kAny},
    {602, 228, 131, kNumber, 0, kAny},
    {602, 71, 224, kSymbol, 223, kAny},
    {606, 53, kSlotValue, kReal, 0.47777, kOwn},
    {606, 3, kSlotValue, kReal, 3.14, kOwn},
    {606, 231, kSlotValue, kSymbol, 141, kOwn},
    {606, 231, 234, kNumber, 57, kAny},
    {606, 228, kSlotValue, kSymbol, 230, kInherited},
    {621, 231, 232, kNumber, -6, kAny},
    {621, 609, kSlotValue, kReal, 5000.0, kOwn},
    {627, 231, 628, kNumber, 1, kAny},
    {627, 231, 233, kNumber, -3, kAny},
    {665, 184, kSlotValue, kNumber, 0, kOwn},
    {665, 42, 605, kSymbol, 554, kAny},
    {665, 36, 605, kSymbol, 667, kAny},
    {681, 42, 686, kSymbol, 685, kAny},
    {689, 70, kSlotValue, kReal, 0.066, kOwn},
    // Phase 6.
    {705, 42, kSlotValue, kNoValue, 0, kOwn},
    {705, 42, 224, kSymbol, 50, kAny},
    {705, 78, kSlotValue, kReal, 0.0, kOwn},
    {714, 65, kSlotValue, kReal, 0.02, kOwn},
    {715, 42, 716, kNumber, 24, kAny},
    {717, 42, 718, kNumber, 24, kAny},
    {719, 42, kSlotValue, kSymbol, 523, kInherited},
    {720, 42, kSlotValue, kSymbol, 192, kInherited},
    {721, 42, 90, kSymbol, 554, kAny},
    {721, 42, 157, kNoValue, 0, kAny},
    {722, 42, kSlotValue, kSymbol, 523, kOwn},
    {722, 42, 716, kNumber, 24, kAny},
    {722, 42, 671, kSymbol, 726, kAny},
    {731, 520, kSlotValue, kNumber, 49, kOwn},
    // Phase 7.
    {736, 68, kSlotValue, kReal, 0.015, kInherited},
    {736, 71, 157, kReal, 0.0, kAny},
    {736, 743, kSlotValue, kSymbol, 192, kOwn},
    {736, 42, kSlotValue, kSymbol, 523, kOwn},
    {736, 42, 224, kSymbol, 50, kAny},
    {747, 743, kSlotValue, kSymbol, 523, kOwn},
    {747, 42, 671, kSymbol, 748, kAny},
    {751, 42, 605, kSymbol, 540, kAny},
    {751, 11, kSlotValue, kSymbol, 706, kOwn},
    {751, 11, 114, kNumber, 1, kAny},
    {751, 29, kSlotValue, kSymbol, 131, kOwn},
    {762, 461, kSlotValue, kSymbol, 766, kOwn},
    {773, 42, 157, kSymbol, 192, kAny},
    {790, 461, kSlotValue, kSymbol, 788, kOwn},
    {802, 50, kSlotValue, kSymbol, 192, kOwn},
    {802, 50, 114, kNumber, 1, kAny},
    {802, 42, 114, kNumber, 1, kAny},
};

// Rows for a slot's own value also state whether the object holds the slot or inherits it, while
// rows that name a facet pass kAny and leave that open. A kNoValue row with kOwn wants a slot that
// exists but is empty: 269 owns slot 282 without a value, though its facet 278 reads 281.
// Inheritance shows in pairs such as 719, which reads 523 for slot 42 from above, and 722, which
// holds the same value itself.
TEST_F(SeededThroughPhase7, SlotsAndFacetsReadAsWritten) { ExpectValues(kValueRows); }

// Lists: object, slot, and the entries (or INT values) in order. A class's list begins with
// what it inherits.
TEST_F(SeededThroughPhase7, ListsStartFromWhatTheClassInherits) {
  // The flag tells how to read the numbers: true for name entries, false for plain INT values.
  // Order and repeats both count. 420 and 436 share the start 81, 67 and then add 426 and 87. The
  // list of 751 opens with the same fourteen entries as that of 736 and then appends 88, 11, 29,
  // 9, so 11 stands in it twice: appending doesn't drop duplicates.
  const ListRow rows[] = {
      {269, 150, false, {2, 5, 6, 8}},
      {269, 128, true, {8, 7, 71, 85, 301}},
      {269, 160, true, {272, 273, 274, 201, 275}},
      {413, 160, true, {414, 415, 416}},
      {420, 128, true, {81, 67, 426}},
      {436, 128, true, {81, 67, 87}},
      {431, 176, true, {432, 433}},
      {162, 160, true, {560, 561, 562}},
      {512, 520, false, {41, 42}},
      {621, 520, false, {78, 80}},
      {665, 128, true, {68, 42, 36, 49}},
      {674, 128, true, {68, 42, 65}},
      {681, 128, true, {68, 42, 49}},
      {606, 128, true, {3, 4, 22, 71, 223, 15, 88, 14, 86, 228, 244, 245, 53}},
      {705, 128, true, {68, 42, 11, 50, 44, 47, 18, 76, 77, 33, 75, 78}},
      {722, 520, false, {45, 47}},
      {736, 128, true, {68, 42, 65, 11, 50, 44, 47, 18, 77, 33, 48, 17, 71, 7}},
      {751, 128, true, {68, 42, 65, 11, 50, 44, 47, 18, 77, 33, 48, 17, 71, 7, 88, 11, 29, 9}},
      {768, 520, false, {45, 47}},
      {802, 520, false, {59, 61}},
  };
  ASSERT_NO_FATAL_FAILURE(ExpectLists(rows));
  // The parent's list is left as it was.
  EXPECT_EQ(GetSlotValueCount(Object(418), N(128)), 2);
  // 736, two levels below 714, reads 68, 42, 65 and then eleven entries more. Had those been
  // appended to the list of 714 itself, this count would be above 3.
  EXPECT_EQ(GetSlotValueCount(Object(714), N(128)), 3);
}

// The classes without a box are a sample of six from different phases, not the whole store.
TEST_F(SeededThroughPhase7, OnlyTheTwoTeeClassesGetABox) {
  for (int k : {413, 507}) ASSERT_NO_FATAL_FAILURE(ExpectBox(Object(k), 0, 0, 12288, 12288));
  // Both 413 and 507 hang under 202; the classes in this loop stand outside that branch.
  for (int k : {263, 269, 418, 512, 705, 736}) {
    KbObject* object = Object(k);
    // Guards the reads of the box below, and ends the test at the first class that can't be found.
    ASSERT_NE(object, nullptr);
    // The first two numbers are 0 even in a tee's box, so only the last two can show that no box
    // was set. The streamed name tells which class of the loop failed.
    EXPECT_EQ(object->box[2], 0) << N(k);
    EXPECT_EQ(object->box[3], 0) << N(k);
  }
}

}  // namespace
