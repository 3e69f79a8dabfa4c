// A symbol file as a library window lists it: class, title, preview and description block,
// plain and compressed, with damaged previews and blocks that never end.
#include "sheets/library_symbol_file.h"

#include <gtest/gtest.h>

#include "names/string_table.h"
#include "tests/sheets/file_readers/circuit_file_builder.h"
#include "tests/sheets/library/library_tree.h"

namespace {

// Takes the place of the program's class lookup. Any name but these two is unknown to the reader.
bool KnownClass(const std::string& name) { return name == "Ventil" || name == "Relais"; }

// A complete, valid file that each test then damages in one place. DESCR1 has to follow the CLASS
// line to count as the title.
CircuitFileParts SymbolParts(bool compressed) {
  CircuitFileParts parts;
  // Taken from the string table, so that the word in the file is the one the program uses.
  parts.type_word = names::StringTableText(names::kStrCircuitTypeWord);
  parts.enciphered = false;
  parts.compressed = compressed;
  parts.header_lines = {"POS 0 0 1", "CLASS Ventil 3/2-Wegeventil", "DESCR1 3/2-way valve",
                        "PAGE 0 0 0 0 0"};
  // The announced count and the bytes belong together; five is the length of "abcde".
  parts.preview_count = 5;
  parts.preview_bytes = "abcde";
  // Only the lines between the two OUTLINE markers become the description; the markers themselves
  // do not.
  parts.after_lines = {"ENDPICT", "OUTLINE_LIST_ON", "1 0 0 5 5", "1 5 5 0 0", "OUTLINE_ENDED"};
  return parts;
}

// One result object serves all reads of a test, so a value left over from an earlier read would
// show up in a later check.
class LibrarySymbolFileTest : public ::testing::Test {
 protected:
  // Each call overwrites the same file, so a test reads only its latest parts. The check does not
  // stop the test, because a fatal one is allowed only in functions that return void.
  std::string Write(const CircuitFileParts& parts) {
    const std::string path = tree_.sym() + "/s.ct";
    EXPECT_TRUE(WriteCircuitFileByHand(path, parts));
    return path;
  }
  // The test's name is the tag, which gives each test its own folder.
  LibraryTree tree_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  LibrarySymbolFile file_;
};

TEST_F(LibrarySymbolFileTest, PlainAndCompressedGiveTheSameEntry) {
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    ASSERT_TRUE(ReadLibrarySymbolFile(Write(SymbolParts(compressed)), KnownClass, &file_));
    EXPECT_EQ(file_.class_name, "Ventil");
    EXPECT_EQ(file_.class_text, "3/2-Wegeventil");
    EXPECT_EQ(file_.class_count, 1);
    EXPECT_EQ(file_.title, "3/2-way valve");
    EXPECT_EQ(std::string(file_.preview.begin(), file_.preview.end()), "abcde");
    EXPECT_EQ(file_.description, (std::vector<std::string>{"1 0 0 5 5", "1 5 5 0 0"}));
  }
}

TEST_F(LibrarySymbolFileTest, UnknownClassOrForeignFileIsNotListed) {
  CircuitFileParts parts = SymbolParts(false);
  // One known class is not enough: the unknown second one keeps the whole file off the list.
  parts.header_lines = {"CLASS Ventil", "CLASS Unbekannt", "DESCR1 x"};
  EXPECT_FALSE(ReadLibrarySymbolFile(Write(parts), KnownClass, &file_));
  parts.type_word = "Fremd";
  EXPECT_FALSE(ReadLibrarySymbolFile(Write(parts), KnownClass, &file_));
  EXPECT_FALSE(ReadLibrarySymbolFile(tree_.sym() + "/missing.ct", KnownClass, &file_));
}

TEST_F(LibrarySymbolFileTest, DamagedPreviewIsDroppedButTheFileListed) {
  // Zero, negative, too large, and more than the five bytes present. Each costs only the preview;
  // the title is still read.
  for (long count : {0L, -3L, 8193L, 100L}) {
    SCOPED_TRACE(count);
    CircuitFileParts parts = SymbolParts(true);
    parts.preview_count = count;
    // With no lines behind the preview, the file ends 95 bytes before the announced 100.
    if (count == 100) parts.after_lines.clear();  // the bytes stop short
    ASSERT_TRUE(ReadLibrarySymbolFile(Write(parts), KnownClass, &file_));
    EXPECT_TRUE(file_.preview.empty());
    EXPECT_EQ(file_.title, "3/2-way valve");
  }
}

TEST_F(LibrarySymbolFileTest, BlockWithoutEndStopsAtTheCap) {
  CircuitFileParts parts = SymbolParts(false);
  parts.after_lines = {"ENDPICT", "OUTLINE_LIST_ON"};
  // There is no end marker and there are more lines than the cap, so only the cap can end the
  // block.
  for (int i = 0; i < 10050; ++i) parts.after_lines.push_back("1 2 3 4 5");
  ASSERT_TRUE(ReadLibrarySymbolFile(Write(parts), KnownClass, &file_));
  EXPECT_EQ(file_.description.size(), kMaxDescriptionLines);
}

// A file without a CLASS line is still listed, with a class count of 0 and no title, because its
// DESCR1 follows no class. A bare DESCR1 after a class gives an empty title and is no error.
TEST_F(LibrarySymbolFileTest, NoClassLineAndShortTitleLine) {
  CircuitFileParts parts = SymbolParts(false);
  parts.header_lines = {"DESCR1 not after a class line"};
  ASSERT_TRUE(ReadLibrarySymbolFile(Write(parts), KnownClass, &file_));
  EXPECT_EQ(file_.class_count, 0);
  EXPECT_EQ(file_.title, "");
  parts.header_lines = {"CLASS Relais", "DESCR1"};
  ASSERT_TRUE(ReadLibrarySymbolFile(Write(parts), KnownClass, &file_));
  EXPECT_EQ(file_.class_name, "Relais");
  EXPECT_EQ(file_.title, "");
}

}  // namespace
