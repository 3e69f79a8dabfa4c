// The tables as they are at load, and the three lookups.
#include <cstring>
#include <string>

#include "tests/valdris/texts/texts_fixture.h"
#include "valdris/valdris.h"

namespace {

using texts_test::TextTablesTest;
using valdris_texts::kMissingText;

struct SlotCase {
  int number;
  bool empty_text;  // true: the shared empty text; false: no text at all
};

// Many of the numbers lie on both sides of a change between empty and missing slots: 95 is empty,
// 96 missing, 97 empty again. A table shifted by one entry would show up here.
TEST_F(TextTablesTest, MessageSlotsAtLoadAreEmptyOrMissing) {
  const SlotCase cases[] = {{0, true},    {95, true},   {96, false},  {97, true},   {130, true},
                            {131, false}, {134, false}, {135, true},  {158, false}, {160, false},
                            {161, true},  {216, false}, {219, false}, {220, true},  {227, false},
                            {237, false}, {244, false}, {249, false}, {250, true},  {257, false},
                            {267, false}, {285, false}, {289, false}, {290, true},  {355, false},
                            {356, true},  {392, true},  {393, false}, {394, false}, {395, true},
                            {524, true},  {525, false}, {532, false}, {533, true},  {625, true},
                            {626, false}, {657, false}};
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.number);
    // A slot without a text reads as kMissingText, not as a null pointer, so a caller can use the
    // result without checking it.
    EXPECT_STREQ(DLLGetMessageText(c.number), c.empty_text ? "" : kMissingText);
  }
}

TEST_F(TextTablesTest, ResourceSlotsAtLoadAreEmptyOrMissing) {
  // 390 is the last resource slot.
  const SlotCase cases[] = {{0, true},   {297, true},  {298, false}, {299, false}, {300, true},
                            {337, true}, {338, false}, {369, false}, {390, false}};
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_STREQ(DLLGetRscText(c.number), c.empty_text ? "" : kMissingText);
  }
}

TEST_F(TextTablesTest, EmptySlotsShareOneText) {
  // EXPECT_EQ on two char pointers compares addresses, not characters. The same empty text serves
  // slots far apart and, in the next line, both tables.
  EXPECT_EQ(DLLGetMessageText(0), DLLGetMessageText(625));
  EXPECT_EQ(DLLGetMessageText(0), DLLGetRscText(337));
}

// The lookups are handed numbers from outside the library; a number beyond a table must not
// read past it.
TEST_F(TextTablesTest, NumbersOutsideTheTablesReadAsMissing) {
  // Messages run from 0 to 657 and resource texts from 0 to 390, so 658 and 391 are the first
  // numbers past each end.
  for (int number : {-1, -1000, 658, 100000}) EXPECT_STREQ(DLLGetMessageText(number), kMissingText);
  for (int number : {-1, 391, 3000}) EXPECT_STREQ(DLLGetRscText(number), kMissingText);
}

TEST_F(TextTablesTest, BuiltInMessagesAreDeciphered) {
  char text[256];
  const int length = DLLGetLispMsgTxt(0, text);
  EXPECT_STREQ(text, "The model library has been loaded.");
  // The returned length leaves out the closing NUL.
  EXPECT_EQ(length, static_cast<int>(std::strlen(text)));

  for (int number = 0; number < valdris_texts::kStoredLispMessageCount; ++number) {
    SCOPED_TRACE(number);
    // Clears the previous message, so that a call which wrote too little could not pass on what
    // was left in the buffer.
    std::memset(text, 0, sizeof text);
    ASSERT_GT(DLLGetLispMsgTxt(number, text), 0);
    // Accepts printable ASCII only, from the blank to the tilde. Where char is signed, bytes from
    // 0x80 up are negative and fail the first half of the test; where it is unsigned, they fail
    // the second.
    for (const char* p = text; *p != '\0'; ++p) EXPECT_TRUE(*p >= 0x20 && *p < 0x7F) << text;
  }
}

TEST_F(TextTablesTest, LispMessagesOutsideTheStoredOnesCopyNothing) {
  for (int number : {-1, 26, 31, 32}) {
    SCOPED_TRACE(number);
    // The filled buffer shows that a refused number writes nothing at all, not even a closing NUL.
    char text[8] = "keep";
    EXPECT_EQ(DLLGetLispMsgTxt(number, text), -1);
    EXPECT_STREQ(text, "keep");
  }
  // Number 0 is valid, so here the null buffer alone causes the -1.
  EXPECT_EQ(DLLGetLispMsgTxt(0, nullptr), -1);
}

TEST_F(TextTablesTest, FillingTheTablesAgainKeepsTheBuiltInMessagesReadable) {
  // SetUp has already filled the tables, so this is a repeated fill. If filling deciphered the
  // stored messages in place, running it again would garble them.
  InitTextTables();
  char text[256];
  DLLGetLispMsgTxt(0, text);
  EXPECT_STREQ(text, "The model library has been loaded.");
}

// The lookups hand out pointers into the tables, and a caller may keep one across a language
// change. Storing a new text must therefore leave the old one allocated and unchanged.
TEST_F(TextTablesTest, AReplacedTextStaysValidForWhoeverHoldsIt) {
  using valdris_texts::StoreText;
  using valdris_texts::TextTable;
  ASSERT_TRUE(StoreText(TextTable::kMessage, 371, "erste"));
  const char* first = DLLGetMessageText(371);
  ASSERT_TRUE(StoreText(TextTable::kMessage, 371, "zweite"));
  EXPECT_STREQ(first, "erste");
  EXPECT_STREQ(DLLGetMessageText(371), "zweite");
  // Numbers outside a table are refused with false: 391 is one past the last resource text.
  EXPECT_FALSE(StoreText(TextTable::kResource, 391, "x"));
  EXPECT_FALSE(StoreText(TextTable::kMessage, -1, "x"));
}

}  // namespace
