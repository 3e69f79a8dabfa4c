// Packing a project's member files into its archive and unpacking them again.
#include "sheets/project_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/error_report.h"
#include "core/message_texts.h"
#include "kb/circuit_host.h"
#include "names/string_table.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "sheets/file_shell.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"

namespace {

namespace fs = std::filesystem;

// Unpacked members whose files are held open before they are synced and renamed together.
constexpr std::size_t kMembersWrittenAtOnce = 32;

ArchiveTestHooks g_hooks;
long g_bytes_written = 0;

void ReportFile(const std::string& path) { GetCircuitHost().ReportFileError(path); }

bool Exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

// Every write of the archive goes through here, so that a failure anywhere is seen.
bool WriteArchive(std::FILE* archive, const void* bytes, std::size_t length) {
  if (g_hooks.fail_after_bytes >= 0 &&
      g_bytes_written + static_cast<long>(length) > g_hooks.fail_after_bytes)
    return false;
  if (std::fwrite(bytes, 1, length, archive) != length) return false;
  g_bytes_written += static_cast<long>(length);
  return true;
}

std::string StatusText(int message, const char* format, const std::string& path) {
  const char* text = GetMessageText(message);
  const int length = std::snprintf(nullptr, 0, format, text ? text : "", path.c_str());
  std::string out(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, text ? text : "", path.c_str());
  out.resize(out.size() - 1);
  return out;
}

// Puts the archive back to `size` bytes: a member that could not be copied whole leaves
// nothing behind.
bool CutArchive(std::FILE* archive, long size) {
  return std::fflush(archive) == 0 && ::ftruncate(fileno(archive), size) == 0 &&
         std::fseek(archive, size, SEEK_SET) == 0;
}

struct ArchiveMember {
  std::string stored;
  long long size = 0;
  long long time = 0;
};

// Reads a decimal number and what follows it; false when there is none or it overflows.
bool ReadNumber(const char*& at, long long* value) {
  while (*at == ' ') ++at;
  char* end = nullptr;
  errno = 0;
  *value = std::strtoll(at, &end, 10);
  if (end == at || errno != 0) return false;
  at = end;
  return true;
}

// Parses a header within its 255 bytes. The older form "<path> <size> <time> "<name>"" is
// read as a member named by the path's folder and the quoted name.
bool ParseHeader(const char* text, ArchiveMember* member) {
  const char* at = text;
  if (*text != '"') {
    const char* first_blank = std::strchr(text, ' ');
    const char* quote = std::strchr(text, '"');
    if (!first_blank || !quote) return false;
    const std::string path(text, first_blank);
    at = first_blank;
    if (!ReadNumber(at, &member->size) || !ReadNumber(at, &member->time)) return false;
    const char* name_end = std::strchr(quote + 1, '"');
    const std::string name(quote + 1, name_end ? name_end : quote + 1 + std::strlen(quote + 1));
    const std::size_t cut = path.find_last_of("\\/");
    member->stored = (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + name;
  } else {
    const char* close = std::strchr(text + 1, '"');
    if (!close) return false;
    member->stored.assign(text + 1, close);
    at = close + 1;
    if (!ReadNumber(at, &member->size) || !ReadNumber(at, &member->time)) return false;
    while (*at == ' ') ++at;
    if (!*at) return false;  // the file name must follow
  }
  return member->size >= 0;
}

bool IsBelow(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  const fs::path full = fs::weakly_canonical(path, error);
  if (error) return false;
  const fs::path base = fs::weakly_canonical(folder, error);
  if (error) return false;
  auto b = base.begin(), p = full.begin();
  for (; b != base.end() && !b->empty(); ++b, ++p)
    if (p == full.end() || *p != *b) return false;
  return true;
}

// Where a stored name unpacks; empty for a name that must not be written (empty, "..", a drive
// letter, a folder, or a place outside its root through a link).
std::string TargetOf(const std::string& stored) {
  if (stored.empty()) return {};
  if (stored.size() >= 2 && std::isalpha(static_cast<unsigned char>(stored[0])) && stored[1] == ':')
    return {};
  const std::string name = platform::NormalizeSeparators(stored);
  if (name.back() == '/') return {};
  for (const fs::path& part : fs::path(name))
    if (part == "..") return {};
  const ProjectSettings& settings = GetProjectSettings();
  const std::string base = stored[0] == '/' ? settings.archive_root : settings.program_folder;
  const std::string rest = stored[0] == '\\' || stored[0] == '/' ? name.substr(1) : name;
  if (rest.empty()) return {};
  const std::string target = platform::JoinPath(platform::NormalizeSeparators(base), rest);
  return IsBelow(target, platform::NormalizeSeparators(base)) ? target : std::string();
}

void SetFileTime(const std::string& path, long long time) {
  struct timeval times[2] = {};
  times[0].tv_sec = static_cast<time_t>(time);
  times[1].tv_sec = static_cast<time_t>(time);
  ::utimes(path.c_str(), times);
}

// True when the regular file at `target` holds exactly the `size` bytes that follow in the
// archive; the archive's position is left where it was.
bool TargetHoldsMember(std::FILE* archive, long long size, const std::string& target,
                       std::vector<char>& buffer) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != size)
    return false;
  const long start = std::ftell(archive);
  const int file = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  if (start < 0 || file < 0) {
    if (file >= 0) ::close(file);
    return false;
  }
  // Halves of the copy buffer: the archive's piece and the file's.
  const std::size_t half = buffer.size() / 2;
  char* ours = buffer.data();
  char* theirs = buffer.data() + half;
  bool same = true;
  for (long long done = 0; same && done < size;) {
    const std::size_t want = static_cast<std::size_t>(std::min<long long>(size - done, half));
    same = ::pread(fileno(archive), ours, want, static_cast<off_t>(start + done)) ==
               static_cast<ssize_t>(want) &&
           ::pread(file, theirs, want, static_cast<off_t>(done)) == static_cast<ssize_t>(want) &&
           std::memcmp(ours, theirs, want) == 0;
    done += static_cast<long long>(want);
  }
  ::close(file);
  return same;
}

// Copies the member's bytes into `out` (or past them when null). False when the archive ended
// first.
bool CopyMemberBytes(std::FILE* archive, long long size, platform::AtomicFileWriter* out,
                     std::vector<char>& buffer) {
  long long left = size;
  while (left > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<long long>(left, kArchiveCopyBlock));
    const std::size_t got = std::fread(buffer.data(), 1, want, archive);
    if (got > 0 && out) out->Write(std::string_view(buffer.data(), got));
    left -= static_cast<long long>(got);
    if (got < want) return false;
  }
  return true;
}

// Copies the member's bytes into `out` from the archive file directly, without passing them
// through the buffer; the same result as CopyMemberBytes. When `out` cannot take them, the
// rest is read past so that a short archive is still seen.
bool CopyMemberInto(std::FILE* archive, long long size, platform::AtomicFileWriter* out,
                    std::vector<char>& buffer) {
  const long start = std::ftell(archive);
  if (start < 0 || !out->ok()) return CopyMemberBytes(archive, size, out, buffer);
  const long long copied = out->CopyFrom(fileno(archive), start, size);
  if (std::fseek(archive, start + static_cast<long>(copied), SEEK_SET) != 0) return false;
  if (copied == size) return true;
  if (out->ok()) return false;  // the archive ended first
  return CopyMemberBytes(archive, size - copied, nullptr, buffer);
}

}  // namespace

void SetArchiveTestHooks(const ArchiveTestHooks& hooks) { g_hooks = hooks; }

ArchiveAppend AppendArchiveMember(std::FILE* archive, const char* path) {
  if (!archive || !path) return ArchiveAppend::kLeftOut;
  struct stat status {};
  if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode)) {
    ReportFile(path);
    return ArchiveAppend::kLeftOut;
  }
  CircuitHost& host = GetCircuitHost();
  host.SetStatusPaneText(StatusText(kMessagePackingMember, "%s %s", path), 0);
  const std::string stored = StoredMemberName(path);
  const std::string name = platform::FileName(platform::NormalizeSeparators(path));
  char header[kArchiveHeaderSize + 1] = {};
  const int length = std::snprintf(header, sizeof header, "\"%s\" %ld %ld \"%s\"", stored.c_str(),
                                   static_cast<long>(status.st_size),
                                   static_cast<long>(status.st_mtime), name.c_str());
  // The header must read back: within its bytes, with a name that no quote ends early.
  if (length < 0 || length >= kArchiveHeaderSize || stored.find('"') != std::string::npos ||
      name.find('"') != std::string::npos) {
    ReportFile(path);
    return ArchiveAppend::kLeftOut;
  }
  std::FILE* in = std::fopen(path, "rb");
  if (!in) {
    ReportFile(path);
    return ArchiveAppend::kLeftOut;
  }
  const long start = std::ftell(archive);
  bool archive_ok = start >= 0 && WriteArchive(archive, header, kArchiveHeaderSize);
  if (archive_ok && g_hooks.before_copy) g_hooks.before_copy(path);
  std::vector<char> buffer(
      static_cast<std::size_t>(std::min<long long>(status.st_size, kArchiveCopyBlock)) + 1);
  long long left = status.st_size;
  while (archive_ok && left > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<long long>(left, kArchiveCopyBlock));
    const std::size_t got = std::fread(buffer.data(), 1, want, in);
    if (got > 0) archive_ok = WriteArchive(archive, buffer.data(), got);
    left -= static_cast<long long>(got);
    if (got < want) break;
  }
  // A member that shrank or grew while it was copied would not read back as its header says.
  const bool whole = left == 0 && std::fgetc(in) == EOF && !std::ferror(in);
  std::fclose(in);
  if (!archive_ok) return ArchiveAppend::kArchiveFailed;
  if (!whole) {
    ReportFile(path);
    return CutArchive(archive, start) ? ArchiveAppend::kLeftOut : ArchiveAppend::kArchiveFailed;
  }
  return ArchiveAppend::kAppended;
}

int CompactProject() {
  const ProjectRecord* record = GetProjectRecord();
  if (!record || !IsProjectOptionOn(kCompactProjectKey)) return 0;
  const std::string archive_path = record->base_name + ".cta";
  const std::string previous_path = record->base_name + ".$$$";
  if (Exists(previous_path)) {
    ReportErrorCode(kErrorPackingLeftOver, kKbModuleA, kKbModuleB);
    return 0;
  }
  const bool had_archive = Exists(archive_path);
  if (had_archive && std::rename(archive_path.c_str(), previous_path.c_str()) != 0) {
    ReportFile(archive_path);
    return 0;
  }
  const auto put_back = [&] {
    if (had_archive) std::rename(previous_path.c_str(), archive_path.c_str());
  };
  std::FILE* archive = std::fopen(archive_path.c_str(), "wb");
  if (!archive) {
    ReportFile(archive_path);
    put_back();
    return 0;
  }
  CircuitHost& host = GetCircuitHost();
  host.ShowStatusText(kStatusPacking);
  g_bytes_written = 0;
  std::vector<std::string> packed;
  bool failed = false;
  for (const std::string& member : record->members) {
    if (IsFolder(member.c_str()) || !Exists(member)) continue;
    const ArchiveAppend result = AppendArchiveMember(archive, member.c_str());
    if (result == ArchiveAppend::kAppended) packed.push_back(member);
    if (result == ArchiveAppend::kArchiveFailed) {
      failed = true;
      break;
    }
  }
  if (std::fflush(archive) != 0 || std::ferror(archive)) failed = true;
  if (std::fclose(archive) != 0) failed = true;
  host.ShowStatusText(0);
  if (failed) {
    ReportFile(archive_path);
    std::remove(archive_path.c_str());
    put_back();
    return 0;
  }
  // Members go only once the archive holding them is closed whole.
  if (IsProjectOptionOn(kRemoveProjectFilesKey)) {
    for (const std::string& member : packed)
      if (!IsFolder(member.c_str())) std::remove(member.c_str());
  }
  if (had_archive) std::remove(previous_path.c_str());
  return 1;
}

int UnpackProjectArchive(const char* base_name) {
  if (!base_name || !IsProjectOptionOn(kCompactProjectKey)) return 0;
  const std::string archive_path = std::string(base_name) + ".cta";
  if (!Exists(archive_path)) return 0;
  CircuitHost& host = GetCircuitHost();
  host.ShowStatusText(kStatusUnpacking);
  const int result = ReadProjectArchive(archive_path.c_str());
  host.ShowStatusText(0);
  return result;
}

int ReadProjectArchive(const char* archive_path) {
  std::FILE* archive = archive_path ? std::fopen(archive_path, "rb") : nullptr;
  if (!archive) {
    ReportFile(archive_path ? archive_path : "");
    return 0;
  }
  CircuitHost& host = GetCircuitHost();
  FileShell& shell = GetFileShell();
  std::vector<char> buffer(kArchiveCopyBlock);
  std::set<std::string> written_folders;
  // Members written whole but not yet renamed into place. Their bytes go to disk while the
  // next ones are copied and are synced together before the first rename, so a crash never
  // leaves a member cut short.
  struct Written {
    std::unique_ptr<platform::AtomicFileWriter> out;
    std::string target;
    long long time = 0;
  };
  std::vector<Written> written;
  std::set<std::string> written_targets;
  const auto place_written = [&] {
    std::vector<platform::AtomicFileWriter*> writers;
    for (Written& member : written) writers.push_back(member.out.get());
    platform::SyncWritersTogether(writers);
    for (Written& member : written) {
      if (!member.out->Commit()) {
        ReportFile(member.target);
      } else {
        written_folders.insert(member.out->folder());
      }
      if (Exists(member.target)) SetFileTime(member.target, member.time);
    }
    written.clear();
    written_targets.clear();
  };
  char header[kArchiveHeaderSize + 1];
  for (;;) {
    const std::size_t got = std::fread(header, 1, kArchiveHeaderSize, archive);
    if (got == 0) break;
    header[got] = '\0';
    ArchiveMember member;
    // A header cut short, or one that does not parse, leaves no way to find the next member.
    if (got < static_cast<std::size_t>(kArchiveHeaderSize) || !ParseHeader(header, &member)) {
      ReportFile(archive_path);
      break;
    }
    const std::string target = TargetOf(member.stored);
    if (target.empty()) {
      ReportFile(member.stored);
      if (!CopyMemberBytes(archive, member.size, nullptr, buffer)) break;
      continue;
    }
    // A name the archive holds twice is decided against the first one in place.
    if (written_targets.count(target) != 0) place_written();
    struct stat status {};
    const bool exists = ::stat(target.c_str(), &status) == 0;
    const bool write = !exists || status.st_mtime < member.time;
    bool complete = true;
    // An older file that already holds the member's bytes only takes its time: writing them
    // again would change nothing but cost a wait for the disk.
    if (write && exists && TargetHoldsMember(archive, member.size, target, buffer)) {
      complete = std::fseek(archive, static_cast<long>(member.size), SEEK_CUR) == 0;
    } else if (write) {
      if (!shell.CreatePathDirectories(target)) ReportFile(target);
      host.SetStatusPaneText(
          StatusText(kMessageUnpackingMember,
                     names::StringTableText(names::kStrProjectUnpackStatusFormat), target),
          0);
      auto out = std::make_unique<platform::AtomicFileWriter>(
          target, platform::AtomicFileWriter::TemporaryName::kUnique,
          platform::AtomicFileWriter::FolderSync::kByCaller);
      complete = CopyMemberInto(archive, member.size, out.get(), buffer);
      if (!complete) {
        ReportFile(archive_path);
      } else if (out->ok()) {
        out->StartWriteBack();
        written.push_back({std::move(out), target, member.time});
        written_targets.insert(target);
        // A bounded number held open at once.
        if (written.size() >= kMembersWrittenAtOnce) place_written();
        continue;
      } else if (!out->Commit()) {
        ReportFile(target);
      }
    } else {
      complete = CopyMemberBytes(archive, member.size, nullptr, buffer);
      if (!complete) ReportFile(archive_path);
    }
    if (!complete) break;
    // Written or kept, the file carries the archive's time.
    if (Exists(target)) SetFileTime(target, member.time);
  }
  std::fclose(archive);
  place_written();
  // Each member's bytes reached the disk before its rename; the renames are made durable
  // here, once a folder instead of once a member.
  for (const std::string& folder : written_folders) platform::SyncFolder(folder);
  return 1;
}
