// The cipher tables: permutations that keep the separator bytes, exact inverses, filler bytes
// with the high bit set, and a build that may run any number of times.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "valdris/ciphers/cipher_tables.h"

namespace {

// The last seven are the first seven with the high bit set, for example 0x5C and 0xDC.
constexpr std::array<unsigned char, 14> kFixedBytes = {0x00, 0x0A, 0x0D, 0x1A, 0x20, 0x22, 0x5C,
                                                       0x80, 0x8A, 0x8D, 0x9A, 0xA0, 0xA2, 0xDC};

// 256 inputs with no output seen twice reach every byte value once. Checking d[e[b]] for each b
// therefore covers the whole of the inverse table too.
TEST(CipherTables, EachTableIsAPermutationWithItsInverse) {
  for (int t = 0; t < kSubstitutionTableCount; ++t) {
    const unsigned char* e = EncipherTable(t);
    const unsigned char* d = DecipherTable(t);
    std::array<bool, 256> seen{};
    int moved = 0;
    for (int b = 0; b < 256; ++b) {
      EXPECT_FALSE(seen[e[b]]) << "table " << t << " maps two bytes to " << int(e[b]);
      seen[e[b]] = true;
      EXPECT_EQ(d[e[b]], b) << "table " << t;
      if (e[b] != b) ++moved;
    }
    // A table that moves next to nothing would hide nothing.
    EXPECT_GT(moved, 150) << "table " << t;
  }
}

TEST(CipherTables, SeparatorBytesStayInPlace) {
  for (int t = 0; t < kSubstitutionTableCount; ++t)
    for (unsigned char b : kFixedBytes) {
      EXPECT_EQ(EncipherTable(t)[b], b) << "table " << t << " byte " << int(b);
      EXPECT_EQ(DecipherTable(t)[b], b) << "table " << t << " byte " << int(b);
    }
}

TEST(CipherTables, TablesDifferFromEachOther) {
  for (int t = 1; t < kSubstitutionTableCount; ++t)
    EXPECT_NE(std::memcmp(EncipherTable(0), EncipherTable(t), 256), 0) << "table " << t;
}

// With the high bit set in the key, XOR turns a byte below 0x80 into one of 0x80 or above, so
// plain ASCII can become neither LF nor NUL.
TEST(CipherTables, FillerBytesHaveTheHighBitSet) {
  for (int r = 0; r < kFillerRowCount; ++r)
    for (int k = 0; k < kFillerRowLength; ++k)
      ASSERT_NE(FillerRow(r)[k] & 0x80, 0) << "row " << r << " byte " << k;
}

TEST(CipherTables, BuildingAgainChangesNothing) {
  // Copies are taken because the build may write to the same storage again. The length is given
  // since byte 0 maps to 0 and would end a C string at once.
  std::string before(reinterpret_cast<const char*>(EncipherTable(5)), 256);
  std::string row(reinterpret_cast<const char*>(FillerRow(2)), kFillerRowLength);
  BuildCipherTables();
  BuildCipherTables();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(EncipherTable(5)), 256), before);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(FillerRow(2)), kFillerRowLength), row);
}

TEST(CipherTables, LineLengthStopsAtLfCrOrNul) {
  struct Case {
    const char* line;
    std::size_t length;
  } cases[] = {{"", 0}, {"abc", 3}, {"abc\r\n", 3}, {"ab\ncd", 2}, {"\nabc", 0}, {"a\rb", 1}};
  // The line ending is not counted: "abc\r\n" stops at the CR and gives 3.
  for (const Case& c : cases) EXPECT_EQ(CipherLineLength(c.line), c.length) << c.line;
}

}  // namespace
