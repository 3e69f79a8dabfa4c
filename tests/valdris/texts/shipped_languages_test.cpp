// The language files the build lays out in the start folder: they load, and German and
// English give a text for the same numbers.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "tests/valdris/texts/texts_fixture.h"
#include "tools/langc/text_source.h"
#include "valdris/texts/language_file.h"
#include "valdris/valdris.h"

namespace {

using texts_test::TextTablesTest;
using valdris_texts::kMissingText;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, which
// the callers notice by their checks for more than 100 texts.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Keeps only kind and number and drops the wording, so that two languages can be compared. The
// check is an EXPECT because ASSERT macros need a function returning void.
std::set<std::pair<char, int>> NumbersIn(const std::string& source_path) {
  const auto parsed = langc::ParseTextSource(ReadAll(source_path));
  EXPECT_TRUE(parsed.errors.empty()) << source_path;
  std::set<std::pair<char, int>> numbers;
  for (const auto& entry : parsed.entries) numbers.insert({entry.kind, entry.number});
  return numbers;
}

TEST(ShippedLanguages, GermanAndEnglishNameTheSameTexts) {
  const auto german = NumbersIn(LANG_SOURCE_DIR "/lang049.txt");
  const auto english = NumbersIn(LANG_SOURCE_DIR "/lang001.txt");
  // Without a lower bound, two empty sets would pass both loops below. The loops run in both
  // directions because each finds only the numbers the other language lacks.
  EXPECT_GT(german.size(), 100u);
  for (const auto& number : german)
    EXPECT_TRUE(english.count(number)) << number.first << number.second;
  for (const auto& number : english)
    EXPECT_TRUE(german.count(number)) << number.first << number.second;
}

struct ShippedText {
  int language;
  char kind;
  int number;
  const char* text;
};

// Feeds the built files straight to ApplyLanguageStream, so the folder search of DLLInitLang plays
// no part here.
TEST_F(TextTablesTest, ShippedFilesGiveTheirTexts) {
  const ShippedText cases[] = {
      {49, 'c', 96, kMissingText},  // a null slot no file fills
      {1, 'c', 96, kMissingText},  {1, 'c', 657, kMissingText},
      {49, 'c', 16, nullptr},  // nullptr: any text but the empty one
      {49, 'c', 371, nullptr},     {1, 'c', 155, nullptr},
      {1, 'c', 7, nullptr},
  };
  for (const ShippedText& c : cases) {
    // The first case is traced as "49c96": language, kind, number.
    SCOPED_TRACE(std::to_string(c.language) + c.kind + std::to_string(c.number));
    // Loads apply on top of each other, so without fresh tables an English case could pass on a
    // text left by the German file.
    InitTextTables();
    const std::string path =
        std::string(LANG_BIN_DIR "/") + valdris_texts::LanguageFileName(c.language);
    std::istringstream in(ReadAll(path));
    const auto counts = valdris_texts::ApplyLanguageStream(in);
    EXPECT_GT(counts.stored, 100);
    EXPECT_EQ(counts.refused, 0);
    const char* text = c.kind == 'c' ? DLLGetMessageText(c.number) : DLLGetRscText(c.number);
    if (c.text != nullptr) {
      EXPECT_STREQ(text, c.text);
    } else {
      // A slot no line has set reads as either the empty text or kMissingText, so both must be
      // ruled out to show that the file filled it.
      EXPECT_STRNE(text, "");
      EXPECT_STRNE(text, kMissingText);
    }
  }
}

}  // namespace
