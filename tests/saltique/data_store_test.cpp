/*
 * Checks the string store through its exported functions. DataWriteStr adds a string and
 * DataReadStr hands the strings out in the order written, both returning the length, or -1 when
 * the store is full or read to its end. Each test starts with an empty store, which ExchangeTest
 * sees to.
 */
#include <cstring>
#include <string>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/saltique/exchange_fixture.h"

namespace {

using DataStoreTest = ExchangeTest;

std::vector<std::string> ReadAll() {
  std::vector<std::string> out;
  // DataReadStr is not told the size of the buffer, so it has to hold the longest string written
  // here, 20000 characters and the terminator.
  std::string buffer(30000, '\0');
  for (int n; (n = DataReadStr(buffer.data())) >= 0;) out.emplace_back(buffer.data(), n);
  return out;
}

TEST_F(DataStoreTest, WriteTwoReadThree) {
  EXPECT_EQ(DataWriteStr("one"), 3);
  EXPECT_EQ(DataWriteStr("two"), 3);
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"one", "two"}));
  char buffer[8];
  EXPECT_EQ(DataReadStr(buffer), -1);
}

TEST_F(DataStoreTest, WritingAgainDropsWhatWasNotRead) {
  DataWriteStr("first");
  DataWriteStr("second");
  char buffer[16];
  EXPECT_EQ(DataReadStr(buffer), 5);
  // A write after a read starts a new round: "second" is gone although nobody has read it.
  DataWriteStr("third");
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"third"}));
}

TEST_F(DataStoreTest, LongStringsGoToTheHeapAndComeBackWhole) {
  const std::string long_text(20000, 'x');
  EXPECT_EQ(DataWriteStr(long_text.c_str()), 20000);
  DataWriteStr("short");
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{long_text, "short"}));
}

TEST_F(DataStoreTest, CountsSavesAndStubs) {
  EXPECT_EQ(DLLGetDataCount(), 7);
  for (const char* s : {"a", "b", "c", "d"}) DataWriteStr(s);
  EXPECT_EQ(DLLGetDataCount(), 9);  // 7 and the filled slots from slot 2 on
  // The argument 1 starts at slot 2, the third string, and 0 goes on to the following one until
  // null marks the end.
  EXPECT_STREQ(DLLSaveData(1), "c");
  EXPECT_STREQ(DLLSaveData(0), "d");
  EXPECT_EQ(DLLSaveData(0), nullptr);
  EXPECT_EQ(NumReadStr(), -1);
  EXPECT_EQ(NumWriteStr(), 0);
  EXPECT_EQ(DLLGetNumCount(), 0);
  EXPECT_EQ(DataClrStr(), 0);
}

TEST_F(DataStoreTest, FullStoreRefusesInsteadOfRunningPastItsSlots) {
  for (int i = 0; i < 8500; ++i) ASSERT_EQ(DataWriteStr("z"), 1);
  EXPECT_EQ(DataWriteStr("one too many"), -1);
  // The refused write leaves the count alone: 7 and the 8500 slots less the first two.
  EXPECT_EQ(DLLGetDataCount(), 7 + 8498);
  int read = 0;
  char buffer[4];
  while (DataReadStr(buffer) >= 0) ++read;
  EXPECT_EQ(read, 8500);
  for (int i = 0; i < 8500; ++i) DLLSaveData(0);
  EXPECT_EQ(DLLSaveData(0), nullptr);
}

TEST_F(DataStoreTest, GivingBackAHeapStringIsSafe) {
  const std::string long_text(20000, 'y');
  // Two short strings fill slots 0 and 1, so that DLLSaveData(1) finds the long one in slot 2.
  DataWriteStr("x");
  DataWriteStr("y");
  DataWriteStr(long_text.c_str());
  char* heap = const_cast<char*>(DLLSaveData(1));
  ASSERT_NE(heap, nullptr);
  DLLFreeDataPtr(heap);  // the caller is done with it
  DataClrStr();          // and the store must not free it again (ASan checks)
  const char* arena_string = nullptr;
  DataWriteStr("in the arena");
  arena_string = DLLSaveData(1);
  DLLFreeDataPtr(const_cast<char*>(arena_string));  // ignored: the arena is the store's
}

TEST_F(DataStoreTest, WritesAreEchoedIntoTheDataFile) {
  DataWriteStr("line one");
  DataWriteStr("line two");
  std::ifstream data(ExchangeFile("data.txt"));
  std::string all((std::istreambuf_iterator<char>(data)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "line one\nline two\n");
}

}  // namespace
