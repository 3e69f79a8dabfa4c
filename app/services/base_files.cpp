#include "app/services/base_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <set>
#include <utility>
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

// A copy written whole under a temporary name; null when the source cannot be read or the
// copy cannot be written (nothing is left behind then).
std::unique_ptr<platform::AtomicFileWriter> WriteCopy(
    const std::string& source, const std::string& target,
    platform::AtomicFileWriter::FolderSync folder_sync) {
  if (source.empty() || target.empty()) return nullptr;
  FileDescriptor in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return nullptr;
  struct stat from, to;
  if (::fstat(in.fd, &from) != 0 || !S_ISREG(from.st_mode)) return nullptr;
  // Copying a file onto itself would empty it.
  if (::stat(target.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino)
    return nullptr;
  auto out = std::make_unique<platform::AtomicFileWriter>(
      target, platform::AtomicFileWriter::TemporaryName::kUnique, folder_sync);
  std::vector<char> block(kCopyBlockBytes);
  for (;;) {
    const ssize_t n = ::read(in.fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return nullptr;
    if (n == 0) break;
    if (!out->Write(std::string_view(block.data(), static_cast<std::size_t>(n)))) return nullptr;
  }
  return out;
}

// Copies written whole and held under their temporary names until Place, which puts them all
// on disk with one wait and only then renames them: a new base folder's many small files would
// otherwise wait for the disk one by one.
class PendingCopies {
 public:
  // False when the copy could not be written.
  bool Add(const std::string& source, const std::string& target) {
    auto out = WriteCopy(source, target, platform::AtomicFileWriter::FolderSync::kByCaller);
    if (!out) return false;
    copies_.push_back({std::move(out), target});
    // A bounded number of files held open at once.
    if (copies_.size() >= kFilesHeldAtOnce && !Place()) failed_ = true;
    return true;
  }

  // Syncs, renames and makes the renames durable; false when any copy failed (each is named).
  bool Place() {
    std::vector<platform::AtomicFileWriter*> writers;
    for (Copy& copy : copies_) writers.push_back(copy.out.get());
    platform::SyncWritersTogether(writers);
    std::set<std::string> folders;
    for (Copy& copy : copies_) {
      if (copy.out->Commit()) {
        folders.insert(copy.out->folder());
      } else {
        ReportFileError(copy.target);
        failed_ = true;
      }
    }
    copies_.clear();
    for (const std::string& folder : folders) platform::SyncFolder(folder);
    return !std::exchange(failed_, false);
  }

 private:
  static constexpr std::size_t kFilesHeldAtOnce = 64;
  struct Copy {
    std::unique_ptr<platform::AtomicFileWriter> out;
    std::string target;
  };
  std::vector<Copy> copies_;
  bool failed_ = false;
};

int CopyFolderInto(const std::string& source_folder, const std::string& target_folder, bool recurse,
                   PendingCopies& copies) {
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
      if (recurse && !CopyFolderInto(from, to, true, copies)) result = 0;
      continue;
    }
    if (Exists(to)) continue;  // the user's own file stays
    if (!copies.Add(from, to)) {
      ReportFileError(to);
      result = 0;
    }
  }
  return result;
}

}  // namespace

int CopyDataFile(const std::string& source, const std::string& target) {
  auto out = WriteCopy(source, target, platform::AtomicFileWriter::FolderSync::kOnCommit);
  return out && out->Commit() ? 1 : 0;
}

int CopyFolderFiles(const std::string& source_folder, const std::string& target_folder,
                    bool recurse) {
  PendingCopies copies;
  const int result = CopyFolderInto(source_folder, target_folder, recurse, copies);
  return copies.Place() ? result : 0;
}

int CopyBaseFiles(const std::string& alternative_folder, const std::string& base_folder) {
  if (alternative_folder.empty() || !IsDirectory(alternative_folder)) return 0;
  int result = 1;
  PendingCopies copies;
  auto folder = [&](const char* name, bool recurse) {
    const std::string from = platform::JoinPath(alternative_folder, name);
    if (IsDirectory(from) &&
        !CopyFolderInto(from, platform::JoinPath(base_folder, name), recurse, copies))
      result = 0;
  };
  for (const char* misc : kBaseMiscFiles) {
    const std::string from =
        platform::JoinPath(platform::JoinPath(alternative_folder, "misc"), misc);
    const std::string to = platform::JoinPath(platform::JoinPath(base_folder, "misc"), misc);
    if (!Exists(from) || Exists(to)) continue;
    if (!CreatePathDirectories(to) || !copies.Add(from, to)) {
      ReportFileError(to);
      result = 0;
    }
  }
  folder("sym", true);
  folder("lib", false);
  folder("lib2", false);
  folder("lib3", false);
  folder("snd", false);
  // The knowledge-base files last, once everything else is in place on disk: their presence
  // tells the next start that the base is complete.
  if (!copies.Place()) result = 0;
  folder("aq", true);
  if (!copies.Place()) result = 0;
  return result;
}
