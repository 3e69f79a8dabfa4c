// Assembling into a fixed buffer: families appended in order, never past the buffer, and the
// length limit that ends the process rather than hand out a text cut short.
#include <gtest/gtest.h>

#include <string>

#include "valdris/model_library/model_text_builder.h"

namespace {

TEST(ModelTextBuilder, AppendsFamiliesInOrderAndCutsAtTheBuffer) {
  const ModelTextFamily families[] = {{"a", "ab \n", 4, 1}, {"b", "cd \n", 4, 1}};
  struct Case {
    std::size_t capacity;
    const char* expected;
  };
  const Case cases[] = {{64, "ab \ncd \n"}, {9, "ab \ncd \n"}, {8, "ab \ncd "},
                        {5, "ab \n"},       {3, "ab"},         {1, ""}};
  for (const Case& c : cases) {
    std::string buffer(c.capacity + 4, '#');
    const std::size_t length = AssembleModelText(buffer.data(), c.capacity, families, 2);
    EXPECT_EQ(std::string(buffer.c_str()), c.expected) << c.capacity;
    EXPECT_EQ(length, std::string(c.expected).size());
    EXPECT_EQ(buffer.substr(c.capacity), "####") << "wrote past capacity " << c.capacity;
  }
}

TEST(ModelTextBuilder, LengthJustBelowTheLimitPasses) {
  EnforceModelTextLimit(kModelTextLengthLimit - 1);
  SUCCEED();
}

TEST(ModelTextBuilderDeathTest, LengthAtTheLimitEndsTheProcess) {
  EXPECT_EXIT(EnforceModelTextLimit(kModelTextLengthLimit), ::testing::ExitedWithCode(255), "");
}

}  // namespace
