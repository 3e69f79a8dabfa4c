#pragma once
// Backups of modified circuits in the base folder's tmp folder, each with an info file that
// names the circuit and when the backup was made; offering them back after an unclean end;
// and clearing the tmp folder's files before the program ends.
#include <string>

#include "sheets/undo_history.h"  // kStatusDeletingTempFiles

inline constexpr int kMessageRecoverBackup = 572;
inline constexpr int kRecoverQuestionFlags = 204;
// Bit of a row's run state while it runs a single step.
inline constexpr int kRunStateStep = 0x02;

// Writes the backup of circuit row `row` when it is modified and changed since its last
// backup, not while it runs a step. Never reports: a failed backup leaves the old one, and
// is tried again at the next request.
void AutosaveSheet(int row, int force);
// Deletes the backup and info file of a circuit row (after a save and when the row closes).
void DeleteAutosaveFiles(int row);
// Offers every backup of the tmp folder (message 572): Yes loads it into a sheet under the
// circuit's own name (see NewSheetForBackup of the file commands), marked modified. Runs once
// per session; a call while its questions are open does nothing.
void RecoverAutosavedSheets();
// Deletes every backup and info file of the tmp folder (a clean end).
void DeleteTempFiles();
// Deletes the program's temporary files of the tmp folder; 1.
int ClearTempFolder();
// Command 145: every window asked to be saved (the first refusal stops), then the undo and
// temporary files go, the project is compacted and the exit requested. 1 when it went ahead.
int PrepareExit();

namespace session {

// The backup and info file of row N, and whether a leaf of tmp is exactly a backup or an info
// file name (a number of three digits, nothing else).
std::string BackupFilePath(int row);
std::string BackupInfoPath(int row);
bool IsBackupFileName(const std::string& leaf);
bool IsBackupInfoFileName(const std::string& leaf);
// The info file of a backup path: the three characters whose last lies eight before the end
// replaced by "inf".
std::string InfoPathOfBackup(const std::string& backup_path);
// What the recovery question names for a backup: the first line of its info file's text (up to
// a line end or NUL), at most 250 characters, else (no text, or an empty first line) the info
// file's path.
std::string BackupQuestionName(const std::string* info_text, const std::string& info_path);
// The circuit a backup was made of: its info line without the date and time that follow the
// name (`date_fields` words, as the date format writes them); empty when the line holds no
// name before them.
std::string BackupCircuitName(const std::string& info_line, int date_fields);
// For tests: the next RecoverAutosavedSheets runs again.
void ResetBackupRecovery();

}  // namespace session
