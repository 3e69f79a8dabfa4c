/*
 * Exercises the pools that hand out small fixed-size records from blocks, and the allocators for
 * reals, strings, small blocks and pointer arrays built on them. Requests that are too large, or
 * that find the pool full, go to the heap, and PoolOwns tells the two apart. The tests free what
 * they allocate and then count open blocks, so a record left behind shows up as a block that stays
 * open.
 */
#include <cstring>
#include <string>
#include <vector>

#include "kb/record_pool.h"
#include "tests/kb/kb_fixture.h"

namespace {

// Looks at all kPoolMaxBlocks entries and does not stop at a null one, because a lower block can
// close while a higher one stays open.
int BlockCount(const RecordPool& pool) {
  int n = 0;
  for (int i = 0; i < kPoolMaxBlocks; ++i) n += pool.blocks[i] != nullptr;
  return n;
}

using RecordPoolTest = KbTest;

TEST_F(RecordPoolTest, BlockOpensWhenFullAndClosesWhenEmpty) {
  RecordPool& pool = GetRecordPool(kPoolReals);
  const int per_block = pool.records_per_block;
  // The usable count is one less than the number of doubles that would fit in the block.
  EXPECT_EQ(per_block, kPoolBlockBytes / static_cast<int>(sizeof(double)) - 1);
  std::vector<double*> records;
  // The bound is inclusive: per_block + 1 records are taken, so the last one no longer fits in
  // block 0 and opens block 1.
  for (int i = 0; i <= per_block; ++i) records.push_back(AllocRealRecord());
  EXPECT_NE(pool.blocks[0], nullptr);
  EXPECT_NE(pool.blocks[1], nullptr);
  EXPECT_EQ(pool.highest_block, 1);
  EXPECT_TRUE(PoolOwns(pool, records.back()));

  // Free all of block 0: the block goes back to the heap, and the next record opens slot 0.
  for (int i = 0; i < per_block; ++i) FreeRealRecord(records[i]);
  EXPECT_EQ(pool.blocks[0], nullptr);
  double* again = AllocRealRecord();
  EXPECT_NE(pool.blocks[0], nullptr);
  EXPECT_TRUE(again >= reinterpret_cast<double*>(pool.blocks[0]) &&
              again < reinterpret_cast<double*>(pool.blocks[0] + kPoolBlockBytes));
  FreeRealRecord(again);
  // The last record is the only one left in block 1, so freeing it closes that block too.
  FreeRealRecord(records.back());
  EXPECT_EQ(BlockCount(pool), 0);
  // With no block open, highest_block rests at 0, not at -1.
  EXPECT_EQ(pool.highest_block, 0);
}

TEST_F(RecordPoolTest, FreedRecordBelowHintIsReusedAndZeroed) {
  double* a = AllocRealRecord();
  double* b = AllocRealRecord();
  double* c = AllocRealRecord();
  *a = 1.5;
  FreeRealRecord(a);
  double* d = AllocRealRecord();
  EXPECT_EQ(d, a);
  // The record held 1.5 when it was freed, so a zero here shows that it was cleared and not just
  // handed out again.
  EXPECT_EQ(*d, 0.0);
  // a is left out because d is the same record; listing both would free it twice.
  for (double* r : {b, c, d}) FreeRealRecord(r);
}

TEST_F(RecordPoolTest, FullPoolFallsBackToHeapAndFreesThere) {
  RecordPool& pool = GetRecordPool(kPoolSmallBlocks);
  std::vector<void*> blocks;
  const int capacity = pool.records_per_block * kPoolMaxBlocks;
  for (int i = 0; i < capacity; ++i) blocks.push_back(AllocBlock(8));
  void* heap = AllocBlock(8);
  EXPECT_FALSE(PoolOwns(pool, heap));
  // Byte 7 is the last of the 8 requested, so zeroing is checked to the end of the heap block as
  // well.
  EXPECT_EQ(static_cast<unsigned char*>(heap)[7], 0);
  FreeBlock(heap);  // LeakSanitizer checks that it really went back to the heap
  for (void* b : blocks) FreeBlock(b);
  EXPECT_EQ(BlockCount(pool), 0);
}

// The terminator counts towards a string's size: 15 characters need 16 bytes and are pooled, while
// 16 characters need 17 and are not. For blocks, kSmallBlockLimit itself is still pooled.
TEST_F(RecordPoolTest, SizeLimitsChooseThePool) {
  struct Case {
    std::string text;
    bool pooled;
  };
  for (const Case& c :
       {Case{"", true}, Case{std::string(15, 'a'), true}, Case{std::string(16, 'a'), false}}) {
    char* copy = CopyKbString(c.text.c_str());
    EXPECT_EQ(PoolOwns(GetRecordPool(kPoolShortStrings), copy), c.pooled) << c.text.size();
    EXPECT_EQ(copy, c.text);
    FreeKbString(copy);
  }
  void* small = AllocBlock(kSmallBlockLimit);
  void* large = AllocBlock(kSmallBlockLimit + 1);
  EXPECT_TRUE(PoolOwns(GetRecordPool(kPoolSmallBlocks), small));
  EXPECT_FALSE(PoolOwns(GetRecordPool(kPoolSmallBlocks), large));
  FreeBlock(small);
  FreeBlock(large);
}

TEST_F(RecordPoolTest, PointerArrayGrowsByDoublingAndLeavesThePool) {
  void** array = AllocPointerArray(2);
  int markers[16];
  for (int count = 0; count < 16; ++count) {
    // The result must replace the old pointer, since growing can move the array. Counts 0 to 6
    // stay in the pool; the append at count 7 moves it out.
    array = GrowForAppend(array, count);
    array[count] = &markers[count];
    EXPECT_EQ(PoolOwns(GetRecordPool(kPoolPointerArrays), array), count < 7) << count;
  }
  // Checks that every entry survived the moves, not just the latest one.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(array[i], &markers[i]);
  FreePointerArray(array);
  EXPECT_EQ(BlockCount(GetRecordPool(kPoolPointerArrays)), 1);  // the store's own arrays
}

TEST_F(RecordPoolTest, FreeingNullIsReportedAndChangesNothing) {
  PoolFree(GetRecordPool(kPoolReals), nullptr);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_NE(boxes_.asked()[0].text.find("Error Code 193 in Module 97098"), std::string::npos);
}

}  // namespace
