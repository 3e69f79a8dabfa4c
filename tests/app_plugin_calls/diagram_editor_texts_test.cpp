#include "dialogs/diagram_editor_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "sheets/numbered_texts.h"
#include "tools/langc/text_source.h"

namespace {

// The shipped texts of one language, served as the language library serves them.
struct LanguageTexts {
  static std::map<int, std::string>& Of(char kind) {
    static std::map<char, std::map<int, std::string>> texts;
    return texts[kind];
  }
  static const char* Lookup(char kind, int number) {
    auto& texts = Of(kind);
    auto it = texts.find(number);
    return it == texts.end() ? "" : it->second.c_str();
  }
  static const char* Message(int number) { return Lookup('c', number); }
  static const char* Resource(int number) { return Lookup('r', number); }
  static void Load(int language) {
    char name[32];
    std::snprintf(name, sizeof name, "/lang%03d.txt", language);
    std::ifstream in(std::string(KESTRANE_LANG_DIR) + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    Of('c').clear();
    Of('r').clear();
    for (const auto& entry : langc::ParseTextSource(bytes.str()).entries)
      Of(entry.kind)[entry.number] = entry.text;
  }
};

class EditorTextsTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ResetNumberedTexts();
    LanguageTexts::Load(GetParam());
    SetLanguageTextSource({&LanguageTexts::Message, &LanguageTexts::Resource});
  }
  void TearDown() override { ResetNumberedTexts(); }
  static std::string Line(int number, const char* text) {
    return std::to_string(number) + "\t" + text + "\t";
  }
};

TEST_P(EditorTextsTest, SixtyNineLinesInTheEditorsOrderThenNulls) {
  DiagramEditorTexts texts;
  char** slots = texts.data();
  for (std::size_t i = 0; i < DiagramEditorTexts::kLines; ++i) ASSERT_NE(slots[i], nullptr) << i;
  for (std::size_t i = DiagramEditorTexts::kLines; i < DiagramEditorTexts::kSlots; ++i)
    ASSERT_EQ(slots[i], nullptr) << i;
  EXPECT_EQ(slots[2], Line(10363, GetNumberedMessageText(363)));
  EXPECT_EQ(slots[7], Line(0, GetResourceText(0)));
  EXPECT_EQ(slots[16], Line(338, GetResourceText(338)));
  EXPECT_EQ(slots[62], Line(384, GetResourceText(384)));
  EXPECT_EQ(slots[63], Line(385, GetResourceText(385)));
  EXPECT_EQ(slots[68], Line(390, GetResourceText(390)));
  EXPECT_NE(std::string(GetNumberedMessageText(363)), "") << "a shipped text";
}

TEST_P(EditorTextsTest, WithTheNumberDisplayTheLeadingNumberStays) {
  SetTextNumberSwitch(true);
  DiagramEditorTexts texts;
  EXPECT_EQ(texts.data()[2], Line(10363, GetNumberedMessageText(363)));
  EXPECT_EQ(std::string(texts.data()[2]).rfind("10363\tC363:", 0), 0u) << texts.data()[2];
  EXPECT_EQ(std::string(texts.data()[7]).rfind("0\tR0:", 0), 0u) << texts.data()[7];
}

// No control of the editor is left blank: every number it asks for has a shipped text.
TEST_P(EditorTextsTest, EveryLineCarriesAShippedText) {
  DiagramEditorTexts texts;
  for (char** line = texts.data(); *line != nullptr; ++line) {
    const std::string whole = *line;
    const auto tab = whole.find('\t');
    ASSERT_NE(tab, std::string::npos) << whole;
    EXPECT_GT(whole.size(), tab + 2) << "no text for " << whole.substr(0, tab);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorTextsTest, ::testing::Values(1, 49));

TEST(EditorTexts, ALongTextComesWhole) {
  ResetNumberedTexts();
  static const std::string long_text(3000, 'w');
  SetLanguageTextSource(
      {[](int) { return ""; }, [](int n) { return n == 338 ? long_text.c_str() : "short"; }});
  DiagramEditorTexts texts;
  EXPECT_EQ(texts.data()[16], "338\t" + long_text + "\t");
  ResetNumberedTexts();
}

// The editor's side of the hand-over: its numbers and the ids it registers them under.
TEST(EditorTexts, TheEditorFindsALineForEveryNumberItAsksFor) {
  ResetNumberedTexts();
  SetLanguageTextSource({[](int n) { return n == 363 ? "Help" : "m"; },
                         [](int n) {
                           return n == 0 ? "R zero" : n == 51 ? "R 51" : n == 53 ? "R 53" : "r";
                         }});
  const std::map<int, std::vector<int>> ids_by_number = {
      {0, {5063, 5075, 5076}},
      {1, {5065}},
      {2, {5068}},
      {51, {-1}},
      {53, {-3}},
      {54, {137}},
      {88, {5067}},
      {170, {5042}},
      {203, {1}},
      {204, {2}},
      {338, {-2}},
      {339, {-7}},
      {340, {5040}},
      {341, {5000}},
      {342, {138}},
      {343, {5079}},
      {344, {5073, 5074}},
      {345, {5080}},
      {346, {1028}},
      {347, {1029}},
      {348, {5081}},
      {349, {5085}},
      {350, {5082}},
      {351, {5083}},
      {352, {5084}},
      {353, {143}},
      {354, {5072}},
      {355, {5077}},
      {356, {5078}},
      {357, {144}},
      {358, {1024}},
      {359, {1027}},
      {360, {135}},
      {361, {5071}},
      {362, {136}},
      {366, {5012}},
      {367, {5069}},
      {368, {5070}},
      {369, {1017}},
      {370, {5004}},
      {371, {5009}},
      {372, {5011}},
      {373, {5014}},
      {374, {5005}},
      {375, {5017}},
      {376, {5024}},
      {377, {5026}},
      {378, {5020}},
      {379, {5022}},
      {380, {5028}},
      {381, {5030}},
      {382, {5032}},
      {383, {5086}},
      {384, {1030}},
      {385, {1031}},
      {386, {-11}},
      {387, {-9}},
      {388, {-10}},
      {389, {-12}},
      {390, {5087}},
      {401, {5034}},
      {420, {5036}},
      {421, {5038}},
      {442, {-4}},
      {444, {-5}},
      {10363, {9}},
  };
  DiagramEditorTexts texts;
  std::map<int, std::string> text_by_id;
  for (char** line = texts.data(); *line != nullptr; ++line) {
    const std::string whole = *line;
    const auto tab = whole.find('\t');
    ASSERT_NE(tab, std::string::npos);
    const int number = std::atoi(whole.substr(0, tab).c_str());
    const auto it = ids_by_number.find(number);
    if (it == ids_by_number.end()) continue;
    for (int id : it->second)
      text_by_id[id] = whole.substr(tab + 1, whole.find('\t', tab + 1) - tab - 1);
  }
  for (const auto& [number, ids] : ids_by_number)
    for (int id : ids) EXPECT_TRUE(text_by_id.count(id)) << "number " << number << " id " << id;
  EXPECT_EQ(text_by_id[5063], "R zero");
  EXPECT_EQ(text_by_id[-1], "R 51");
  EXPECT_EQ(text_by_id[-3], "R 53");
  EXPECT_EQ(text_by_id[9], "Help");
  ResetNumberedTexts();
}

}  // namespace
