#include "platform/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace platform {
namespace {

constexpr size_t kBufferLimit = 64 * 1024;
AtomicFileObserver g_observer = nullptr;

void Observe(AtomicFileStep step, const std::string& temporary) {
  if (g_observer != nullptr) g_observer(step, temporary);
}

// Replace the file a symbolic link points to, not the link itself.
std::string FollowLink(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The process umask without changing it (umask() itself would race with other threads).
mode_t CurrentUmask() {
  FILE* status = std::fopen("/proc/self/status", "r");
  mode_t mask = 022;
  if (status == nullptr) return mask;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    unsigned value = 0;
    if (std::sscanf(line, "Umask: %o", &value) == 1) {
      mask = static_cast<mode_t>(value);
      break;
    }
  }
  std::fclose(status);
  return mask;
}

}  // namespace

unsigned FileModeForReplacing(const std::string& target) {
  struct stat st {};
  if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  return 0666 & ~CurrentUmask();
}

AtomicFileWriter::AtomicFileWriter(std::string path, TemporaryName naming, FolderSync folder_sync)
    : target_(FollowLink(path)), folder_sync_(folder_sync) {
  if (target_.empty()) {
    error_ = "no file name given";
    return;
  }
  if (naming == TemporaryName::kLastCharacterTilde && target_.back() != '~' &&
      target_.back() != '/') {
    std::string tilde = target_;
    tilde.back() = '~';
    // O_NOFOLLOW: a link planted under the temporary's known name is not written through.
    fd_ = open(tilde.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      Fail("cannot create " + tilde);
      return;
    }
    temp_path_ = tilde;
    if (fchmod(fd_, FileModeForReplacing(target_)) != 0)
      Fail("cannot set permissions of " + temp_path_);
    return;
  }
  std::string pattern = FolderOf(target_) + "/.";
  const size_t slash = target_.rfind('/');
  pattern += (slash == std::string::npos ? target_ : target_.substr(slash + 1)) + ".XXXXXX";
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) {
    Fail("cannot create a temporary file beside " + target_);
    return;
  }
  temp_path_ = pattern;
  if (fchmod(fd_, FileModeForReplacing(target_)) != 0)
    Fail("cannot set permissions of " + temp_path_);
}

std::string AtomicFileWriter::folder() const { return FolderOf(target_); }

AtomicFileWriter::~AtomicFileWriter() {
  if (!committed_) Discard();
}

void AtomicFileWriter::Fail(const std::string& what) {
  if (error_.empty()) error_ = what + ": " + std::strerror(errno);
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_path_.empty()) unlink(temp_path_.c_str());
  temp_path_.clear();
}

bool AtomicFileWriter::WriteAll(const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write " + temp_path_);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  synced_ = synced_ && size == 0;
  return true;
}

bool AtomicFileWriter::FlushBuffer() {
  const bool written = WriteAll(buffer_.data(), buffer_.size());
  buffer_.clear();
  return written;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!ok() || committed_) return false;
  // A large piece goes straight out instead of through the buffer.
  if (buffer_.empty() && bytes.size() >= kBufferLimit) return WriteAll(bytes.data(), bytes.size());
  buffer_.append(bytes);
  return buffer_.size() < kBufferLimit || FlushBuffer();
}

long long AtomicFileWriter::CopyFrom(int from, long long offset, long long count) {
  if (!ok() || committed_ || count <= 0 || !FlushBuffer()) return 0;
  synced_ = false;
  long long done = 0;
  // In the kernel first; any refusal or error goes on by reading and writing, which tells a
  // source that cannot be read from a target that cannot be written.
  while (done < count) {
    loff_t in = static_cast<loff_t>(offset + done);
    const ssize_t n =
        ::copy_file_range(from, &in, fd_, nullptr, static_cast<size_t>(count - done), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  std::vector<char> piece;
  while (done < count && ok()) {
    piece.resize(static_cast<size_t>(std::min<long long>(count - done, 1 << 20)));
    const ssize_t n = ::pread(from, piece.data(), piece.size(), static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (!WriteAll(piece.data(), static_cast<size_t>(n))) break;
    done += n;
  }
  return done;
}

void AtomicFileWriter::StartWriteBack() {
  if (!ok() || committed_ || !FlushBuffer()) return;
  // Only a hint: Commit's fsync is what makes the bytes durable.
  ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool AtomicFileWriter::Commit() {
  if (committed_) return ok();
  if (ok() && FlushBuffer()) {
    if (!synced_ && fsync(fd_) != 0) Fail("cannot flush " + temp_path_ + " to disk");
    if (!synced_ && ok()) Observe(AtomicFileStep::kBytesOnDisk, temp_path_);
  }
  if (ok()) {
    // A failed close can mean the data never reached the disk (network file systems).
    const int result = close(fd_);
    fd_ = -1;
    if (result != 0) Fail("cannot close " + temp_path_);
  }
  if (ok() && std::rename(temp_path_.c_str(), target_.c_str()) != 0) {
    Fail("cannot replace " + target_);
  }
  if (ok()) Observe(AtomicFileStep::kRenamed, temp_path_);
  if (!ok()) {
    Discard();
    return false;
  }
  committed_ = true;
  temp_path_.clear();
  if (folder_sync_ == FolderSync::kOnCommit) SyncFolder(FolderOf(target_));
  return true;
}

void SyncWritersTogether(const std::vector<AtomicFileWriter*>& writers) {
  std::vector<AtomicFileWriter*> waiting;
  for (AtomicFileWriter* writer : writers) {
    if (writer != nullptr && writer->ok() && !writer->committed_ && writer->FlushBuffer())
      waiting.push_back(writer);
  }
  // Since the file system's write-back errors are reported to syncfs, a success vouches for
  // every file on it, these included; a failure leaves each to its own fsync, which tells them
  // apart.
  while (!waiting.empty()) {
    struct stat first {};
    if (fstat(waiting.front()->fd_, &first) != 0) return;
    const bool synced = syncfs(waiting.front()->fd_) == 0;
    std::vector<AtomicFileWriter*> elsewhere;
    for (AtomicFileWriter* writer : waiting) {
      struct stat st {};
      if (fstat(writer->fd_, &st) == 0 && st.st_dev == first.st_dev) {
        writer->synced_ = synced;
        if (synced) Observe(AtomicFileStep::kBytesOnDisk, writer->temp_path_);
      } else {
        elsewhere.push_back(writer);
      }
    }
    waiting.swap(elsewhere);
  }
}

// The new file is in place either way; this makes the rename itself durable.
void SyncFolder(const std::string& folder) {
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

void SetAtomicFileObserver(AtomicFileObserver observer) { g_observer = observer; }

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  AtomicFileWriter writer(path);
  writer.Write(bytes);
  const bool written = writer.Commit();
  if (!written && error != nullptr) *error = writer.error();
  return written;
}

}  // namespace platform
