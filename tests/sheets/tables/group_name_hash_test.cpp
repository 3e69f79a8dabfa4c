#include <gtest/gtest.h>

#include <cstring>

#include "sheets/group_name_hash.h"

namespace {

int Hash(const char* text) { return HashGroupName(text, static_cast<int>(std::strlen(text))); }

TEST(GroupNameHash, KnownValues) {
  const struct {
    const char* text;
    int hash;
  } cases[] = {
      {"123456789", 0x31C3},
      {"abc", 0x3994},
      {"ABC", 0x3994},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Hash(c.text), c.hash) << c.text;
}

TEST(GroupNameHash, CaseOfLettersDoesNotMatterOrderOfMembersDoesNot) {
  EXPECT_EQ(Hash("Ventil V1"), Hash("VENTIL v1"));
  EXPECT_EQ(Hash("A") ^ Hash("B"), Hash("B") ^ Hash("A"));
}

TEST(GroupNameHash, HighBytesAreTakenUnsignedAndUnchanged) {
  // 0xE4 and 0xC4 are the two cases of one code-page letter; the default locale leaves both.
  const char lower[] = "\xE4";
  const char upper[] = "\xC4";
  EXPECT_NE(Hash(lower), Hash(upper));
  // The table-free CRC-16/XMODEM of the single byte 0xE4, computed the usual way.
  int crc = 0;
  crc ^= 0xE4 << 8;
  for (int i = 0; i < 8; ++i)
    crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
  EXPECT_EQ(Hash(lower), crc);
}

TEST(GroupNameHash, OnlyTheGivenLengthCounts) {
  EXPECT_EQ(HashGroupName("abcdef", 3), Hash("ABC"));
  EXPECT_EQ(HashGroupName(nullptr, 5), 0);
}

}  // namespace
