/*
 * Chooses a writable folder once, in the constructor, by trying candidates in order: the base
 * folder's tmp/, a fresh private folder in the system's temporary folder, then the program's
 * folder, which is taken untested. The destructor deletes only the private one, with its contents.
 */
#include "wendrel/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace wendrel {

namespace {

// An empty TMPDIR counts as unset, so back() always has a character to look at.
std::string systemTempFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string folder = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

bool canWriteIn(const std::string& folder) {
  const std::string probe = folder + "test.tmp";
  std::FILE* file = std::fopen(probe.c_str(), "wb");
  if (file == nullptr) return false;
  std::fclose(file);
  return std::remove(probe.c_str()) == 0;
}

std::string baseFolderPath() {
  if (const char* home = std::getenv("KESTRANE_HOME"); home != nullptr && *home != '\0')
    return home;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
    return std::string(data) + "/kestrane";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && *home != '\0' ? home : ".") + "/.local/share/kestrane";
}

TempFolder::TempFolder(const std::string& program_dir, const std::string& base_dir) {
  if (!base_dir.empty()) {
    std::string beside = base_dir;
    if (beside.back() != '/') beside += '/';
    beside += "tmp/";
    // Errors can be ignored here because canWriteIn() decides below.
    std::error_code ignored;
    std::filesystem::create_directories(beside, ignored);
    // "/tmp/" itself is the shared folder, where others could place files under our names.
    if (beside != "/tmp/" && beside != systemTempFolder() && canWriteIn(beside)) {
      path_ = beside;
      return;
    }
  }
  std::string pattern = systemTempFolder() + "kestrane-diagram-XXXXXX";
  // mkdtemp() replaces the X's in place, so `pattern` then holds the real name.
  if (mkdtemp(pattern.data()) != nullptr) {
    // Recorded before the write test, so the folder is removed even if the test fails and the
    // program's folder is used.
    private_folder_ = pattern;
    path_ = pattern + "/";
    if (canWriteIn(path_)) return;
  }
  path_ = program_dir + "/";
}

TempFolder::~TempFolder() {
  if (private_folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(private_folder_, ignored);
}

}  // namespace wendrel
