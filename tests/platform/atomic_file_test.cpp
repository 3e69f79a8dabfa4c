/*
 * Drives whole-file replacement against real folders, both through the one-call
 * WriteFileAtomically and through AtomicFileWriter. A writer gathers its pieces in a temporary,
 * and Commit renames that over the target, so until then readers see the old bytes. Several tests
 * list the folder at the end, where a leftover temporary would show as an extra entry. The last
 * test also records the order of syncs and renames in g_steps through an observer, which has to be
 * taken out again afterwards.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/platform/temp_dir.h"

namespace {

using platform::AtomicFileWriter;
using platform::WriteFileAtomically;
using platform_test::ReadBytes;
using platform_test::TempDir;
using platform_test::WriteBytes;

TEST(AtomicFileTest, CreatesAndReplaces) {
  TempDir dir;
  const std::string path = dir.File("circuit.cir");
  // The explicit length keeps the embedded NUL: 5 + 1 + 7 = 13 bytes. Built from the bare literal,
  // the string would end after "first".
  ASSERT_TRUE(WriteFileAtomically(path, std::string("first\0version", 13)));
  EXPECT_EQ(ReadBytes(path), std::string("first\0version", 13));
  // Empty content is a real replacement that must leave a file of zero bytes, not a request with
  // nothing to do.
  ASSERT_TRUE(WriteFileAtomically(path, ""));
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"circuit.cir"});
}

TEST(AtomicFileTest, KeepsPermissionsAndFollowsLinks) {
  TempDir dir;
  const std::string path = dir.File("target.ini");
  WriteBytes(path, "old");
  // 0640 differs from 0600, which mkstemp gives, and from 0644, which a plain create gives under
  // umask 022, so finding it afterwards means the old mode was carried over.
  chmod(path.c_str(), 0640);
  const std::string link = dir.File("link.ini");
  std::filesystem::create_symlink(path, link);

  // A rename onto the link's own path would turn the link into a regular file and leave the target
  // old, so the link has to be resolved first.
  ASSERT_TRUE(WriteFileAtomically(link, "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(path), "new");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFileTest, FailureLeavesOldContentAndNoTemporary) {
  TempDir dir;
  std::string error;
  // The parent folder does not exist, so the write already fails at creating the temporary, and
  // the message must name that step.
  EXPECT_FALSE(WriteFileAtomically(dir.File("missing-folder/x.ini"), "data", &error));
  EXPECT_NE(error.find("temporary"), std::string::npos) << error;

  // The rename fails when a non-empty folder sits where the file should go.
  const std::string blocked = dir.File("blocked");
  std::filesystem::create_directory(blocked);
  WriteBytes(blocked + "/inside", "keep me");
  // Cleared so that the next check can only match the message of the second failure.
  error.clear();
  EXPECT_FALSE(WriteFileAtomically(blocked, "data", &error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(blocked + "/inside"), "keep me");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"blocked"});
}

TEST(AtomicFileWriterTest, StreamsAndCommits) {
  TempDir dir;
  const std::string path = dir.File("big.txt");
  WriteBytes(path, "old");
  std::string expected;
  {
    AtomicFileWriter writer(path);
    // Many small pieces add up to 208,890 bytes: 20,000 times 6 fixed characters plus 88,890
    // digits.
    for (int i = 0; i < 20000; ++i) {
      const std::string line = "line " + std::to_string(i) + "\n";
      expected += line;
      ASSERT_TRUE(writer.Write(line));
    }
    EXPECT_EQ(ReadBytes(path), "old");  // nothing visible before the commit
    ASSERT_TRUE(writer.Commit()) << writer.error();
    // A commit ends the writer. The comparison after the block also shows that the refused bytes
    // did not reach the file.
    EXPECT_FALSE(writer.Write("late"));
  }
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"big.txt"});
}

TEST(AtomicFileWriterTest, DestroyingWithoutCommitDiscards) {
  TempDir dir;
  const std::string path = dir.File("keep.txt");
  WriteBytes(path, "old");
  {
    // Leaving this block without Commit runs the destructor, which must remove the temporary and
    // leave the target alone.
    AtomicFileWriter writer(path);
    writer.Write(std::string(200000, 'x'));  // large enough to reach the disk before commit
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"keep.txt"});
}

// Pieces copied from another file land between written pieces in order, large written
// pieces as well as small; a source that ends early gives what it has.
TEST(AtomicFileWriterTest, CopiesRangesOfAnotherFileInOrder) {
  TempDir dir;
  std::string source(3000000, '\0');
  // With i * 7 alone the bytes would repeat every 256, hiding a copy taken from a wrong offset.
  // The i / 1000 term stretches the period to 256,000.
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 7 + i / 1000);
  WriteBytes(dir.File("source.bin"), source);
  const int from = open(dir.File("source.bin").c_str(), O_RDONLY);
  ASSERT_GE(from, 0);
  const std::string path = dir.File("copy.bin");
  {
    AtomicFileWriter writer(path, AtomicFileWriter::TemporaryName::kUnique,
                            AtomicFileWriter::FolderSync::kByCaller);
    ASSERT_TRUE(writer.Write("head"));
    EXPECT_EQ(writer.CopyFrom(from, 10, 5), 5);
    const std::string large(100000, 'L');
    ASSERT_TRUE(writer.Write(large));
    EXPECT_EQ(writer.CopyFrom(from, 1000, 2500000), 2500000);
    // Only 3,000,000 - 2,999,990 = 10 bytes remain of the 100 asked for. A short count is no
    // error, so ok() must still hold below.
    EXPECT_EQ(writer.CopyFrom(from, 2999990, 100), 10) << "the source ends";
    EXPECT_EQ(writer.CopyFrom(from, 3000000, 100), 0);
    ASSERT_TRUE(writer.Write("tail"));
    ASSERT_TRUE(writer.ok()) << writer.error();
    ASSERT_TRUE(writer.Commit()) << writer.error();
    EXPECT_EQ(writer.folder(), dir.path());
    // With kByCaller the folder sync is left to the caller, and it must follow the commit because
    // it is the rename that it makes durable.
    platform::SyncFolder(writer.folder());
  }
  close(from);
  EXPECT_EQ(ReadBytes(path), "head" + source.substr(10, 5) + std::string(100000, 'L') +
                                 source.substr(1000, 2500000) + source.substr(2999990) + "tail");
  EXPECT_EQ(dir.Entries().size(), 2u);
}

// Steps in the order reported, each with the path of its temporary, which tells the writers apart.
std::vector<std::pair<platform::AtomicFileStep, std::string>> g_steps;
void RecordStep(platform::AtomicFileStep step, const std::string& temporary) {
  g_steps.emplace_back(step, temporary);
}

// Writers synced together are renamed without a wait of their own; bytes written after that
// sync are synced again before the rename.
TEST(AtomicFileWriterTest, SyncedTogetherEachBytesOnDiskBeforeItsRename) {
  using platform::AtomicFileStep;
  TempDir dir;
  WriteBytes(dir.File("b.txt"), "old b");
  g_steps.clear();
  platform::SetAtomicFileObserver(RecordStep);
  {
    AtomicFileWriter a(dir.File("a.txt"), AtomicFileWriter::TemporaryName::kUnique,
                       AtomicFileWriter::FolderSync::kByCaller);
    AtomicFileWriter b(dir.File("b.txt"), AtomicFileWriter::TemporaryName::kUnique,
                       AtomicFileWriter::FolderSync::kByCaller);
    ASSERT_TRUE(a.Write(std::string(300000, 'a')));
    ASSERT_TRUE(b.Write("new b"));
    // The null entry must be skipped. The two writers report their sync in list order, a before b.
    platform::SyncWritersTogether({&a, &b, nullptr});
    // Gives b unsynced bytes again, so its commit needs a second sync while a goes straight to its
    // rename. That makes five steps in all.
    ASSERT_TRUE(b.Write(", more"));
    ASSERT_TRUE(a.Commit()) << a.error();
    ASSERT_TRUE(b.Commit()) << b.error();
  }
  platform::SetAtomicFileObserver(nullptr);
  EXPECT_EQ(ReadBytes(dir.File("a.txt")), std::string(300000, 'a'));
  EXPECT_EQ(ReadBytes(dir.File("b.txt")), "new b, more");
  ASSERT_EQ(g_steps.size(), 5u);
  // The names of the temporaries are not known beforehand, so they are taken from the first two
  // records; the size check above makes the indexing valid.
  const std::string a_temp = g_steps[0].second, b_temp = g_steps[1].second;
  const std::vector<std::pair<AtomicFileStep, std::string>> expected = {
      {AtomicFileStep::kBytesOnDisk, a_temp},
      {AtomicFileStep::kBytesOnDisk, b_temp},
      {AtomicFileStep::kRenamed, a_temp},
      {AtomicFileStep::kBytesOnDisk, b_temp},
      {AtomicFileStep::kRenamed, b_temp}};
  EXPECT_EQ(g_steps, expected);
  EXPECT_NE(a_temp, b_temp);
}

}  // namespace
