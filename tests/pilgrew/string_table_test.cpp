// The predefined names and the string table as the library hands them out.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "names/predefined_symbols.h"
#include "names/stored_string_table.h"
#include "names/string_table.h"
#include "pilgrew/pilgrew.h"
#include "pilgrew/string_substitution.h"

TEST(PilgrewSymbols, NinetyFiveNamesSamePointerEveryCall) {
  int count = 0;
  const char* const* first = DLLGetSymbols(&count);
  EXPECT_EQ(count, 95);
  int again = 0;
  EXPECT_EQ(DLLGetSymbols(&again), first);
  EXPECT_EQ(DLLGetSymbols(nullptr), first);
}

TEST(PilgrewSymbols, RegistryNamesInOneBlockInIndexOrder) {
  int count = 0;
  const char* const* table = DLLGetSymbols(&count);
  for (int i = 0; i < count; ++i) {
    EXPECT_STREQ(table[i], names::PredefinedSymbolTexts()[i]) << i;
    // Handed out as stored and through the substitution, a predefined name reads the same.
    EXPECT_STREQ(DLLGetStr(i), names::PredefinedSymbolTexts()[i]) << i;
    // Each text follows the one before it directly: nothing else lies in the span.
    if (i > 0) {
      EXPECT_EQ(table[i], table[i - 1] + std::strlen(table[i - 1]) + 1) << i;
    }
  }
}

TEST(PilgrewStrings, EveryEntryReadsAsTheRegistryGivesIt) {
  for (int i = 0; i < names::kStringTableSize; ++i)
    ASSERT_STREQ(DLLGetStr(i), names::StringTableText(i)) << i;
}

TEST(PilgrewStrings, EntriesAboveTheTableAndOutsideTheSlotsAreNull) {
  for (int i : {1733, 1750, 1799, 1800, 5000, -1, -1000}) EXPECT_EQ(DLLGetStr(i), nullptr) << i;
}

TEST(PilgrewStrings, StoredTableScramblesByAPermutationOfItsRanges) {
  const unsigned char* table = names::StringSubstitutionTable();
  std::set<int> images;
  int moved = 0;
  for (int c = 0; c < 256; ++c) {
    if (!pilgrew::IsSubstitutedByte(static_cast<unsigned char>(c))) continue;
    EXPECT_TRUE(pilgrew::IsSubstitutedByte(table[c])) << c;
    images.insert(table[c]);
    if (table[c] != c) ++moved;
  }
  EXPECT_EQ(images.size(), 56u + 30u);  // every stored byte has its own plain byte
  EXPECT_GT(moved, 0);
}

TEST(PilgrewStrings, SubstitutionTouchesOnlyItsTwoRanges) {
  unsigned char table[256];
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c + 1);
  const struct {
    const char* stored;
    const char* plain;
  } cases[] = {
      {"#", "$"},                 // 35: the first substituted byte
      {" ", " "},                 // 32 stays
      {"[", "["},                 // 91 stays
      {"Z", "["},                 // 90 substituted
      {"`a~\x7F", "`b\x7F\x7F"},  // 96 stays, 97 and 126 substituted, 127 stays
      {"\x80\xFF", "\x80\xFF"},   // high bytes stay
  };
  for (const auto& c : cases) {
    char out[16];
    pilgrew::SubstituteText(c.stored, table, out, sizeof out);
    EXPECT_STREQ(out, c.plain) << c.stored;
  }
}

TEST(PilgrewStrings, SubstitutionIsCutToTheBuffer) {
  unsigned char table[256];
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  const std::string longer(PILGREW_STR_BUFFER_BYTES + 50, 'a');
  char out[PILGREW_STR_BUFFER_BYTES];
  pilgrew::SubstituteText(longer.c_str(), table, out, sizeof out);
  EXPECT_EQ(std::strlen(out), sizeof out - 1);
}
