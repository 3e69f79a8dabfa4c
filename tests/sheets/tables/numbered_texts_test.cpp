/*
 * Feeds the numbered-text functions from a small map instead of the language library and checks
 * what comes back: the text itself, a copy with the first product name replaced, or a copy with
 * its number in front. Several checks compare pointers instead of characters, because they are
 * about which buffer is returned, the library's or a cached one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/message_texts.h"
#include "sheets/numbered_texts.h"

namespace {

// The language library's texts as a test double: fixed strings, one pointer per number.
std::map<int, std::string>& LibraryTexts() {
  static std::map<int, std::string> texts;
  return texts;
}
// Hands out the map's own c_str(), so a number gives the same pointer until SetUp assigns the map
// anew.
const char* LibraryText(int number) {
  auto it = LibraryTexts().find(number);
  static const char kMissing[] = "messagefile corrupted";
  return it == LibraryTexts().end() ? kMissing : it->second.c_str();
}

class NumberedTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetNumberedTexts();
    LibraryTexts() = {
        {30, "Plain text"}, {25, "Save Kestrane circuit?"}, {26, "Kestrane and Kestrane"},
        {5, "Open"},        {1200, "About Kestrane"},       {-3, "negative Kestrane"}};
    SetLanguageTextSource({&LibraryText, &LibraryText});
  }
  void TearDown() override {
    ResetNumberedTexts();
    SetMessageTextProvider(nullptr);
  }
};

TEST_F(NumberedTextsTest, SwitchOffPassesPlainTextsAndEditsTheProductName) {
  EXPECT_EQ(GetNumberedMessageText(30), LibraryText(30)) << "the library's own pointer";
  const char* edited = GetNumberedMessageText(25);
  EXPECT_STREQ(edited, "Save Kestrolm circuit?");
  EXPECT_EQ(GetNumberedMessageText(25), edited) << "cached: the same pointer";
  EXPECT_STREQ(GetNumberedMessageText(26), "Kestrolm and Kestrane") << "only the first";
}

TEST_F(NumberedTextsTest, NumbersWithoutASlotAreNeverEditedOrCached) {
  // Both texts contain the name that is replaced elsewhere, so equal pointers show that no edit
  // took place.
  EXPECT_EQ(GetNumberedMessageText(1200), LibraryText(1200));
  EXPECT_EQ(GetNumberedMessageText(-3), LibraryText(-3));
}

TEST_F(NumberedTextsTest, SwitchOnShowsTheNumber) {
  SetTextNumberSwitch(true);
  EXPECT_STREQ(GetNumberedMessageText(25), "C25:Save Kestrane circuit?");
  // The map holds 5 but not 3005, so the source must be asked for 5; 3005 would give the
  // "corrupted" text.
  const char* r = GetResourceText(3005);
  EXPECT_STREQ(r, "R5:Open");
  EXPECT_EQ(GetResourceText(5), r) << "3,005 and 5 share one slot";
  // Numbers with no slot are kept apart, never written outside the cache.
  const char* big = GetNumberedMessageText(1200);
  EXPECT_STREQ(big, "C1200:About Kestrane");
  EXPECT_EQ(GetNumberedMessageText(1200), big);
  EXPECT_STREQ(GetNumberedMessageText(-3), "C-3:negative Kestrane");
}

TEST_F(NumberedTextsTest, TheShellHookReachesTheseTexts) {
  EXPECT_STREQ(GetMessageText(25), "Save Kestrolm circuit?");
}

}  // namespace
