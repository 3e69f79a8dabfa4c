#include "app/session/autosave_files.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>
#include <vector>

#include "app/session/session_host.h"
#include "app/session/session_lines.h"
#include "app/session/shell_settings.h"
#include "names/string_table.h"
#include "sheets/project_archive.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"

namespace session {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kInfoLineShown = 250;
bool g_recovery_done = false;
bool g_recovering = false;
// The backups this run wrote (their leaves): the offer is for what an earlier run left.
std::set<std::string> g_written_here;

std::string LeafOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string FormatRow(int format_index, int row) {
  char leaf[64];
  std::snprintf(leaf, sizeof leaf, names::StringTableText(format_index), row);
  return SessionPath("tmp", leaf);
}

// A leaf that `format` ("xyz%03d.ext") makes for some row 0..999, and nothing else.
bool MatchesRowPattern(const std::string& leaf, int format_index) {
  const std::string format = names::StringTableText(format_index);
  const std::size_t hole = format.find("%03d");
  if (hole == std::string::npos) return false;
  const std::string prefix = format.substr(0, hole);
  const std::string suffix = format.substr(hole + 4);
  if (leaf.size() != prefix.size() + 3 + suffix.size()) return false;
  if (leaf.compare(0, prefix.size(), prefix) != 0) return false;
  if (leaf.compare(prefix.size() + 3, suffix.size(), suffix) != 0) return false;
  return std::all_of(leaf.begin() + static_cast<long>(prefix.size()),
                     leaf.begin() + static_cast<long>(prefix.size()) + 3,
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<fs::path> TmpFiles() {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(SessionPath("tmp", ""), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kind_error;
    if (it->is_regular_file(kind_error)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The info file is a hint (without it the question names the file): written whole under a
// temporary name and renamed, but not synced to disk, so that a backup costs about a save.
void WriteInfoFile(const std::string& path, const std::string& line) {
  const std::string temporary = path + "~";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << line;
    out.close();
    if (!out) {
      std::error_code error;
      fs::remove(temporary, error);
      return;
    }
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) fs::remove(temporary, error);
}

// A backup brought back into row `row` of another number moves, with its info line, to that
// row's name: it is the only copy on disk of what the row holds, and the row its old name
// belongs to would overwrite it at its next backup. A file already under the new name (one
// an earlier run left) stays, and so does the backup then.
void AdoptBackup(const std::string& backup, int row) {
  const std::string target = BackupFilePath(row);
  if (LeafOf(target) == LeafOf(backup)) return;
  std::error_code error;
  if (fs::exists(target, error) || error) return;
  fs::rename(backup, target, error);
  if (error) return;
  g_written_here.insert(LeafOf(target));
  const std::string info = InfoPathOfBackup(backup);
  const std::string target_info = BackupInfoPath(row);
  fs::remove(target_info, error);
  if (fs::exists(info, error)) fs::rename(info, target_info, error);
}

bool IsCircuitRow(int row, const SheetRow** out) {
  const SheetRow* r = GetSheetRow(row);
  if (row < 1 || r == nullptr || r->type != kSheetCircuit) return false;
  *out = r;
  return true;
}

}  // namespace

std::string BackupFilePath(int row) { return FormatRow(names::kStrBackupFileFormat, row); }
std::string BackupInfoPath(int row) { return FormatRow(names::kStrBackupInfoFormat, row); }
bool IsBackupFileName(const std::string& leaf) {
  return MatchesRowPattern(leaf, names::kStrBackupFileFormat);
}
bool IsBackupInfoFileName(const std::string& leaf) {
  return MatchesRowPattern(leaf, names::kStrBackupInfoFormat);
}

std::string InfoPathOfBackup(const std::string& backup_path) {
  if (backup_path.size() < 10) return std::string();
  std::string info = backup_path;
  info.replace(info.size() - 10, 3, "inf");
  return info;
}

std::string BackupQuestionName(const std::string* info_text, const std::string& info_path) {
  if (info_text == nullptr) return info_path;
  // A NUL ends the line too: the question's text is formatted as a C string and would show
  // the name only up to it.
  const std::size_t end = info_text->find_first_of(std::string_view("\r\n\0", 3));
  const std::string line = info_text->substr(0, std::min(end, kInfoLineShown));
  return line.empty() ? info_path : line;
}

std::string BackupCircuitName(const std::string& info_line, int date_fields) {
  std::size_t end = info_line.size();
  for (int field = 0; field < date_fields; ++field) {
    const std::size_t blank = info_line.find_last_of(' ', end == 0 ? 0 : end - 1);
    if (blank == std::string::npos || blank == 0) return std::string();
    end = blank;
  }
  return info_line.substr(0, end);
}

void ResetBackupRecovery() {
  g_recovery_done = false;
  g_recovering = false;
  g_written_here.clear();
}

}  // namespace session

using session::GetSessionHost;

void AutosaveSheet(int row, int force) {
  (void)force;  // a request always writes what changed; an unchanged circuit has its backup
  const SheetRow* r = nullptr;
  if (!session::IsCircuitRow(row, &r)) return;
  if ((r->run_state & kRunStateStep) != 0 || (r->flags & kSheetModified) == 0 ||
      (r->flags & kSheetModifiedSeen) == 0)
    return;
  std::error_code error;
  std::filesystem::create_directories(SessionPath("tmp", ""), error);
  const std::string backup = session::BackupFilePath(row);
  // Until the first tick has offered what an earlier run left, a backup of that run under
  // this row's name is kept; the change stays marked and is backed up at a later request.
  if (!session::g_recovery_done && session::g_written_here.count(session::LeafOf(backup)) == 0 &&
      std::filesystem::exists(backup, error))
    return;
  // The save replaces the old backup only once the new one is whole.
  if (SaveDocument(row, backup.c_str(), 0, 0) == 0) return;
  // The change is in the backup now; a failed save above keeps the bit for the next request.
  ClearSheetFlags(row, kSheetModifiedSeen);
  session::g_written_here.insert(session::LeafOf(backup));
  const std::string name = r->name.value_or(std::string());
  const std::string line = name + " " + GetSessionHost().FormatLocalDate(std::time(nullptr)) + "\n";
  session::WriteInfoFile(session::BackupInfoPath(row), line);
}

void DeleteAutosaveFiles(int row) {
  const SheetRow* r = nullptr;
  if (!session::IsCircuitRow(row, &r)) return;
  const std::string backup = session::BackupFilePath(row);
  // An earlier run's backup under this row's name waits for its offer.
  const std::string leaf = session::LeafOf(backup);
  if (!session::g_recovery_done && session::g_written_here.count(leaf) == 0) return;
  session::g_written_here.erase(leaf);
  std::error_code error;
  std::filesystem::remove(backup, error);
  std::filesystem::remove(session::BackupInfoPath(row), error);
}

void RecoverAutosavedSheets() {
  using namespace session;
  // Once a session; the message boxes let the timer tick meanwhile.
  if (g_recovery_done || g_recovering) return;
  g_recovering = true;
  SessionHost& host = GetSessionHost();
  for (const std::filesystem::path& file : TmpFiles()) {
    if (!IsBackupFileName(file.filename().string())) continue;
    // A backup this run made (a check before the first tick) is no left-over.
    if (g_written_here.count(file.filename().string()) != 0) continue;
    const std::string backup = file.string();
    const std::string info = InfoPathOfBackup(backup);
    std::string text;
    const bool read = ReadWholeFile(info, &text);
    const std::string shown = BackupQuestionName(read ? &text : nullptr, info);
    host.SetHelpContext(0);
    if (host.ShowMessage(kMessageRecoverBackup, shown, kRecoverQuestionFlags) != kAnswerYes)
      continue;
    // The info line names the circuit before the date and time: the backup comes back under
    // that name, so that Save writes the user's file and not a new one in the current folder.
    const std::string date = host.FormatLocalDate(std::time(nullptr));
    const int date_fields = 1 + static_cast<int>(std::count(date.begin(), date.end(), ' '));
    const bool named = read && shown != info;
    const int row =
        host.NewSheetForBackup(named ? BackupCircuitName(shown, date_fields) : std::string());
    if (row < 1) continue;
    if (LoadCircuitFile(row, backup.c_str(), 0, 0, -1) != 0) {
      SetSheetFlags(row, GetSheetFlags(row) | kSheetModified);
      AdoptBackup(backup, row);
      ZoomSheetToFit(row);  // the new window shows what came back, whole
      host.RedrawSheet(row);
    } else {
      host.ReportFileError(backup);
    }
  }
  g_recovering = false;
  g_recovery_done = true;
}

void DeleteTempFiles() {
  std::error_code error;
  for (const std::filesystem::path& file : session::TmpFiles()) {
    const std::string leaf = file.filename().string();
    if (session::IsBackupFileName(leaf) || session::IsBackupInfoFileName(leaf))
      std::filesystem::remove(file, error);
  }
}

int ClearTempFolder() {
  session::SessionHost& host = GetSessionHost();
  host.ShowStatusText(kStatusDeletingTempFiles);
  const std::string suffix = names::StringTableText(names::kStrTempFileSuffix);
  std::error_code error;
  for (const std::filesystem::path& file : session::TmpFiles()) {
    const std::string leaf = file.filename().string();
    if (leaf.size() > suffix.size() &&
        leaf.compare(leaf.size() - suffix.size(), suffix.size(), suffix) == 0)
      std::filesystem::remove(file, error);
  }
  host.ShowStatusText(0);
  return 1;
}

int PrepareExit() {
  for (int row = 1; row < SheetRowCount(); ++row)
    if (ConfirmSaveSheet(row) != 0) return 0;  // kept, or its save failed
  DeleteUndoTempFiles();
  ClearTempFolder();
  CompactProject();
  GetSessionHost().RequestApplicationExit();
  return 1;
}
