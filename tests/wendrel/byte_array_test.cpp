/*
 * Checks a growable array of fixed-size entries, with its read cursor and its text and binary
 * forms, and the token reader that the text form is read through. Round trips write an array with
 * a writer, hand the output to a reader and fill a second array from it. The refusal tests feed
 * damaged forms and expect false together with an emptied array. Each read takes a byte limit,
 * which bounds what a stream can make the array allocate.
 */
#include "wendrel/byte_array.h"

#include <gtest/gtest.h>

#include "wendrel/record_io.h"

namespace wendrel {
namespace {

// Valid places run from 0 to count: with one entry, 1 appends. With two entries, 3 would leave a
// gap and is refused, as is -1.
TEST(ByteArray, InsertAtCountAppendsAndBeyondIsRefused) {
  ByteArray array(4, 16);
  const int32_t a = 7, b = 9;
  EXPECT_TRUE(array.insertAt(&a, 0));
  EXPECT_TRUE(array.insertAt(&b, 1));
  EXPECT_FALSE(array.insertAt(&b, 3));
  EXPECT_FALSE(array.insertAt(&b, -1));
  ASSERT_EQ(array.count(), 2);
  EXPECT_EQ(array.intAt(1), 9);
  // The zero entry goes in front and moves 7 and 9 to places 1 and 2, which is why 9 is found at 2
  // below.
  EXPECT_TRUE(array.insertAt(nullptr, 0));  // no entry given: zeros
  EXPECT_EQ(array.intAt(0), 0);
  EXPECT_EQ(array.indexOf(&b), 2);
}

// Capacity is in bytes here: an array of 4-byte entries starts with room for one. It becomes one
// and a half times as large, or one entry larger where that is more.
TEST(ByteArray, GrowsByHalfButAtLeastOneEntry) {
  ByteArray array(4, 4);
  const int32_t v = 1;
  array.append(&v);
  EXPECT_EQ(array.capacity(), 4);
  array.append(&v);  // 4 * 1.5 = 6 < 4 + 4
  EXPECT_EQ(array.capacity(), 8);
  array.append(&v);  // 8 * 1.5 = 12
  EXPECT_EQ(array.capacity(), 12);
}

// After two reads the cursor is at 2. Inserting at 0 makes the list 0, 1, 2, 3 and puts the cursor
// at 1, so the next read gives 1 a second time.
TEST(ByteArray, CursorStepsBackWhenInsertingBeforeIt) {
  ByteArray array(4, 16);
  for (int32_t v : {1, 2, 3}) array.append(&v);
  int32_t out;
  array.rewind();
  ASSERT_TRUE(array.next(&out));
  ASSERT_TRUE(array.next(&out));
  EXPECT_EQ(array.cursorIndex(), 2);
  const int32_t zero = 0;
  array.insertAt(&zero, 0);
  EXPECT_EQ(array.cursorIndex(), 1);
  EXPECT_TRUE(array.next(&out));
  EXPECT_EQ(out, 1);  // the entry the cursor was at moved up with it
}

// Just the first match goes: 1, 2, 3, 2 becomes 1, 3, 2. With three entries left the last place is
// 2, so removing at 3 is refused.
TEST(ByteArray, RemoveAndRemoveEqual) {
  ByteArray array(4, 16);
  for (int32_t v : {1, 2, 3, 2}) array.append(&v);
  const int32_t two = 2, five = 5;
  EXPECT_TRUE(array.removeEqual(&two));
  EXPECT_FALSE(array.removeEqual(&five));
  EXPECT_FALSE(array.removeAt(3));
  ASSERT_EQ(array.count(), 3);
  EXPECT_EQ(array.intAt(0), 1);
  EXPECT_EQ(array.intAt(1), 3);
  EXPECT_EQ(array.intAt(2), 2);
}

// A refused read leaves the cursor where it was: after 4 of 6 bytes, asking for 4 more fails, yet
// the remaining 2 can still be read.
TEST(ByteArray, ReadBytesNeverPassesTheData) {
  ByteArray array(1, 4);
  array.appendBytes("abcdef", 6);
  const uint8_t* at = nullptr;
  array.rewind();
  EXPECT_TRUE(array.readBytes(&at, 4));
  EXPECT_EQ(at[0], 'a');
  EXPECT_FALSE(array.readBytes(&at, 4));
  EXPECT_TRUE(array.readBytes(&at, 2));
  EXPECT_FALSE(array.readBytes(&at, 1));
}

TEST(ByteArray, TextFormRoundTripsAcrossLines) {
  ByteArray array(4, 16);
  for (int32_t v = 0; v < 600; ++v) array.append(&v);  // 4,800 hex digits: several lines
  LineWriter out;
  array.writeText(out);
  // Must come before the output is looked at, since the writer may still hold an unfinished line.
  out.flushPending();
  EXPECT_GT(std::count(out.output().begin(), out.output().end(), '\n'), 1);
  EXPECT_EQ(out.output().rfind(" numOfEntries 600 objSize 4 2400 00000000", 0), 0u);
  TokenReader in(out.output());
  // Made without an entry size; it takes size and count from the text. The 2,400 bytes lie well
  // below the limit of 1 << 20.
  ByteArray back;
  ASSERT_TRUE(back.readText(in, 1 << 20));
  ASSERT_EQ(back.count(), 600);
  EXPECT_EQ(back.intAt(599), 599);
}

TEST(ByteArray, DamagedTextFormsAreRefusedAndLeaveNothing) {
  struct Case {
    const char* name;
    const char* text;
  };
  // With the limit of 400,000 used below, each text fails for its own reason. 300,000 x 4 =
  // 1,200,000 is above the limit, while 90,000 x 4 = 360,000 is within it and fails because one
  // byte of data follows.
  const Case cases[] = {
      {"total differs from count x size", "numOfEntries 2 objSize 4 7 0000000000000000"},
      {"cut short", "numOfEntries 2 objSize 4 8 00000000"},
      {"not hex", "numOfEntries 1 objSize 4 4 0000type"},
      {"lower-case digits", "numOfEntries 1 objSize 1 1 ab"},
      {"negative count", "numOfEntries -1 objSize 4 -4"},
      {"wrong key", "numEntries 1 objSize 4 4 00000000"},
      {"huge count overflows 32 bits",
       "numOfEntries 2000000000 objSize 2000000000 4000000000000000000"},
      {"above the limit", "numOfEntries 300000 objSize 4 1200000"},
      // An empty array still allocates one entry: its size is bounded too.
      {"empty with an entry size beyond the limit", "numOfEntries 0 objSize 1390000000 0"},
      {"more data than the stream holds", "numOfEntries 90000 objSize 4 360000 00"},
  };
  for (const auto& c : cases) {
    TokenReader in(c.text);
    // Starts with a usable entry size, so the null data pointer afterwards shows that a refusal
    // leaves no buffer behind.
    ByteArray array(4, 16);
    EXPECT_FALSE(array.readText(in, 400000)) << c.name;
    EXPECT_EQ(array.count(), 0) << c.name;
    EXPECT_EQ(array.data(), nullptr) << c.name;
  }
}

TEST(ByteArray, BinaryFormRoundTripsAndRefusesCutData) {
  ByteArray array(4, 16);
  for (int32_t v : {5, 6, 7}) array.append(&v);
  BinaryWriter out;
  array.writeBinary(out);
  BinaryReader in(out.output());
  ByteArray back;
  ASSERT_TRUE(back.readBinary(in, 1000));
  EXPECT_EQ(back.intAt(2), 7);
  // One byte less is enough for a refusal. The target still holds three entries from the good
  // read, and the failed one must empty it.
  const std::string cut = out.output().substr(0, out.output().size() - 1);
  BinaryReader short_in(cut);
  EXPECT_FALSE(back.readBinary(short_in, 1000));
  EXPECT_EQ(back.count(), 0);

  // Capacity, count, entry size, cursor: an empty array whose entry size is beyond the limit,
  // and a count beyond what the rest of the stream holds.
  for (const auto& [count, size] : {std::pair{0, 1390000000}, std::pair{200, 4}}) {
    // 200 x 4 = 800 bytes would pass the limit of 1000, but 4 bytes follow the header, so the
    // length of the stream has to be checked as well.
    BinaryWriter damaged;
    for (int32_t v : {16, count, size, 0}) damaged.putI32(v);
    damaged.putBytes("\0\0\0\0", 4);
    BinaryReader damaged_in(damaged.output());
    EXPECT_FALSE(back.readBinary(damaged_in, 1000)) << count << " x " << size;
    EXPECT_EQ(back.data(), nullptr);
  }
}

// The call with true returns 0 and takes no digits. The next byte is put together from the 4
// before the line end and the 1 after it; the space before 42 is skipped, and -1 marks the end.
TEST(TokenReader, HexBytesCrossLineEnds) {
  TokenReader in("string 3 4\n1 42\n");
  ASSERT_EQ(*in.nextToken(), "string");
  ASSERT_EQ(*in.nextInteger(), 3);
  ASSERT_EQ(in.nextHexByte(true), 0);
  EXPECT_EQ(in.nextHexByte(false), 0x41);
  EXPECT_EQ(in.nextHexByte(false), 0x42);
  EXPECT_EQ(in.nextHexByte(false), -1);
}

// A tab stays inside its token. Carriage returns before a line end are dropped, so the line
// holding just one counts as empty.
TEST(TokenReader, SplitsOnSpacesAndLineEndsOnlyAndSkipsEmptyLines) {
  TokenReader in("a\tb  c\r\n\n\r\nd");
  EXPECT_EQ(*in.nextToken(), "a\tb");
  EXPECT_EQ(*in.nextToken(), "c");
  EXPECT_EQ(*in.nextToken(), "d");
  EXPECT_FALSE(in.nextToken());
}

// The last argument declares the stream enciphered and the null one is the cipher. The readable
// text must not come through as tokens.
TEST(TokenReader, EncipheredStreamWithoutCipherReadsAsEmpty) {
  TokenReader in("Kestrane 1 2", nullptr, true);
  EXPECT_FALSE(in.nextToken());
}

// A line without a space is still split: the first token ends at kMaxLineLength - 1 characters and
// the second holds the rest, so no character is lost.
TEST(TokenReader, LongLinesAreReadInPieces) {
  std::string line(40000, 'x');
  TokenReader in(line);
  EXPECT_EQ(in.nextToken()->size(), kMaxLineLength - 1);
  EXPECT_EQ(in.nextToken()->size(), 40000 - (kMaxLineLength - 1));
}

}  // namespace
}  // namespace wendrel
