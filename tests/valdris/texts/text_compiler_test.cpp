// The compiler of the text sources: what it refuses, the code page, and a round trip into
// the tables.
#include <sstream>
#include <string>

#include "tests/valdris/texts/texts_fixture.h"
#include "tools/langc/stored_text_writer.h"
#include "tools/langc/text_source.h"
#include "valdris/texts/language_file.h"
#include "valdris/valdris.h"

namespace {

using texts_test::TextTablesTest;

// One blank after the number separates it from the text; further blanks, even at the end, belong
// to the text, while the carriage return is dropped. "c 7" and "c 8 " therefore both give an empty
// text, and the last line needs no newline.
TEST(TextSource, ReadsKindNumberAndText) {
  const auto parsed = langc::ParseTextSource(
      "# comment\n"
      "\n"
      "c 371 Text mit  zwei Leerzeichen \r\n"
      "r   12 a|b\n"
      "c 7\n"
      "c 8 \n"
      "l 0 hello");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  ASSERT_EQ(parsed.entries.size(), 5u);
  EXPECT_EQ(parsed.entries[0].kind, 'c');
  EXPECT_EQ(parsed.entries[0].number, 371);
  EXPECT_EQ(parsed.entries[0].text, "Text mit  zwei Leerzeichen ");
  EXPECT_EQ(parsed.entries[0].source_line, 3);
  // The bar is still a bar at this stage; it becomes a line break only when the resource text is
  // loaded into its table.
  EXPECT_EQ(parsed.entries[1].text, "a|b");
  EXPECT_EQ(parsed.entries[2].text, "");
  EXPECT_EQ(parsed.entries[3].text, "");
  EXPECT_EQ(parsed.entries[4].kind, 'l');
}

TEST(TextSource, RefusesFaultyLinesWithTheirLineNumber) {
  const char* faulty[] = {
      "x 1 unknown kind",
      "c1 no blank",
      "c abc no number",
      "c 658 beyond the messages",
      "r 391 beyond the resources",
      "l 26 beyond the built-in ones",
      "c 12x text",
      "c 5 tab\there",
      "c -1 negative",
  };
  for (const char* line : faulty) {
    SCOPED_TRACE(line);
    const auto parsed = langc::ParseTextSource(std::string("c 1 fine\n") + line + "\n");
    ASSERT_EQ(parsed.errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(parsed.errors[0].rfind("line 2: ", 0), 0u) << parsed.errors[0];
  }
  const auto twice = langc::ParseTextSource("c 1 a\nr 1 b\nc 1 c\n");
  ASSERT_EQ(twice.errors.size(), 1u);
  EXPECT_EQ(twice.errors[0].rfind("line 3: ", 0), 0u);
}

TEST_F(TextTablesTest, CompiledTextsComeBackInTheLanguagesCodePage) {
  const auto parsed = langc::ParseTextSource(
      "c 371 Größe ändern|Maß\n"
      "r 5 Öffnen|Schließen\n");
  const auto file = langc::WriteLanguageFile(parsed.entries, 49);
  ASSERT_TRUE(file.errors.empty());
  std::istringstream in(file.bytes);
  valdris_texts::ApplyLanguageStream(in);
  // The literals are split because a hex escape takes in every hex digit that follows: "\xDFe"
  // would be read as one escape, not as DF followed by the letter e.
  EXPECT_STREQ(DLLGetMessageText(371),
               "Gr\xF6\xDF"
               "e \xE4ndern|Ma\xDF");
  EXPECT_STREQ(DLLGetRscText(5),
               "\xD6"
               "ffnen\nSchlie\xDF"
               "en");
}

// The language number passed to the writer selects the code page. For language 7 the two letters
// become C4 and E0.
TEST_F(TextTablesTest, CyrillicTextsUseCodePage1251) {
  const auto file = langc::WriteLanguageFile(langc::ParseTextSource("c 1 Да\n").entries, 7);
  ASSERT_TRUE(file.errors.empty());
  std::istringstream in(file.bytes);
  valdris_texts::ApplyLanguageStream(in);
  EXPECT_STREQ(DLLGetMessageText(1), "\xC4\xE0");
}

TEST(TextCompiler, RefusesWhatTheFileCannotHold) {
  // The same two letters that language 7 can store have no place in the code page of language 49,
  // which gives an error for the entry.
  const auto unplaceable = langc::WriteLanguageFile(langc::ParseTextSource("c 1 Да\n").entries, 49);
  EXPECT_EQ(unplaceable.errors.size(), 1u);

  // The plain line plus its newline may take 254 bytes, no more.
  const std::string fits = "c 1 " + std::string(254 - 6, 'x') + "\n";
  // Kind and four-digit number take 5 bytes and the newline 1. With 248 characters of text the
  // line has 254 bytes and fits; with 249 it has 255 and is refused.
  const std::string too_long = "c 1 " + std::string(254 - 5, 'x') + "\n";
  EXPECT_TRUE(langc::WriteLanguageFile(langc::ParseTextSource(fits).entries, 1).errors.empty());
  EXPECT_EQ(langc::WriteLanguageFile(langc::ParseTextSource(too_long).entries, 1).errors.size(),
            1u);
}

TEST(TextCompiler, BuiltInMessagesNeedEveryNumber) {
  std::string source;
  // All 26 numbers, 0 to 25, are needed. Below, only number 0 is given, and each of the other 25
  // is reported as an error of its own.
  for (int k = 0; k < 26; ++k) source += "l " + std::to_string(k) + " text\n";
  EXPECT_TRUE(
      langc::WriteStoredMessagesSource(langc::ParseTextSource(source).entries).errors.empty());
  const auto missing =
      langc::WriteStoredMessagesSource(langc::ParseTextSource("l 0 only\n").entries);
  EXPECT_EQ(missing.errors.size(), 25u);
}

}  // namespace
