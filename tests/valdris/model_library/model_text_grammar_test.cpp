// The built text read back by the independent grammar reader.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "model_text_grammar.h"
#include "valdris/model_library/model_library.h"
#include "valdris/valdris.h"

namespace {

TEST(ModelTextGrammar, WholeTextParsesWithBasesBeforeHeirs) {
  BuildModelLibraryText();
  std::vector<ParsedBlock> blocks;
  std::string error;
  ASSERT_TRUE(ParseModelText(DLLGetModStr(), blocks, error)) << error;

  std::map<std::string, int> kinds;
  std::set<std::string> seen;
  int connects = 0;
  for (const ParsedBlock& b : blocks) {
    ++kinds[b.kind];
    if (!b.base.empty()) {
      // A name is added to seen only after this check, so a block extending itself or a later one
      // fails.
      EXPECT_TRUE(seen.count(b.base)) << b.name << " before " << b.base;
    }
    if (b.kind != "connector") {
      // Connectors hold declarations alone, so they are exempt from needing a section.
      EXPECT_TRUE(b.has_equation || b.has_algorithm) << b.name;
    }
    seen.insert(b.name);
    connects += b.connects;
  }
  EXPECT_EQ(kinds["class"], 12);
  EXPECT_EQ(kinds["connector"], 4);
  EXPECT_EQ(kinds["model"], 60);
  // The same figure as the plain count of "connect(" in the text, reached here through the
  // grammar.
  EXPECT_EQ(connects, 124);
}

// Each text breaks a single rule. In the second, the "end" of "end A" is taken as the end of the
// when-clause, and A then stands where "when" is expected. In the third, ":=" is one token and
// does not match "=".
TEST(ModelTextGrammar, RejectsBrokenText) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"model A \n equation \n x = 1; \nend B; \n", "end names another block"},
      {"model A \nequation \n when x then \n  y = 1; \nend A; \n", "when without end when"},
      {"model A \nequation \n x := 1; \nend A; \n", "assignment in an equation section"},
      {"model A \nalgorithm \n x = 1; \nend A; \n", "equation in an algorithm section"},
      {"model A \nequation \n connect(a.b c); \nend A; \n", "connect without comma"},
      {"type T = Real(unit=V); \n", "unit not a string"},
      {"model A \n Real x \nend A; \n", "declaration without semicolon"},
  };
  for (const Case& c : cases) {
    std::vector<ParsedBlock> blocks;
    std::string error;
    EXPECT_FALSE(ParseModelText(c.text, blocks, error)) << c.why;
  }
}

}  // namespace
