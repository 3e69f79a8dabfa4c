#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/services/base_files.h"
#include "core/message_texts.h"
#include "platform/atomic_file.h"
#include "platform/testing/scripted_message_box.h"
#include "tests/app_services/scratch_folder.h"

namespace {

const char* Texts(long number) { return number == 18 ? "Cannot copy %s." : nullptr; }

class BaseFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_texts_ = SetMessageTextProvider(Texts);
    start_.Write("aq/acp.kb", "OAV(a b c)\n");
    start_.Write("aq/base.kb", "base\n");
    start_.Write("misc/groupsym.txt", "groups\n");
    start_.Write("misc/Pelvane.ini", "[x]\n");
    start_.Write("misc/other.txt", "not copied\n");
    start_.Write("sym/valves/v1.sym", "v1");
    start_.Write("lib/index.ind", "lib from start");
    start_.Write("lib/deeper/no.ind", "not copied");
    start_.Write("snd/valve.wav", "RIFF");
  }
  void TearDown() override { SetMessageTextProvider(previous_texts_); }

  // Runs in the death test's child: the limit must not reach the test program itself.
  [[noreturn]] void CopyWithFileSizeLimit() {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100000, 100000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int result = CopyBaseFiles(start_.path(), base_.path());
    bool named = false;
    for (const auto& q : box_.asked()) {
      named = named || q.text == "Cannot copy " + base_.File("aq/acp.kb") + ".";
    }
    int leftovers = 0;
    for (const auto& e : std::filesystem::directory_iterator(base_.File("aq"))) {
      leftovers += e.path().filename() != "base.kb";
    }
    std::exit(result == 0 && named && leftovers == 0 && !base_.Exists("aq/acp.kb") ? 7 : 1);
  }

  ScratchFolder start_;
  ScratchFolder base_;
  platform::testing::ScriptedMessageBox box_;
  platform::ScopedMessageBoxService installed_{&box_};
  MessageTextProvider previous_texts_ = nullptr;
};

TEST_F(BaseFilesTest, CopiesWhatIsMissingAndKeepsTheUsersFiles) {
  base_.Write("lib/index.ind", "the user's own");
  EXPECT_EQ(CopyBaseFiles(start_.path(), base_.path()), 1);
  EXPECT_EQ(base_.Read("aq/acp.kb"), "OAV(a b c)\n");
  EXPECT_EQ(base_.Read("aq/base.kb"), "base\n");
  EXPECT_EQ(base_.Read("misc/groupsym.txt"), "groups\n");
  EXPECT_TRUE(base_.Exists("misc/Pelvane.ini"));
  EXPECT_FALSE(base_.Exists("misc/other.txt"));
  EXPECT_EQ(base_.Read("sym/valves/v1.sym"), "v1");
  EXPECT_EQ(base_.Read("lib/index.ind"), "the user's own");
  EXPECT_FALSE(base_.Exists("lib/deeper"));
  EXPECT_EQ(base_.Read("snd/valve.wav"), "RIFF");
  EXPECT_TRUE(box_.asked().empty());
  EXPECT_EQ(CopyBaseFiles("", base_.path()), 0);
  EXPECT_EQ(CopyBaseFiles(start_.File("none"), base_.path()), 0);
}

TEST_F(BaseFilesTest, ALinkedFolderIsNotFollowedIntoALoop) {
  std::filesystem::create_directory_symlink("..", start_.File("sym/valves/up"));
  EXPECT_EQ(CopyBaseFiles(start_.path(), base_.path()), 1);
  EXPECT_EQ(base_.Read("sym/valves/v1.sym"), "v1");
  EXPECT_FALSE(base_.Exists("sym/valves/up"));
}

TEST_F(BaseFilesTest, CopyDataFileRefusesToCopyAFileOntoItself) {
  EXPECT_EQ(CopyDataFile(start_.File("aq/acp.kb"), start_.File("aq/../aq/acp.kb")), 0);
  EXPECT_EQ(start_.Read("aq/acp.kb"), "OAV(a b c)\n");
  EXPECT_EQ(CopyDataFile("", base_.File("x")), 0);
  EXPECT_EQ(CopyDataFile(start_.File("missing"), base_.File("x")), 0);
  EXPECT_FALSE(base_.Exists("x"));
  EXPECT_EQ(CopyDataFile(start_.File("aq/acp.kb"), base_.File("x")), 1);
  EXPECT_EQ(base_.Read("x"), "OAV(a b c)\n");
}

// With writes cut short by the file-size limit, no cut acp.kb is left and the failure is named.
TEST_F(BaseFilesTest, AFullDiskLeavesNoCutKnowledgeBaseAndNamesIt) {
  start_.Write("aq/acp.kb", std::string(200000, 'k'));
  EXPECT_EXIT(CopyWithFileSizeLimit(), ::testing::ExitedWithCode(7), "");
}

std::vector<std::pair<platform::AtomicFileStep, std::string>> g_steps;
void RecordStep(platform::AtomicFileStep step, const std::string& temporary) {
  g_steps.emplace_back(step, temporary);
}

// A crash while a base folder fills never leaves a cut file under its own name, nor the
// knowledge-base files, which tell a start the base is complete, before the rest is in place:
// each file's bytes reach the disk before its rename, and the knowledge-base files are renamed
// after every other. Enough files to fill more than one batch.
TEST_F(BaseFilesTest, EachFileIsOnDiskBeforeItsRenameAndTheKnowledgeBaseComesLast) {
  for (int i = 0; i < 150; ++i) start_.Write("sym/many/s" + std::to_string(i) + ".sym", "s");
  g_steps.clear();
  platform::SetAtomicFileObserver(RecordStep);
  EXPECT_EQ(CopyBaseFiles(start_.path(), base_.path()), 1);
  platform::SetAtomicFileObserver(nullptr);
  std::set<std::string> on_disk;
  std::vector<std::string> renamed;
  for (const auto& [step, temporary] : g_steps) {
    if (step == platform::AtomicFileStep::kBytesOnDisk) on_disk.insert(temporary);
    if (step != platform::AtomicFileStep::kRenamed) continue;
    EXPECT_EQ(on_disk.count(temporary), 1u) << temporary << " renamed before it was on disk";
    renamed.push_back(temporary);
  }
  ASSERT_EQ(renamed.size(), 157u);  // the 150 symbols and the fixture's seven files
  const auto in_aq = [&](const std::string& path) { return path.rfind(base_.File("aq/"), 0) == 0; };
  EXPECT_TRUE(std::is_partitioned(renamed.begin(), renamed.end(),
                                  [&](const std::string& path) { return !in_aq(path); }));
  EXPECT_TRUE(in_aq(renamed.back()));
  EXPECT_EQ(base_.Read("sym/many/s149.sym"), "s");
}

}  // namespace
