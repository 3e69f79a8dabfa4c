#include "app/services/exchange_data.h"

#include <gtest/gtest.h>

#include "saltique/saltique.h"

namespace {

// The stores answer 0 after a clear; that must not read as the start-up failure.
TEST(ExchangeDataTest, ClearsTheStoresAndAnswersOne) {
  ASSERT_GE(DataWriteStr("left from an earlier run"), 0);
  EXPECT_EQ(ClearExchangeData(), 1);
  char text[SALTIQUE_MESSAGE_BYTES];
  EXPECT_EQ(DataReadStr(text), -1);
  EXPECT_EQ(ClearExchangeData(), 1);
}

}  // namespace
