#include "app/services/base_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "app/services/folders.h"
#include "core/error_report.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace {

constexpr std::size_t kCopyBlockBytes = 32760;

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

int CopyDataFile(const std::string& source, const std::string& target) {
  if (source.empty() || target.empty()) return 0;
  FileDescriptor in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return 0;
  struct stat from, to;
  if (::fstat(in.fd, &from) != 0 || !S_ISREG(from.st_mode)) return 0;
  // Copying a file onto itself would empty it.
  if (::stat(target.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino)
    return 0;
  platform::AtomicFileWriter out(target);
  std::vector<char> block(kCopyBlockBytes);
  for (;;) {
    const ssize_t n = ::read(in.fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return 0;
    if (n == 0) break;
    if (!out.Write(std::string_view(block.data(), static_cast<std::size_t>(n)))) return 0;
  }
  return out.Commit() ? 1 : 0;
}

int CopyFolderFiles(const std::string& source_folder, const std::string& target_folder,
                    bool recurse) {
  if (!CreatePathDirectories(platform::JoinPath(target_folder, "x"))) {
    ReportFileError(target_folder);
    return 0;
  }
  DIR* dir = ::opendir(source_folder.c_str());
  if (!dir) {
    ReportFileError(source_folder);
    return 0;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  int result = 1;
  for (const std::string& name : names) {
    const std::string from = platform::JoinPath(source_folder, name);
    const std::string to = platform::JoinPath(target_folder, name);
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode) && IsDirectory(from)) continue;  // no loops through linked folders
    if (S_ISDIR(st.st_mode)) {
      if (recurse && !CopyFolderFiles(from, to, true)) result = 0;
      continue;
    }
    if (Exists(to)) continue;  // the user's own file stays
    if (!CopyDataFile(from, to)) {
      ReportFileError(to);
      result = 0;
    }
  }
  return result;
}

int CopyBaseFiles(const std::string& alternative_folder, const std::string& base_folder) {
  if (alternative_folder.empty() || !IsDirectory(alternative_folder)) return 0;
  int result = 1;
  auto folder = [&](const char* name, bool recurse) {
    const std::string from = platform::JoinPath(alternative_folder, name);
    if (IsDirectory(from) && !CopyFolderFiles(from, platform::JoinPath(base_folder, name), recurse))
      result = 0;
  };
  // The knowledge-base file last: its presence tells the next start that the base is complete.
  for (const char* misc : kBaseMiscFiles) {
    const std::string from =
        platform::JoinPath(platform::JoinPath(alternative_folder, "misc"), misc);
    const std::string to = platform::JoinPath(platform::JoinPath(base_folder, "misc"), misc);
    if (!Exists(from) || Exists(to)) continue;
    if (!CreatePathDirectories(to) || !CopyDataFile(from, to)) {
      ReportFileError(to);
      result = 0;
    }
  }
  folder("sym", true);
  folder("lib", false);
  folder("lib2", false);
  folder("lib3", false);
  folder("aq", true);
  return result;
}
