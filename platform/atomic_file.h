#pragma once
// Replacing a file so that a failed save never leaves the user with less than before:
// the new bytes go to a temporary file in the same folder, are flushed to disk, the close is
// checked, and only then is the temporary renamed over the old file.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The permissions a file written at `target` through a temporary gets: those of the file it
// replaces, else what a newly created file gets (0666 less the process umask). A temporary is
// made private (0600) and would hand that on to the user's file with the rename.
unsigned FileModeForReplacing(const std::string& target);

// Writes `bytes` as the new content of `path`. On failure returns false, puts a readable reason
// in `*error` (when given), removes the temporary file and leaves any old file untouched.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// Streaming form for writers that produce a file piece by piece. Nothing is visible at `path`
// until Commit() succeeds; destroying the writer without a commit discards what was written.
//
//   AtomicFileWriter out(path);
//   out.Write(header); out.Write(body);
//   if (!out.Commit()) report(out.error());
class AtomicFileWriter {
 public:
  // How the temporary beside the target is named: a fresh unique name, or the name an outside
  // process watches for, the target's with its last character replaced by '~' ("a.txt" is
  // written as "a.tx~"; a stale one is overwritten). A target that already ends in '~' gets a
  // unique name, so the temporary never is the target itself.
  enum class TemporaryName { kUnique, kLastCharacterTilde };
  // Whether Commit also makes the rename durable by syncing the folder, or leaves that to a
  // caller replacing many files in one folder (SyncFolder once at the end). The new bytes are
  // on disk before the rename either way, so a crash never shows a file with less.
  enum class FolderSync { kOnCommit, kByCaller };

  explicit AtomicFileWriter(std::string path, TemporaryName naming = TemporaryName::kUnique,
                            FolderSync folder_sync = FolderSync::kOnCommit);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False once anything has failed (including opening the temporary); later calls do nothing.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The folder the file is replaced in (behind any symbolic link), for SyncFolder.
  std::string folder() const;

  bool Write(std::string_view bytes);
  // Appends up to `count` bytes of the open file `from` starting at `offset`, copied inside the
  // kernel where it can. Returns how many were appended: fewer when `from` ended or could not
  // be read; a failure to write shows in ok().
  long long CopyFrom(int from, long long offset, long long count);
  // Flushes what is buffered and asks the system to start writing it to disk without waiting,
  // so that a later Commit, which still waits for every byte, finds most already written. For
  // callers writing many files before committing them.
  void StartWriteBack();
  // Flushes, syncs, closes and renames over the target. Only the first call does the work.
  // The sync is skipped when SyncWritersTogether already put every byte on disk.
  bool Commit();

 private:
  bool FlushBuffer();
  bool WriteAll(const char* data, size_t size);
  void Fail(const std::string& what);  // records the first error with errno's text
  void Discard();                      // closes and removes the temporary

  std::string target_;     // the file being replaced (symbolic links followed)
  std::string temp_path_;  // empty when no temporary exists
  int fd_ = -1;
  std::string buffer_;
  std::string error_;
  bool committed_ = false;
  bool synced_ = false;  // every byte written is on disk
  FolderSync folder_sync_ = FolderSync::kOnCommit;

  friend void SyncWritersTogether(const std::vector<AtomicFileWriter*>& writers);
};

// Puts the bytes of all `writers` on disk at once: one sync of the file system they lie on
// instead of one wait for the disk a file. A writer this could not vouch for is synced by its
// own Commit as before, so each file's bytes are on disk before its rename either way.
void SyncWritersTogether(const std::vector<AtomicFileWriter*>& writers);

// Makes the renames done in `folder` durable.
void SyncFolder(const std::string& folder);

// Test seam: what a crash can leave depends on the order of these steps, so a test can watch
// it. `temporary` names the file being written; null stops the watching.
enum class AtomicFileStep { kBytesOnDisk, kRenamed };
using AtomicFileObserver = void (*)(AtomicFileStep step, const std::string& temporary);
void SetAtomicFileObserver(AtomicFileObserver observer);

}  // namespace platform
