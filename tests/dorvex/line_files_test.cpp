/*
 * Checks the library's line-by-line file access: reading, and rewriting a file through a temporary
 * that replaces the target at the close. DLLAccessFile opens with mode 1 to read or 2 to rewrite,
 * and closes with a null path and mode 0; the read and write calls take no handle, so the library
 * holds a single current file. The tests follow that order, then look at the folder and the
 * target's bytes to see what a success, a failure or an abandoned rewrite leaves behind.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "dorvex/dorvex.h"
#include "tests/dorvex/dorvex_test_support.h"

namespace {

// Gives each test its own folder and makes sure no open file is carried into the next one.
class LineFilesTest : public ::testing::Test {
 protected:
  // A failed ASSERT can leave a test with the file still open. The result is ignored, since -1 is
  // normal when the test has closed it already.
  void TearDown() override { DLLAccessFile(nullptr, 0); }

  // Reads a file to its end in pieces of at most len - 1 characters and closes it again.
  std::vector<std::string> ReadAll(const std::string& path, int len) {
    EXPECT_EQ(DLLAccessFile(path.c_str(), 1), 1);
    std::vector<std::string> lines;
    // The four spare bytes show whether a read goes past len.
    std::vector<char> buffer(static_cast<std::size_t>(len) + 4, 'x');
    // An empty line returns 0, so the end is recognised by a negative result, not by zero.
    for (int n; (n = DLLReadLine(buffer.data(), len)) >= 0;) {
      EXPECT_EQ(n, static_cast<int>(std::string(buffer.data()).size()));
      EXPECT_EQ(buffer[static_cast<std::size_t>(len)], 'x');
      lines.push_back(buffer.data());
    }
    EXPECT_EQ(DLLAccessFile(nullptr, 0), 1);
    return lines;
  }

  TempFolder dir_;
};

TEST_F(LineFilesTest, ReadingCases) {
  struct Case {
    const char* name;
    std::string content;
    int len;
    std::vector<std::string> lines;
  };
  // With len 4 there is room for three characters and the NUL: "abcdefgh" comes as "abc", "def"
  // and "gh", and the next line starts afresh.
  const Case cases[] = {
      {"plain lines", "one\ntwo\n", 100, {"one", "two"}},
      {"last line without a line feed comes whole", "one\ntwo", 100, {"one", "two"}},
      {"a long line comes in pieces", "abcdefgh\nx\n", 4, {"abc", "def", "gh", "x"}},
      {"CRLF lines", "one\r\ntwo\r\n", 100, {"one", "two"}},
      {"empty lines", "\n\nz\n", 100, {"", "", "z"}},
      {"empty file", "", 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWholeFile(dir_.File("in.txt"), c.content);
    EXPECT_EQ(ReadAll(dir_.File("in.txt"), c.len), c.lines);
  }
}

TEST_F(LineFilesTest, RewriteKeepsTheOldFileUntilTheClose) {
  const std::string target = dir_.File("a.txt");
  WriteWholeFile(target, "old\n");
  ASSERT_EQ(DLLAccessFile(target.c_str(), 2), 1);
  // The result counts the added line feed: 7 + 1 = 8, and 1 for an empty line.
  EXPECT_EQ(DLLWriteLine("new one"), 8);
  EXPECT_EQ(DLLWriteLine(""), 1);
  // While writing, the target is untouched and a temporary lies beside it.
  EXPECT_EQ(ReadWholeFile(target), "old\n");
  EXPECT_EQ(dir_.Entries().size(), 2u);
  ASSERT_EQ(DLLAccessFile(nullptr, 0), 1);
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(ReadWholeFile(target), "new one\n\n");
}

TEST_F(LineFilesTest, RewriteGoesThroughTheTargetNameEndingInTilde) {
  const std::string target = dir_.File("a.txt");
  WriteWholeFile(target, "old\n");
  ASSERT_EQ(DLLAccessFile(target.c_str(), 2), 1);
  DLLWriteLine("new");
  // Mid-write, as the outside process sees it: "a.tx~" beside the untouched "a.txt".
  EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"a.txt", "a.tx~"}));
  EXPECT_EQ(ReadWholeFile(target), "old\n");
  ASSERT_EQ(DLLAccessFile(nullptr, 0), 1);
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(ReadWholeFile(target), "new\n");
}

TEST_F(LineFilesTest, StaleTildeFileIsOverwrittenNotAppendedTo) {
  const std::string target = dir_.File("a.txt");
  // Takes the place of a temporary left by an interrupted run; its text must not end up in the
  // target.
  WriteWholeFile(dir_.File("a.tx~"), "left from a crash\n");
  ASSERT_EQ(DLLAccessFile(target.c_str(), 2), 1);
  DLLWriteLine("new");
  ASSERT_EQ(DLLAccessFile(nullptr, 0), 1);
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(ReadWholeFile(target), "new\n");
}

TEST_F(LineFilesTest, FailedWriteOfTheTildeFileKeepsTheTargetAndRemovesTheTemporary) {
  // A file size limit makes the write of the temporary fail, for root too.
  const std::string target = dir_.File("a.txt");
  WriteWholeFile(target, "precious\n");
  ASSERT_EQ(DLLAccessFile(target.c_str(), 2), 1);
  DLLWriteLine("a replacement longer than the limit");
  EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"a.txt", "a.tx~"}));
  rlimit old_limit{};
  // Just the soft limit is lowered, so the old value can be set again without privileges.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Going past the limit raises SIGXFSZ, which would end the process by default. Ignored, the
  // write fails with an error instead.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit applies to the close alone, so the failure has to be reported here.
  const int result = DLLAccessFile(nullptr, 0);
  // Limit and handler are put back before any check, so that the test program's own output is not
  // cut short.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadWholeFile(target), "precious\n");
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"a.txt"});
}

TEST_F(LineFilesTest, TargetEndingInTildeIsRewritten) {
  // Replacing the last character by a tilde would give the target's own name here, yet the rewrite
  // must still work and leave one file.
  const std::string target = dir_.File("notes.tx~");
  WriteWholeFile(target, "old\n");
  ASSERT_EQ(DLLAccessFile(target.c_str(), 2), 1);
  DLLWriteLine("new");
  ASSERT_EQ(DLLAccessFile(nullptr, 0), 1);
  EXPECT_EQ(ReadWholeFile(target), "new\n");
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"notes.tx~"});
}

TEST_F(LineFilesTest, FailedReplacementKeepsTheOldFile) {
  // The folder is made read-only after the temporary exists: the rename cannot happen.
  if (geteuid() == 0) GTEST_SKIP() << "root may rename in a read-only folder";
  const std::string target = dir_.File("keep.txt");
  WriteWholeFile(target, "precious\n");
  ASSERT_EQ(DLLAccessFile(target.c_str(), 2), 1);
  DLLWriteLine("replacement");
  // Renaming needs write permission on the folder, not on the file. Removing a file needs it too,
  // so the test says nothing about a leftover temporary.
  chmod(dir_.path().c_str(), 0555);
  const int result = DLLAccessFile(nullptr, 0);
  // Restored before the checks, or TempFolder could not delete the contents.
  chmod(dir_.path().c_str(), 0755);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadWholeFile(target), "precious\n");
}

TEST_F(LineFilesTest, ReplacementThatCannotHappenLeavesEverythingAsItWas) {
  // A folder in the target's place cannot be replaced by a file, even by root.
  const std::string target = dir_.File("busy");
  ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
  WriteWholeFile(target + "/inside.txt", "kept\n");
  // Opening succeeds although the target is a folder; the failure comes at the close, when the
  // rename is refused.
  ASSERT_EQ(DLLAccessFile(target.c_str(), 2), 1);
  DLLWriteLine("replacement");
  EXPECT_EQ(DLLAccessFile(nullptr, 0), 0);
  EXPECT_EQ(ReadWholeFile(target + "/inside.txt"), "kept\n");
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"busy"});  // no temporary left
}

TEST_F(LineFilesTest, OpeningAgainDropsTheUnfinishedRewrite) {
  const std::string first = dir_.File("first.txt");
  const std::string second = dir_.File("second.txt");
  WriteWholeFile(first, "first\n");
  WriteWholeFile(second, "second\n");
  ASSERT_EQ(DLLAccessFile(first.c_str(), 2), 1);
  DLLWriteLine("half");
  // There is no close in between: this open itself must discard the temporary of the first file
  // and leave that file as it was.
  ASSERT_EQ(DLLAccessFile(second.c_str(), 1), 1);
  char buffer[32];
  EXPECT_EQ(DLLReadLine(buffer, sizeof buffer), 6);
  EXPECT_STREQ(buffer, "second");
  EXPECT_EQ(DLLWriteLine("x"), -1);  // no longer writing
  EXPECT_EQ(DLLAccessFile(nullptr, 0), 1);
  EXPECT_EQ(ReadWholeFile(first), "first\n");
  EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"first.txt", "second.txt"}));
}

// Separates the two kinds of refusal: -1 for a call that is out of turn or has an unknown mode, 0
// for a file that cannot be opened.
TEST_F(LineFilesTest, CallsOutOfTurn) {
  char buffer[16];
  struct Case {
    const char* name;
    int result;
    int expected;
  };
  const std::string missing = dir_.File("missing/none.txt");
  // The name alone has 130 characters, so the path is too long wherever the temporary folder lies.
  const std::string long_path = dir_.File(std::string(130, 'p'));
  // The calls run while the array is being filled, in the order written. Each is expected to fail
  // and so to leave nothing open for the next.
  const Case cases[] = {
      {"read with nothing open", DLLReadLine(buffer, sizeof buffer), -1},
      {"write with nothing open", DLLWriteLine("x"), -1},
      {"mode 3", DLLAccessFile(dir_.File("a").c_str(), 3), -1},
      {"close with nothing open", DLLAccessFile(nullptr, 0), -1},
      {"open a missing file", DLLAccessFile(missing.c_str(), 1), 0},
      {"rewrite in a missing folder", DLLAccessFile(missing.c_str(), 2), 0},
      {"path over 127 characters", DLLAccessFile(long_path.c_str(), 2), 0},
      {"null path", DLLAccessFile(nullptr, 1), 0},
      {"null line", DLLWriteLine(nullptr), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  // A refused rewrite must not leave a temporary behind either.
  EXPECT_FALSE(dir_.Entries().size() > 0);
}

}  // namespace
