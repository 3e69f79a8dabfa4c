/*
 * Checks how the text a catalogue returns is split into parts. Tabs, semicolons and line feeds
 * separate the tokens; a part is its token, a count and that many entries of three tokens: key
 * word, label and value. Some key words set the quantity or type, others become attributes under
 * their label, and the unit read so far decides how later quantities and prices are treated.
 */
#include "app/command_switch/catalogue_reply.h"

#include <gtest/gtest.h>

namespace {

CatalogueReplyWords Words() {
  CatalogueReplyWords words;
  // The unit PCS in the first test counts as pieces without being set here; this adds the
  // catalogue language's own word.
  words.pieces_word = "Stk.";
  return words;
}

TEST(CatalogueReplyTest, QuantityPriceTypeAndUnit) {
  const std::string reply =
      "valve5\t6\tMenge\tQuantity\t3\tTOTALPRICE\tPrice\t99.50\tTyp\tType\tVX-20\t"
      "ME\tUnit\tPCS\tMenge\tQuantity\t4\tColour\tColour\tblue\n";
  const std::vector<CataloguePart> parts = ReadCatalogueReply(reply, Words(), 5);
  ASSERT_EQ(parts.size(), 1u);
  const CataloguePart& p = parts[0];
  EXPECT_EQ(p.token, "valve5");
  EXPECT_EQ(p.symbol_file, "valve5.ct");
  EXPECT_TRUE(p.own_symbol);
  EXPECT_EQ(p.quantity, 4) << "a pieces unit keeps the later quantity a quantity";
  EXPECT_EQ(p.type_designation, "VX-20");
  // The price 99.50 leaves no attribute, and the type is kept both as designation and as
  // attribute.
  EXPECT_EQ(p.attributes, (std::vector<CatalogueAttribute>{
                              {"Type", "VX-20"}, {"Unit", "PCS"}, {"Colour", "blue"}}));
}

TEST(CatalogueReplyTest, AnotherUnitMakesLaterQuantityAndPriceAttributes) {
  const std::string reply =
      "hose\t4\tMenge\tQ\t2\tME\tUnit\tkg\tMenge\tQ\t7\tTOTALPRICE\tP\t12;"
      "NOSYMBOL;2;Menge;Q;9;ME;Unit;Stk.";
  const std::vector<CataloguePart> parts = ReadCatalogueReply(reply, Words(), 5);
  ASSERT_EQ(parts.size(), 2u);
  // The quantity 2 came before the unit kg and stays; the 7 after it becomes an attribute.
  EXPECT_EQ(parts[0].quantity, 2);
  EXPECT_EQ(parts[0].attributes, (std::vector<CatalogueAttribute>{
                                     {"Unit", "kg"}, {"Q", "7"}, {"P", "12"}}));
  // A part without a symbol of its own takes the substitute and at most the maximum count;
  // the catalogue language's word for pieces counts as pieces.
  EXPECT_FALSE(parts[1].own_symbol);
  EXPECT_EQ(parts[1].symbol_file, "catpart.ct");
  // The reply asks for 9, which is cut to the limit of 5 passed to the reader.
  EXPECT_EQ(parts[1].quantity, 5);
  EXPECT_EQ(parts[1].attributes, (std::vector<CatalogueAttribute>{{"Unit", "Stk."}}));
}

TEST(CatalogueReplyTest, LongTokensStayWholeAndCountsStopAtTheLastToken) {
  const std::string long_token(4000, 'x');
  const std::string reply = long_token + "\t1\tTyp\t" + long_token + "\t" + long_token;
  const std::vector<CataloguePart> parts = ReadCatalogueReply(reply, Words(), 5);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].token.size(), 4000u);
  EXPECT_EQ(parts[0].type_designation.size(), 4000u);

  // A reply with the expected number of parts and of attributes summed over them.
  struct Case {
    const char* reply;
    size_t parts;
    size_t attributes;
  } cases[] = {
      {"", 0, 0},
      {"\t\t;\n", 0, 0},
      {"p", 1, 0},                          // no count
      {"p\t2147483647\tA\tb\tc", 1, 1},     // promises more than there is
      {"p\t99999999999999\tA\tb", 1, 0},    // clamped count, two tokens short
      {"p\t-4\tq\t0", 2, 0},                // a negative count reads no entry
      {"p\tx\tq\t1\tA\tb\tc", 2, 1},        // a count that is no number is 0
  };
  for (const Case& c : cases) {
    const std::vector<CataloguePart> got = ReadCatalogueReply(c.reply, Words(), 5);
    ASSERT_EQ(got.size(), c.parts) << c.reply;
    size_t attributes = 0;
    for (const CataloguePart& p : got) attributes += p.attributes.size();
    EXPECT_EQ(attributes, c.attributes) << c.reply;
  }
}

TEST(CatalogueReplyTest, QuantitiesAreClampedNumbers) {
  EXPECT_EQ(ParseCatalogueCount("12abc"), 12);
  EXPECT_EQ(ParseCatalogueCount("-3"), -3);
  EXPECT_EQ(ParseCatalogueCount("99999999999999999999"), 2147483647);
  // The lower limit mirrors the upper one, one above the smallest 32-bit int.
  EXPECT_EQ(ParseCatalogueCount("-99999999999999999999"), -2147483647);
  EXPECT_EQ(ParseCatalogueCount("kg"), 0);
  const std::string reply = "p\t1\tMenge\tQ\t0;q\t1\tMenge\tQ\t-2";
  const std::vector<CataloguePart> parts = ReadCatalogueReply(reply, Words(), 5);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].quantity, 0);
  // Zero and negative quantities reach the caller as they are, so it must cope with both.
  EXPECT_EQ(parts[1].quantity, -2);
}

}  // namespace
