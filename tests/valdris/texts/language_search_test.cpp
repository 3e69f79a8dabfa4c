// Where DLLInitLang looks for the language file, and what a missing file leaves.
#include <filesystem>
#include <string>

#include "tests/valdris/texts/texts_fixture.h"
#include "tools/langc/stored_text_writer.h"
#include "valdris/texts/language_file.h"
#include "valdris/valdris.h"

namespace {

using texts_test::CurrentFolderGuard;
using texts_test::TextTablesTest;
using texts_test::WriteBytes;
using valdris_texts::kMissingText;

// One stored line that sets message 371, so each test can tell from that slot alone which file was
// read.
std::string FileSaying(const std::string& text) { return langc::StoreLanguageLine("c0371" + text); }

class LanguageSearchTest : public TextTablesTest {
 protected:
  void SetUp() override {
    // The base SetUp goes first: it creates scratch_, from which work_ is built. Its TearDown
    // removes the whole scratch folder, work_ included.
    TextTablesTest::SetUp();
    work_ = scratch_ / "work";
    std::filesystem::create_directories(work_);
  }
  std::filesystem::path work_;  // the current folder; its neighbour "bin" is searched first
};

// Both places hold a file for language 49 with different texts, so only the search order decides
// which text ends up in slot 371.
TEST_F(LanguageSearchTest, TheBinFolderBesideTheCurrentFolderComesFirst) {
  WriteBytes(scratch_ / "bin" / "lang049.bin", FileSaying("aus bin"));
  WriteBytes(work_ / "lang049.bin", FileSaying("aus work"));
  CurrentFolderGuard here(work_);
  EXPECT_EQ(DLLInitLang(49), 1);
  EXPECT_STREQ(DLLGetMessageText(371), "aus bin");
}

TEST_F(LanguageSearchTest, TheCurrentFolderIsTheSecondPlace) {
  // The bin folder exists but holds only language 1, so the search has to go on when the file is
  // missing, not just when the folder is.
  WriteBytes(scratch_ / "bin" / "lang001.bin", FileSaying("another language"));
  WriteBytes(work_ / "lang049.bin", FileSaying("aus work"));
  CurrentFolderGuard here(work_);
  EXPECT_EQ(DLLInitLang(49), 1);
  EXPECT_STREQ(DLLGetMessageText(371), "aus work");
}

TEST_F(LanguageSearchTest, TheNumberIsWrittenWithThreeDigits) {
  WriteBytes(work_ / "lang007.bin", FileSaying("seven"));
  WriteBytes(work_ / "lang420.bin", FileSaying("four twenty"));
  CurrentFolderGuard here(work_);
  DLLInitLang(7);
  EXPECT_STREQ(DLLGetMessageText(371), "seven");
  DLLInitLang(420);
  EXPECT_STREQ(DLLGetMessageText(371), "four twenty");
}

// Both the folder and the file name differ in case from "bin/lang049.bin", so on a case-sensitive
// file system an exact open would miss the file and slot 371 would stay empty.
TEST_F(LanguageSearchTest, NamesWrittenInAnotherCaseAreFound) {
  WriteBytes(scratch_ / "BIN" / "LANG049.BIN", FileSaying("gross"));
  CurrentFolderGuard here(work_);
  DLLInitLang(49);
  EXPECT_STREQ(DLLGetMessageText(371), "gross");
}

TEST_F(LanguageSearchTest, AFolderOfThatNameDoesNotEndTheSearch) {
  // A folder stands where the first candidate file would be. A search that only asked whether the
  // name exists would stop here and never reach the file in work_.
  std::filesystem::create_directories(scratch_ / "bin" / "lang049.bin");
  WriteBytes(work_ / "lang049.bin", FileSaying("aus work"));
  CurrentFolderGuard here(work_);
  DLLInitLang(49);
  EXPECT_STREQ(DLLGetMessageText(371), "aus work");
}

TEST_F(LanguageSearchTest, WithoutAFileTheTablesKeepTheirTexts) {
  CurrentFolderGuard here(work_);
  // The result is 1 here as well, so it does not tell a caller whether a file was found.
  EXPECT_EQ(DLLInitLang(49), 1);
  EXPECT_STREQ(DLLGetMessageText(371), "");
  EXPECT_STREQ(DLLGetMessageText(96), kMissingText);
  EXPECT_STREQ(DLLGetRscText(0), "");
  EXPECT_STREQ(DLLGetRscText(338), kMissingText);

  // A text set before the call must survive it: DLLInitLang may not refill the tables when it
  // finds no file.
  valdris_texts::StoreText(valdris_texts::TextTable::kMessage, 16, "kept");
  EXPECT_EQ(DLLInitLang(1), 1);
  EXPECT_STREQ(DLLGetMessageText(16), "kept");
}

TEST_F(LanguageSearchTest, AnEmptyOrGarbageFileChangesNothingAndDoesNotFail) {
  WriteBytes(work_ / "lang049.bin", "");
  // One line of 10000 bytes, an empty line, and a two-byte rest without a newline.
  WriteBytes(work_ / "lang001.bin", std::string(10000, '\x80') + "\n\n\x01\x02");
  CurrentFolderGuard here(work_);
  EXPECT_EQ(DLLInitLang(49), 1);
  EXPECT_EQ(DLLInitLang(1), 1);
  EXPECT_STREQ(DLLGetMessageText(96), kMissingText);
  EXPECT_STREQ(DLLGetMessageText(371), "");
}

}  // namespace
