// The string table generated from the names registry: complete, distinct, and opening with the
// predefined symbols' texts.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "names/predefined_symbols.h"
#include "names/string_table.h"

TEST(StringTable, OpensWithThePredefinedSymbolTexts) {
  for (int i = 0; i < names::kPredefinedSymbolCount; ++i)
    EXPECT_STREQ(names::StringTableText(i), names::PredefinedSymbolTexts()[i]) << i;
}

TEST(StringTable, EveryEntryHasADistinctText) {
  std::set<std::string> texts;
  for (int i = 0; i < names::kStringTableSize; ++i) {
    const char* text = names::StringTableText(i);
    // Stops here on null, since strlen and the set's string would both read through it.
    ASSERT_NE(text, nullptr) << i;
    EXPECT_GT(std::strlen(text), 0u) << i;
    // insert reports false in second for a text already present; std::string keys compare
    // contents, not addresses.
    EXPECT_TRUE(texts.insert(text).second) << "entry " << i << " repeats '" << text << "'";
  }
}

TEST(StringTable, OutsideTheTableIsNull) {
  // Pins the size, so valid indexes run from 0 to 1732 and 1733 is the first one outside.
  EXPECT_EQ(names::kStringTableSize, 1733);
  for (int i : {-1, names::kStringTableSize, 1799, 1800})
    EXPECT_EQ(names::StringTableText(i), nullptr) << i;
}
