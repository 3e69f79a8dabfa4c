/*
 * Exercises an INI reader and writer on two levels: a document held in memory that is parsed,
 * edited and serialized, and free functions that do the same to a file on disk. Tables of small
 * texts drive most document tests, and their rows are parsed afresh, so no row depends on another.
 * The file tests share a fixture that gives each test its own folder, and compare the bytes left
 * on disk. Two rules recur: an edit keeps the lines it does not touch, CRLF ends aside, and a
 * refused edit changes nothing.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/platform/temp_dir.h"

namespace {

using platform::IniDocument;
using platform_test::ReadBytes;
using platform_test::TempDir;
using platform_test::WriteBytes;
using namespace std::string_literals;

struct GetCase {
  const char* what;
  // A std::string, so that a row can carry NUL bytes through the s suffix; a plain literal would
  // end at the first one.
  std::string text;
  const char* section;
  const char* key;
  // nullopt means the key is absent, which is a different answer from "", a key present with an
  // empty value.
  std::optional<std::string> expected;
};

// The two "[Broken" rows go together: a header without ']' closes the section before it and opens
// none, so the B=2 below it can be reached through neither Main nor Broken.
TEST(IniDocumentTest, GetReadsAsPrivateProfileDoes) {
  const GetCase cases[] = {
      {"plain", "[Main]\nWidth=640\n", "Main", "Width", "640"},
      {"section and key ignore case", "[MaIn]\nwIdTh=1\n", "mAiN", "WIDTH", "1"},
      {"blanks around key and value trimmed", "[Main]\n  Width \t=  6 40 \t\n", "Main", "Width",
       "6 40"},
      {"blanks around the arguments trimmed", "[Main]\nWidth=1\n", " Main ", " Width ", "1"},
      {"value taken literally", "[Main]\nText=\"a;b\" ; not a comment\n", "Main", "Text",
       "\"a;b\" ; not a comment"},
      {"only the first '=' splits", "[Main]\nExpr=a=b\n", "Main", "Expr", "a=b"},
      {"empty value is a value", "[Main]\nEmpty=\n", "Main", "Empty", ""},
      {"CRLF line ends", "[Main]\r\nWidth=640\r\nHeight=480\r\n", "Main", "Height", "480"},
      {"no final line end", "[Main]\nWidth=640", "Main", "Width", "640"},
      {"spaced section header", "[  Main  ] trailing words\nWidth=1\n", "Main", "Width", "1"},
      {"UTF-8 mark before the first header", "\xEF\xBB\xBF[Main]\nWidth=1\n", "Main", "Width", "1"},
      {"code-page bytes and NUL kept", "[Main]\nName=\xE9t\xE9\0x\n"s, "Main", "Name",
       "\xE9t\xE9\0x"s},
      {"first of duplicate keys wins", "[Main]\nA=1\nA=2\n", "Main", "A", "1"},
      {"a repeated section is searched too", "[Main]\nA=1\n[Other]\nB=2\n[main]\nB=3\n", "Main",
       "B", "3"},
      {"missing key", "[Main]\nA=1\n", "Main", "B", std::nullopt},
      {"missing section", "[Main]\nA=1\n", "Other", "A", std::nullopt},
      {"key in another section", "[Main]\n[Other]\nA=1\n", "Main", "A", std::nullopt},
      {"keys before any section belong to none", "A=1\n[Main]\n", "Main", "A", std::nullopt},
      {"comment lines are not keys", "[Main]\n;A=1\n#B=2\n", "Main", "A", std::nullopt},
      {"a line without a key is not an entry", "[Main]\n=1\n", "Main", "", std::nullopt},
      {"a header without ']' ends the section", "[Main]\nA=1\n[Broken\nB=2\n", "Main", "B",
       std::nullopt},
      {"a header without ']' names no section", "[Broken\nB=2\n", "Broken", "B", std::nullopt},
  };
  for (const GetCase& c : cases) {
    EXPECT_EQ(IniDocument::Parse(c.text).Get(c.section, c.key), c.expected) << c.what;
  }
}

struct SetCase {
  const char* what;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  // The whole serialized text, so a row also fails when a line other than the edited one changes.
  std::string after;
};

// A replaced line is rebuilt from the key as the file spells it: setting WIDTH to 800 turns "width
// = 640" into "width=800", and the blanks around '=' go. A new key goes below the last line of the
// first matching block that is not blank. In the last row "[Broken" ends Main, so the A=1 under it
// is not Main's and a new A=2 is put in above that header.
TEST(IniDocumentTest, SetChangesOnlyWhatItMust) {
  const SetCase cases[] = {
      {"replace keeps comments, order and the file's key spelling",
       "; settings\n[Main]\nwidth = 640\n\n; size\nHeight=480\n", "MAIN", "WIDTH", "800",
       "; settings\n[Main]\nwidth=800\n\n; size\nHeight=480\n"},
      {"new key goes after the section's last line, before blank lines",
       "[Main]\nA=1\n; note\n\n\n[Other]\nB=2\n", "main", "C", "3",
       "[Main]\nA=1\n; note\nC=3\n\n\n[Other]\nB=2\n"},
      {"new key in the last section", "[Main]\nA=1", "Main", "B", "2", "[Main]\nA=1\nB=2\n"},
      {"new section at the end", "[Main]\nA=1\n", "Other", "B", "2", "[Main]\nA=1\n[Other]\nB=2\n"},
      {"into an empty document", "", "Main", "A", "1", "[Main]\nA=1\n"},
      {"CRLF becomes LF", "[Main]\r\nA=1\r\n", "Main", "A", "2", "[Main]\nA=2\n"},
      {"replace in the repeated block that holds the key", "[Main]\nA=1\n[main]\nB=2\n", "Main",
       "B", "3", "[Main]\nA=1\n[main]\nB=3\n"},
      {"new key goes to the first block", "[Main]\nA=1\n[main]\nB=2\n", "Main", "C", "3",
       "[Main]\nA=1\nC=3\n[main]\nB=2\n"},
      {"unknown lines survive", "junk before\n[Main]\nno equals sign\n[Broken\nA=1\n", "Main", "A",
       "2", "junk before\n[Main]\nno equals sign\nA=2\n[Broken\nA=1\n"},
  };
  for (const SetCase& c : cases) {
    IniDocument document = IniDocument::Parse(c.before);
    ASSERT_TRUE(document.Set(c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(document.Serialize(), c.after) << c.what;
    // Looks the value up with the row's own spelling, so it also shows that the entry landed where
    // Get searches.
    EXPECT_EQ(document.Get(c.section, c.key), c.value) << c.what;
  }
}

// Each refused row would read back as something else. "A=B" with value 1 would become key A with
// value "B=1", ";A" a comment and "[A" a header; a line feed would split the line, "[Ma]in]" would
// name the section Ma, and a final '\r' would pass for half of a CRLF.
TEST(IniDocumentTest, SetRefusesWhatCouldNotBeReadBack) {
  const std::string text = "[Main]\nA=1\n";
  const struct {
    std::string section, key, value;
  } refused[] = {
      {"Main", "A=B", "1"}, {"Main", "", "1"},       {"Main", "[A", "1"},
      {"Main", ";A", "1"},  {"Main", "A\nB", "1"},   {"Ma]in", "A", "1"},
      {"Ma\nin", "A", "1"}, {"Main", "A", "1\n[X]"}, {"Main", "A", "1\r"},
  };
  for (const auto& r : refused) {
    IniDocument document = IniDocument::Parse(text);
    EXPECT_FALSE(document.Set(r.section, r.key, r.value)) << r.section << "/" << r.key;
    // A refusal must come before the first change, so not even a new section header may remain.
    EXPECT_EQ(document.Serialize(), text);
  }
}

// Main stands here in two blocks, [Main] and [MAIN], and A is in both. One call must remove A=1,
// A=2 and A=4 but leave the A=9 of Other; a second call finds nothing and answers false.
TEST(IniDocumentTest, DeleteRemovesEveryOccurrenceAndNothingElse) {
  IniDocument document =
      IniDocument::Parse("[Main]\nA=1\n; keep\nA=2\nB=3\n[Other]\nA=9\n[MAIN]\nA=4\n");
  EXPECT_TRUE(document.DeleteKey("main", "a"));
  EXPECT_EQ(document.Serialize(), "[Main]\n; keep\nB=3\n[Other]\nA=9\n[MAIN]\n");
  EXPECT_FALSE(document.DeleteKey("Main", "A"));

  // Both blocks go with their headers, and so does the comment line inside the first.
  EXPECT_TRUE(document.DeleteSection("Main"));
  EXPECT_EQ(document.Serialize(), "[Other]\nA=9\n");
  EXPECT_FALSE(document.DeleteSection("Main"));
}

// Names keep the spelling and the place of their first appearance: a=2 folds into A, and [ONE]
// adds its B to the keys of One. X=0 stands before any section and C=4 under a broken header, so
// neither is listed.
TEST(IniDocumentTest, ListsNamesOncePerCaseFoldedName) {
  const IniDocument document =
      IniDocument::Parse("X=0\n[One]\nA=1\na=2\n[Two]\n[ONE]\nB=3\n[Broken\nC=4\n");
  EXPECT_EQ(document.SectionNames(), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(document.KeyNames("one"), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(document.KeyNames("Missing").empty());
}

// Damaged files: reading must not crash, and a write must keep every line it did not change.
TEST(IniDocumentTest, DamagedTextSurvivesParseAndWrite) {
  std::string garbage;
  // 7919 is odd, so each run of 256 steps yields every byte value once, line ends, '[' and '='
  // among them. The bytes are the same on each run, which makes a failure repeatable.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) & 0xFF);
  const std::string damaged[] = {
      garbage,
      "[Main]\0\nA=\0\0\n\0\0\0\n"s,
      "[Main\nA=1\n[\n]\n[]\nB=2\n",
      "[Main]\n" + std::string(1 << 20, 'x') + "\n" + std::string(1 << 20, '=') + "\n",
      "\r\r\n\r\rA=1\r\r\r\n\r",
      "\n\n\n",
      "\xEF\xBB\xBF",
  };
  for (const std::string& text : damaged) {
    const IniDocument first = IniDocument::Parse(text);
    const std::string serialized = first.Serialize();
    // The first pass may change line ends, so the second pass is compared with the first one's
    // output and not with the input.
    EXPECT_EQ(IniDocument::Parse(serialized).Serialize(), serialized);

    IniDocument written = first;
    ASSERT_TRUE(written.Set("Main", "Added", "yes"));
    // Every old line is still there, in order.
    size_t next = 0;
    // Walks both documents together and moves on in the old one only at an equal line. Lines that
    // were added are passed over, so next reaches the old count only if the old lines all remain
    // in their order.
    for (size_t i = 0; i < written.LineCount() && next < first.LineCount(); ++i) {
      if (written.LineText(i) == first.LineText(next)) ++next;
    }
    EXPECT_EQ(next, first.LineCount());
    // At most a header and an entry are added; where Main already exists, the entry alone.
    EXPECT_LE(written.LineCount(), first.LineCount() + 2);
    // Parses the written text again, so the check does not rest on the lines held in memory.
    EXPECT_EQ(IniDocument::Parse(written.Serialize()).Get("Main", "Added"), "yes");
  }
}

// A number needs a digit right after its optional sign, so "-" and "- 5" give nullopt, while
// "0x10" stops at the x and gives 0. Values out of range clamp to the nearer limit. Where long has
// 64 bits, the last two rows are the limits themselves.
TEST(ParseLeadingIntTest, ReadsTheLeadingNumber) {
  const struct {
    const char* text;
    std::optional<long> expected;
  } cases[] = {
      {"42", 42},
      {"-17", -17},
      {"+5", 5},
      {"  12px", 12},
      {"007", 7},
      {"3.9", 3},
      {"0", 0},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
      {"- 5", std::nullopt},
      {"0x10", 0},
      {"99999999999999999999999", LONG_MAX},
      {"-99999999999999999999999", LONG_MIN},
      {"9223372036854775807", LONG_MAX},
      {"-9223372036854775808", LONG_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ParseLeadingInt(c.text), c.expected) << c.text;
}

class IniFileTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Must be declared after dir_, since members are initialized in order and this one reads the
  // folder's path. It only builds a name; no file exists until a test writes one.
  std::string path_ = dir_.File("halvard.ini");
};

TEST_F(IniFileTest, MissingFileGivesDefaults) {
  EXPECT_EQ(platform::GetProfileString("Main", "A", "fallback", path_), "fallback");
  EXPECT_EQ(platform::GetProfileInt("Main", "A", -3, path_), -3);
  EXPECT_TRUE(platform::GetProfileSectionNames(path_).empty());
}

TEST_F(IniFileTest, WriteThenReadBack) {
  ASSERT_TRUE(platform::WriteProfileString("Main", "Width", "640", path_));
  // The byte E9 followed by 't' is not valid UTF-8, so it comes back intact only if the text is
  // not converted on the way.
  ASSERT_TRUE(platform::WriteProfileString("Main", "Title", "Pump \xE9tage", path_));
  ASSERT_TRUE(platform::WriteProfileString("Main", "Bad", "none", path_));
  EXPECT_EQ(platform::GetProfileInt("main", "width", 0, path_), 640);
  EXPECT_EQ(platform::GetProfileString("MAIN", "TITLE", "", path_), "Pump \xE9tage");
  // "none" has no leading number, so the default comes back although the key exists.
  EXPECT_EQ(platform::GetProfileInt("Main", "Bad", 7, path_), 7);
  EXPECT_EQ(platform::GetProfileKeyNames("Main", path_),
            (std::vector<std::string>{"Width", "Title", "Bad"}));

  // A nullopt value deletes the key instead of storing one.
  ASSERT_TRUE(platform::WriteProfileString("Main", "Width", std::nullopt, path_));
  EXPECT_EQ(platform::GetProfileString("Main", "Width", "gone", path_), "gone");
  ASSERT_TRUE(platform::DeleteProfileSection("Main", path_));
  // Deleting the last section empties the file but does not remove it.
  EXPECT_EQ(ReadBytes(path_), "");
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"halvard.ini"});
}

TEST_F(IniFileTest, WriteKeepsTheRestOfTheFileByteForByte) {
  // The line ends are LF and Width has no blanks around its '=', since a write would change either
  // of those.
  const std::string before =
      "; Kestrane settings\n\n[Main]\nWidth=640\n  odd line\n\n[Recent]\nFile1=a.cir\n";
  WriteBytes(path_, before);
  ASSERT_TRUE(platform::WriteProfileString("Main", "Width", "800", path_));
  std::string expected = before;
  expected.replace(expected.find("640"), 3, "800");
  EXPECT_EQ(ReadBytes(path_), expected);
}

TEST_F(IniFileTest, WriteIntoDamagedFileKeepsItsBytes) {
  std::string damaged =
      "\x01\x02garbage\0\xFF\xFE\n[Main\n"s + std::string(100000, 'z') + "\n[Main]\nA=\0\n"s;
  WriteBytes(path_, damaged);
  // "\0"s is one NUL byte; without the suffix the expected text would be empty.
  EXPECT_EQ(platform::GetProfileString("Main", "A", "x", path_), "\0"s);
  ASSERT_TRUE(platform::WriteProfileString("Main", "B", "2", path_));
  // A=\0 is the last line of the only well-formed Main block, so the new key lands at the very end
  // and all earlier bytes must match.
  EXPECT_EQ(ReadBytes(path_), damaged + "B=2\n");
}

TEST_F(IniFileTest, FailedWritesLeaveTheFileAlone) {
  const std::string before = "[Main]\nA=1\n";
  WriteBytes(path_, before);
  std::string error;
  EXPECT_FALSE(platform::WriteProfileString("Main", "A=B", "1", path_, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadBytes(path_), before);

  // A folder where the file should be cannot be read, so it must not be replaced.
  const std::string folder = dir_.File("folder.ini");
  std::filesystem::create_directory(folder);
  // Cleared so that the next check cannot pass on the message from the refused key.
  error.clear();
  EXPECT_FALSE(platform::WriteProfileString("Main", "A", "1", folder, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  // Deleting from a missing file creates nothing.
  EXPECT_TRUE(platform::WriteProfileString("Main", "A", std::nullopt, dir_.File("none.ini")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("none.ini")));
  // Only halvard.ini and folder.ini remain, so the failed writes left no extra file behind.
  EXPECT_EQ(dir_.Entries().size(), 2u);
}

}  // namespace
