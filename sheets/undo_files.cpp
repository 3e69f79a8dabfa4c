// Temporary files of the undo history.
#include "sheets/undo_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "kb/circuit_host.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_internal.h"

namespace {

constexpr std::string_view kTempPrefix = "kestrane-undo-";
constexpr const char* kTempFolderName = "tmp";

long g_undo_write_limit = -1;
bool g_undo_fail_close = false;

// A stream that stops writing at the fault limit, for tests of failed snapshots.
struct FaultyStream {
  std::FILE* file;
  long written;
};

// A block is refused whole when it would pass the limit: with a limit of 100 and 60 bytes written,
// a block of 50 leaves the file at 60.
ssize_t FaultyWrite(void* cookie, const char* data, size_t size) {
  auto* s = static_cast<FaultyStream*>(cookie);
  if (g_undo_write_limit >= 0 && s->written + static_cast<long>(size) > g_undo_write_limit) {
    errno = ENOSPC;
    return -1;
  }
  const size_t n = std::fwrite(data, 1, size, s->file);
  s->written += static_cast<long>(n);
  return n == size ? static_cast<ssize_t>(n) : -1;
}

int FaultyClose(void* cookie) {
  auto* s = static_cast<FaultyStream*>(cookie);
  const int result = std::fclose(s->file);
  delete s;
  return g_undo_fail_close ? -1 : result;
}

}  // namespace

void SetUndoFileFaults(long write_limit, bool fail_close) {
  g_undo_write_limit = write_limit;
  g_undo_fail_close = fail_close;
}

// Any stat failure reads as absent, so this is only a first look; the exclusive open in
// OpenUndoFileForWriting is what keeps an existing file from being replaced.
bool UndoFileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::FILE* OpenUndoFileForWriting(const std::string& path) {
  // "x": never replace a file that exists.
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (!file || (g_undo_write_limit < 0 && !g_undo_fail_close)) return file;
  cookie_io_functions_t functions{nullptr, FaultyWrite, nullptr, FaultyClose};
  std::FILE* faulty = fopencookie(new FaultyStream{file, 0}, "wb", functions);
  if (!faulty) std::fclose(file);
  return faulty;
}

bool CloseUndoWrittenFile(std::FILE* file, const std::string& path) {
  if (!file) return false;
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  // Closed whatever the flush gave, so the handle is released on failure too; fclose can still
  // report an error after a good flush.
  const bool closed = std::fclose(file) == 0;
  if (flushed && closed) return true;
  std::remove(path.c_str());
  return false;
}

bool MoveUndoFile(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  // The exclusive open fails when `to` exists, and that file is then left alone: only a copy made
  // here is removed below.
  std::FILE* out = OpenUndoFileForWriting(to);
  if (!out) {
    std::fclose(in);
    return false;
  }
  char buffer[65536];
  bool ok = true;
  size_t n;
  while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    ok = std::fwrite(buffer, 1, n, out) == n;
  ok = ok && !std::ferror(in);
  std::fclose(in);
  // The close stands first in the test so that it runs even after a failed copy.
  if (!CloseUndoWrittenFile(out, to) || !ok) {
    std::remove(to.c_str());
    return false;
  }
  if (std::remove(from.c_str()) != 0) {
    // The source stays: the copy would be a second file the user never made.
    std::remove(to.c_str());
    return false;
  }
  return true;
}

namespace undo_detail {

std::string UndoTempFolder() {
  std::string base = GetSheetTable().options.base_folder;
  if (base.empty()) base = ".";
  if (base.back() != '/') base += '/';
  return base + kTempFolderName;
}

// Gives a free name and does not create the file. A folder that could not be made goes unnoticed
// here and shows when the caller opens the path. The result is empty after 100,000 taken numbers.
std::string NewUndoTempFile(const char* extension) {
  const std::string folder = UndoTempFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  UndoContext& c = GetUndoContext();
  // The counter only grows, and a number whose file exists is passed over: a live entry's
  // file is never replaced.
  for (int attempt = 0; attempt < 100000; ++attempt) {
    const std::string path = folder + "/" + std::string(kTempPrefix) +
                             std::to_string(c.next_temp_number++) + "." + extension;
    if (!UndoFileExists(path)) return path;
  }
  return std::string();
}

// Accepts "kestrane-undo-12.geo" but not "kestrane-undo-.geo" (no digit) or "kestrane-undo-12" (no
// dot). What follows the dot is not looked at, so files of every extension pass.
bool IsUndoTempFileName(const std::string& leaf) {
  if (leaf.compare(0, kTempPrefix.size(), kTempPrefix) != 0) return false;
  size_t i = kTempPrefix.size();
  const size_t digits = i;
  while (i < leaf.size() && leaf[i] >= '0' && leaf[i] <= '9') ++i;
  return i > digits && i < leaf.size() && leaf[i] == '.';
}

}  // namespace undo_detail

// Removes by name alone, without asking the history: an entry whose snapshot lies in one of these
// files can no longer be applied afterwards.
int DeleteUndoTempFiles() {
  CircuitHost& host = GetCircuitHost();
  host.ShowStatusText(kStatusDeletingTempFiles);
  std::error_code error;
  const std::filesystem::path folder = undo_detail::UndoTempFolder();
  // A missing folder sets `error` at once and the loop is skipped. An error from a single file
  // does not end the loop, because increment overwrites it before the condition is tested again.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    if (undo_detail::IsUndoTempFileName(it->path().filename().string()))
      std::filesystem::remove(it->path(), error);
  }
  host.ShowStatusText(0);
  return 1;
}
