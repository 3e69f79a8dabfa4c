// Language lines: the plain line rules, and stored lines read from a stream.
#include <sstream>
#include <string>

#include "tests/valdris/texts/texts_fixture.h"
#include "tools/langc/stored_text_writer.h"
#include "valdris/texts/language_file.h"
#include "valdris/valdris.h"

namespace {

using texts_test::TextTablesTest;
using valdris_texts::ApplyLanguageStream;
using valdris_texts::ApplyPlainLanguageLine;
using valdris_texts::kMissingText;
using valdris_texts::LanguageLineResult;
using R = LanguageLineResult;

struct PlainLineCase {
  const char* line;
  R result;
  char kind;           // table read back: 'c' or 'r'
  int number;          // slot read back
  const char* expect;  // its text afterwards
};

TEST_F(TextTablesTest, PlainLinesSetTheirSlots) {
  const PlainLineCase cases[] = {
      {"c0371abc", R::kStored, 'c', 371, "abc"},
      {"c0005a|b", R::kStored, 'c', 5, "a|b"},   // a bar stays a bar in a message
      {"r0005a|b", R::kStored, 'r', 5, "a\nb"},  // and is a line break in a resource text
      {"r0006||", R::kStored, 'r', 6, "\n\n"},
      {"c0007", R::kStored, 'c', 7, ""},  // kind and number only: the empty text
      {"c+012x", R::kStored, 'c', 12, "x"},
      {"c  13x", R::kStored, 'c', 13, "x"},
      {"c0014567", R::kStored, 'c', 14, "567"},  // the number field is four characters
      {"cabcdx", R::kStored, 'c', 0, "x"},       // no digits: slot 0
      {"c96  y", R::kStored, 'c', 96, "y"},      // digits end at the first other character
      {"c0657last", R::kStored, 'c', 657, "last"},
      {"r0390last", R::kStored, 'r', 390, "last"},
      {"x0001foo", R::kIgnored, 'c', 1, ""},  // another kind letter
      {"C0001foo", R::kIgnored, 'c', 1, ""},  // kind letters are lower case
      {"", R::kIgnored, 'c', 0, ""},
      {"c12", R::kRefused, 'c', 12, ""},  // shorter than kind and number
      {"c001", R::kRefused, 'c', 1, ""},
      {"c-001x", R::kRefused, 'c', 1, ""},  // a sign may make the number negative
      {"c0658x", R::kRefused, 'c', 658, kMissingText},
      {"r0391x", R::kRefused, 'r', 391, kMissingText},
      {"r9999x", R::kRefused, 'r', 390, kMissingText},
  };
  for (const PlainLineCase& c : cases) {
    SCOPED_TRACE(c.line);
    InitTextTables();
    EXPECT_EQ(ApplyPlainLanguageLine(c.line), c.result);
    EXPECT_STREQ(c.kind == 'c' ? DLLGetMessageText(c.number) : DLLGetRscText(c.number), c.expect);
  }
}

TEST_F(TextTablesTest, NulEndsThePlainText) {
  using namespace std::string_literals;
  EXPECT_EQ(ApplyPlainLanguageLine("c0020ab\0cd"s), R::kStored);
  EXPECT_STREQ(DLLGetMessageText(20), "ab");
  EXPECT_EQ(ApplyPlainLanguageLine("c0\0"s + "020x"), R::kRefused);
}

TEST_F(TextTablesTest, ANullSlotBecomesReadableOnceSet) {
  EXPECT_STREQ(DLLGetMessageText(96), kMissingText);
  ApplyPlainLanguageLine("c0096gesetzt");
  EXPECT_STREQ(DLLGetMessageText(96), "gesetzt");
}

std::string Stored(std::initializer_list<std::string> plain_lines) {
  std::string file;
  for (const std::string& plain : plain_lines) file += langc::StoreLanguageLine(plain);
  return file;
}

TEST_F(TextTablesTest, StoredLinesAreDecipheredWithTheirNewlineCounted) {
  const std::string file =
      Stored({"c0371Wissensbasis", "r0012Eins|Zwei", "c0371Zweimal", "", "q0001x"});
  EXPECT_EQ(file.find("Wissensbasis"), std::string::npos);  // not stored as plain text
  std::istringstream in(file);
  const auto counts = ApplyLanguageStream(in);
  EXPECT_EQ(counts.stored, 3);
  EXPECT_EQ(counts.ignored, 2);
  EXPECT_STREQ(DLLGetMessageText(371), "Zweimal");  // the later line wins
  EXPECT_STREQ(DLLGetRscText(12), "Eins\nZwei");
}

TEST_F(TextTablesTest, CrLfLinesAndAMissingLastNewlineReadAsWritten) {
  std::string file = Stored({"c0001eins", "c0002zwei"});
  std::string crlf;
  for (char c : file) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  crlf.pop_back();  // the last line without its newline
  crlf.pop_back();
  std::istringstream in(crlf);
  EXPECT_EQ(ApplyLanguageStream(in).stored, 2);
  EXPECT_STREQ(DLLGetMessageText(1), "eins");
  EXPECT_STREQ(DLLGetMessageText(2), "zwei");
}

// A line longer than the format provides for is one line: its tail must not be taken for
// further lines (which would set slots from whatever bytes it holds).
TEST_F(TextTablesTest, AnOverlongLineIsReadAsOneLine) {
  const std::string tail(300, 'c');
  const std::string text = "lang" + tail + "c0099x";
  std::istringstream in(Stored({"c0010" + text, "c0011next"}));
  const auto counts = ApplyLanguageStream(in);
  EXPECT_EQ(counts.stored, 2);
  EXPECT_EQ(counts.refused + counts.ignored, 0);
  EXPECT_EQ(std::string(DLLGetMessageText(10)), text);
  EXPECT_STREQ(DLLGetMessageText(99), "");
  EXPECT_STREQ(DLLGetMessageText(11), "next");
}

TEST_F(TextTablesTest, LoadsApplyOnTopOfEachOther) {
  std::istringstream first(Stored({"c0001eins", "c0002zwei"}));
  std::istringstream second(Stored({"c0002two"}));
  ApplyLanguageStream(first);
  ApplyLanguageStream(second);
  EXPECT_STREQ(DLLGetMessageText(1), "eins");
  EXPECT_STREQ(DLLGetMessageText(2), "two");
}

TEST_F(TextTablesTest, DamagedFilesSetNothingOutsideTheTables) {
  using namespace std::string_literals;
  const std::string good = Stored({"c0001eins"});
  const std::string damaged[] = {
      ""s,
      "\n\n\n"s,
      "\0\0\0\n"s,
      std::string(5000, '\xFF'),
      good.substr(0, 4),                        // cut inside the line
      good + good.substr(0, 6),                 // cut inside the second line
      "\x88\x41\n\xFF\xFE\xFD\xFC\xFB\xFA\n"s,  // enciphered-looking garbage
      std::string(2000, '\n') + good,
  };
  for (const std::string& bytes : damaged) {
    InitTextTables();
    std::istringstream in(bytes);
    const auto counts = ApplyLanguageStream(in);
    EXPECT_GE(counts.stored + counts.ignored + counts.refused, 0);
    EXPECT_STREQ(DLLGetMessageText(96), kMissingText);  // nothing set by accident in a null slot
  }
}

}  // namespace
