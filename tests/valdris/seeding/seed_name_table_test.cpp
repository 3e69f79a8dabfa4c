// The stored name table: enciphered as stored, plain once deciphered, deciphered only once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "names/seed_names.h"
#include "valdris/seeding/seed_name_table.h"

namespace {

TEST(SeedNameTable, DeciphersToTheRegistryTextsOnceOnly) {
  // The loop below indexes the table by the registry's count, so the test stops here if the two
  // sizes differ.
  ASSERT_EQ(SeedNameTableSize(), names::kSeedNameCount);
  const char* const* names = DecipherNameTable();
  EXPECT_EQ(DecipherNameTable(), names);  // a second call changes nothing
  for (int k = 0; k < names::kSeedNameCount; ++k) {
    // An entry may have no text in the registry; the table must then hold null at the same index,
    // not an empty string.
    if (names::SeedNameText(k) == nullptr) {
      EXPECT_EQ(names[k], nullptr) << k;
      continue;
    }
    ASSERT_NE(names[k], nullptr) << k;
    EXPECT_STREQ(names[k], names::SeedNameText(k)) << k;
  }
}

TEST(SeedNameTable, EveryEntryOfTheFirstTwoPhasesIsPresentAndDistinct) {
  std::set<std::string> texts;
  // Entries 0 to 201 are first used by phase 1 and 202 to 262 by phase 2. A missing text ends the
  // test, because the next line would build a std::string from null.
  for (int k = 0; k <= 262; ++k) {
    ASSERT_NE(names::SeedNameText(k), nullptr) << k;
    EXPECT_TRUE(texts.insert(names::SeedNameText(k)).second) << names::SeedNameText(k);
  }
}

TEST(SeedNameTable, NamesTheProgramComparesAgainstAreSpelledAsItExpects) {
  EXPECT_STREQ(names::SeedNameText(names::kSeedRechteck), "rechteck");
  EXPECT_STREQ(names::SeedNameText(names::kSeedTriconnection), "Triconnection");
  EXPECT_STREQ(names::SeedNameText(names::kSeedXFacet), "x");
  EXPECT_STREQ(names::SeedNameText(names::kSeedYFacet), "y");
}

}  // namespace
