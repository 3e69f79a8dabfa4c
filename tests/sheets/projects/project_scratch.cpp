/*
 * Gives each project test a private folder tree and swaps process-wide services for fakes, then
 * puts both back. SetUp makes the folders, points the project settings into them, keeps the
 * earlier host, shell and message box service, and resets the shared tables. TearDown undoes this,
 * and the file helpers let a test plant files and compare snapshots from before and after a call.
 */
#include "tests/sheets/projects/project_scratch.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/ini_file.h"
#include "sheets/circuit_lines.h"
#include "sheets/file_header_readers.h"
#include "sheets/project_archive.h"
#include "sheets/sheet_table.h"

namespace fs = std::filesystem;

void ProjectTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps two checkouts' runs of one test (side by side on a machine) apart.
  scratch_ = fs::temp_directory_path() /
             ("kestrane_projects_" + std::to_string(::getpid()) + "_" + info->name());
  // A run that died early can leave a tree under the same name, so old contents go before the
  // folders are made.
  fs::remove_all(scratch_);
  fs::create_directories(scratch_ / "prog");
  fs::create_directories(scratch_ / "root");
  settings_.program_folder = (scratch_ / "prog").string();
  settings_.archive_root = (scratch_ / "root").string();
  settings_.ini_path = (scratch_ / "halvard.ini").string();
  SetProjectSettings(settings_);
  previous_host_ = SetCircuitHost(&host_);
  previous_shell_ = SetFileShell(&shell_);
  previous_box_ = platform::SetMessageBoxService(&boxes_);
  ResetSheetTable();
  ResetCircuitLineIo();
  ResetProjectRecord();
  SetArchiveTestHooks({});
}

void ProjectTest::TearDown() {
  SetArchiveTestHooks({});
  ResetProjectRecord();
  SetProjectSettings({});
  // The fakes are members of the fixture and die with it, so the global pointers must return to
  // the earlier services here.
  platform::SetMessageBoxService(previous_box_);
  SetFileShell(previous_shell_);
  SetCircuitHost(previous_host_);
  fs::remove_all(scratch_);
}

void ProjectTest::SetIni(const std::string& key, const std::string& value) {
  platform::WriteProfileString(settings_.ini_section, key, value, settings_.ini_path);
}

void ProjectTest::MakeFile(const std::string& path, const std::string& bytes, std::time_t time) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  struct timeval times[2] = {};
  times[0].tv_sec = times[1].tv_sec = time;
  ::utimes(path.c_str(), times);
}

std::string ProjectTest::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::time_t ProjectTest::TimeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mtime : -1;
}

TreeSnapshot ProjectTest::Snapshot() const {
  TreeSnapshot tree;
  for (const auto& entry : fs::recursive_directory_iterator(scratch_)) {
    const std::string path = entry.path().string();
    FileState state;
    state.folder = entry.is_directory();
    // A folder keeps empty bytes and time 0, so a folder time that moves because a file was added
    // inside does not count as a difference.
    if (!state.folder) {
      state.bytes = ReadFile(path);
      state.time = TimeOf(path);
    }
    tree[path] = state;
  }
  return tree;
}
