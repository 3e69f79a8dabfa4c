/*
 * Answers questions about paths from the file system and the environment, and makes missing
 * folders. The two NormalizePathCase forms share one algorithm; the buffer form adds the size
 * check and the copy. RememberCurrentFolder and RestoreCurrentFolder work as a pair through one
 * static slot, while GetTempRoot keeps its first reading for the life of the process.
 */
#include "app/services/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/services/path_parts.h"
#include "platform/paths.h"

std::optional<std::string> NormalizePathCase(std::string_view path) {
  std::string p = platform::NormalizeSeparators(path);
  // The size test keeps the root "/" whole.
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty() || p.size() > kMaxPathBytes) return std::nullopt;
  const std::string folder = platform::DirectoryName(p);
  const std::string name = platform::FileName(p);
  std::string result;
  if (!folder.empty()) {
    std::optional<std::string> spelled = platform::ResolveCaseInsensitive(folder);
    if (!spelled || !IsDirectory(*spelled)) return std::nullopt;
    result = *spelled;
  }
  std::optional<std::string> last = platform::ResolveCaseInsensitive(p);
  // When the last component is missing, as for a file about to be created, the result is the
  // resolved folder plus the name as given.
  result = last ? *last : platform::JoinPath(result, name);
  if (result.size() > kMaxPathBytes) return std::nullopt;
  return result;
}

char* NormalizePathCase(char* buffer, std::size_t buffer_size) {
  if (!buffer || buffer_size == 0) return nullptr;
  std::optional<std::string> result =
      NormalizePathCase(std::string_view(buffer, strnlen(buffer, buffer_size)));
  if (!result || result->size() + 1 > buffer_size) return nullptr;
  std::memcpy(buffer, result->c_str(), result->size() + 1);
  return buffer;
}

int IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

long long GetFileByteSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

int CreatePathDirectories(const std::string& path) {
  const std::string folder = platform::DirectoryName(platform::NormalizeSeparators(path));
  if (folder.empty()) return 1;
  // The search starts at 1 to step over a leading '/'. For the folder "/a/b" the prefixes made are
  // "/a" and then "/a/b", the last one when find gives npos and substr takes the whole text.
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const std::string prefix = folder.substr(0, at);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return 0;
    if (at == std::string::npos) break;
  }
  // mkdir also answers EEXIST when a plain file has the name, so this last look decides the
  // result.
  return IsDirectory(folder);
}

namespace {
std::optional<std::string> g_remembered_folder;

std::optional<std::string> CurrentFolder() {
  char buffer[kMaxPathBytes + 1];
  if (!::getcwd(buffer, sizeof buffer)) return std::nullopt;
  return std::string(buffer);
}
}  // namespace

void RememberCurrentFolder() {
  if (!g_remembered_folder) g_remembered_folder = CurrentFolder();
}

void RestoreCurrentFolder() {
  if (!g_remembered_folder) return;
  // A failed change leaves the current folder; there is nothing better to go back to.
  (void)!::chdir(g_remembered_folder->c_str());
  g_remembered_folder.reset();
}

std::string ReadTempRoot() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

const std::string& GetTempRoot() {
  static const std::string root = ReadTempRoot();
  return root;
}

std::string BaseFolderPath() {
  if (const char* home = std::getenv("KESTRANE_HOME"); home && *home) return home;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return platform::JoinPath(data, "kestrane");
  const char* home = std::getenv("HOME");
  return platform::JoinPath(home && *home ? home : ".", ".local/share/kestrane");
}
