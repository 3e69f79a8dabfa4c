// The quantity unit of pieces by language: the table's bytes, and "PCS" for any other.
#include <gtest/gtest.h>

#include <string>

#include "kb/quantity_units.h"

namespace {

TEST(QuantityUnits, TheTableAsBytes) {
  struct Case {
    int language;
    std::string bytes;
  };
  const Case cases[] = {
      {7, "\xD8\xD2"}, {31, "STK"},          {36, "db"},
      {39, "PZ"},      {40, "BUC"},          {48, "SZT"},
      {49, "STK"},     {55, "\x50\xC7\x53"}, {359, "\xC1\xF0\x2E"},
      {370, "VNT"},    {385, "kom."},        {386, "KOS"},
      {420, "KS"},     {421, "ks"},          {1, "PCS"},
      {999, "PCS"},    {0, "PCS"},           {-7, "PCS"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetQuantityUnitText(c.language), c.bytes) << c.language;
  EXPECT_EQ(GetQuantityUnitText(31), GetQuantityUnitText(49));  // static texts
}

}  // namespace
