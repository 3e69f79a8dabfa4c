// A child saves the session's files and a backup in a loop and is killed at seeded random
// moments: every file it was writing reads whole afterwards, the old or the new one, and a
// later start offers the backup and loads it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "app/session/autosave_files.h"
#include "app/session/settings_files.h"
#include "app/session/workspace_file.h"
#include "workspace_fixture.h"

namespace {

class CrashSafetyTest : public WorkspaceTest {};

std::vector<std::string> Versions(int version) {
  std::vector<std::string> recent;
  for (int i = 0; i < 8; ++i)
    recent.push_back("/v" + std::to_string(version) + "/" + std::string(200, 'a' + i) + ".ct");
  return recent;
}

TEST_F(CrashSafetyTest, FilesKilledMidWriteReadWholeOldOrNew) {
  const int row = SavedCircuit("ct/a.ct", "v1");
  for (int i = 0; i < 40; ++i) Run({"OCI(extra" + std::to_string(i) + " [Valve])"});
  for (int i = 0; i < 40; ++i) FindObject(("extra" + std::to_string(i)).c_str())->sheet_row = row;
  std::mt19937 random(20261212);
  const std::string settings = base_.File("misc/Pelvane.ini");
  const std::string workspace = base_.File("misc/Pelvane.wsp");
  const std::string options = base_.File("misc/Pelvane.opt");
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      for (int version = 0;; version = 1 - version) {
        GetShellSettings().recent_files = Versions(version);
        GetShellSettings().options.ani_speed = version;
        GetSheetRow(row)->flags |= kSheetModified | kSheetModifiedSeen;
        AutosaveSheet(row, 1);
        WriteWorkspace(SessionBaseName().c_str());
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    SCOPED_TRACE(round);
    const session::SessionFileText read_settings =
        session::ReadSessionFile(settings, names::StringTableText(names::kStrSettingsFileType));
    if (read_settings.status != session::ReadStatus::kMissing) {
      ASSERT_EQ(read_settings.status, session::ReadStatus::kRead);
      ShellSettings s;
      session::ApplySettingsLines(read_settings.lines, &s, nullptr);
      EXPECT_TRUE(s.recent_files == Versions(0) || s.recent_files == Versions(1));
    }
    for (const auto& [path, type] :
         {std::pair{workspace, names::kStrWorkspaceFileType}, std::pair{options, names::kStrOptionsFileType}}) {
      const session::SessionFileText text = session::ReadSessionFile(path, names::StringTableText(type));
      EXPECT_TRUE(text.status == session::ReadStatus::kMissing || text.status == session::ReadStatus::kRead)
          << path;
    }
  }
  // The backup, if one was made, loads whole into a new sheet after the "restart".
  if (!base_.Exists("tmp/bak001.sav")) GTEST_SKIP() << "killed before the first backup";
  session::ResetBackupRecovery();
  session_host_.answers = {session::kAnswerYes};
  RecoverAutosavedSheets();
  ASSERT_EQ(session_host_.Count(kMessageRecoverBackup), 1);
  EXPECT_TRUE(session_host_.file_errors.empty());
  EXPECT_EQ(session_host_.new_sheets, 1);
}

}  // namespace
