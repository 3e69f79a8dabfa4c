/*
 * Carries symbol files between library folders, out to a single named file, from a circuit
 * selection into a library, and off the disk. The folder of a library is the name of its sheet
 * row, and the selected entries, questions, status texts and window refreshes come from the
 * installed session host. A copied or saved symbol is first written as a file, then gets a line
 * appended to pos.txt in the target folder, and only then is the window listed anew. Deletion
 * removes the file before the window entry, so a failure leaves the entry in place.
 */
#include "app/session/library_symbols.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/services/base_files.h"
#include "app/session/session_host.h"
#include "core/checked_format.h"
#include "core/message_texts.h"
#include "names/string_table.h"
#include "commands/command_ids.h"
#include "sheets/sheet_documents.h"
#include "platform/paths.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace session {

// A cell is 139264 units wide, so 69631 still gives cell 1, while 69632 and 139264 both give cell
// 2. Negative coordinates round by magnitude: -69632 gives 0, so a result below 1 is possible for
// a point far enough left of or above the origin.
long long LibraryCell(long long coordinate) {
  const long long cell = kLibraryCellUnits;
  // Nearest multiple, halves away from zero as the rounding of a positive box.
  const long long rounded =
      coordinate >= 0 ? (coordinate + cell / 2) / cell : -((-coordinate + cell / 2) / cell);
  return rounded + 1;
}

// The extension is whatever follows the stem, dot included, so the number lands between the two.
// Counting starts at 0 and takes the lowest gap. An empty result means that all 100000 numbers are
// in use, and callers must test for it.
std::string FreeNumberedName(const std::string& folder, const std::string& leaf) {
  const std::string stem = platform::Stem(leaf);
  const std::string extension = leaf.substr(stem.size());
  std::error_code error;
  for (int n = 0; n < 100000; ++n) {
    char name[4096];
    std::snprintf(name, sizeof name, names::StringTableText(names::kStrNumberedSymbolFormat),
                  stem.c_str(), n, extension.c_str());
    if (!std::filesystem::exists(platform::JoinPath(folder, name), error)) return name;
  }
  return std::string();
}

// An empty regular file counts as free and its name is handed out again, whereas a folder of that
// name counts as taken. Numbers start at 1, since the plain name is tried first; from 100 on the
// wide format is used.
std::string FreeSelectionSymbolName(const std::string& folder) {
  std::error_code error;
  const auto taken = [&](const std::string& name) {
    const std::string path = platform::JoinPath(folder, name);
    return std::filesystem::exists(path, error) &&
           !(std::filesystem::is_regular_file(path, error) &&
             std::filesystem::file_size(path, error) == 0);
  };
  const std::string plain = names::StringTableText(names::kStrSelectionSymbolName);
  if (!taken(plain)) return plain;
  for (long n = 1; n <= kLastSelectionSymbolNumber; ++n) {
    char name[64];
    std::snprintf(name, sizeof name,
                  names::StringTableText(n < 100 ? names::kStrSelectionSymbolFormat
                                                 : names::kStrSelectionSymbolWideFormat),
                  n);
    if (!taken(name)) return name;
  }
  return std::string();
}

}  // namespace session

namespace {

namespace fs = std::filesystem;
using session::GetSessionHost;

std::string RowFolder(int row) {
  const SheetRow* r = GetSheetRow(row);
  return r != nullptr && r->name ? *r->name : std::string();
}

// Row 0 is excluded because it belongs to the knowledge base. The name must be set as well, since
// it serves as the folder for every path built here.
bool IsLibraryRow(int row) {
  const SheetRow* r = GetSheetRow(row);
  return row > 0 && r != nullptr && r->type == kSheetLibrary && r->name.has_value();
}

// A failed size query returns the largest possible value, which would pass the > 0 test; the error
// check at the end turns that case into false.
bool IsNonEmptyFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && fs::file_size(path, error) > 0 && !error;
}

// Compares the files themselves rather than the path texts, so two spellings of one path or two
// links to one file count as the same.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::exists(b, error) && fs::equivalent(a, b, error) && !error;
}

void ShowCopyStatus(bool move, const std::string& from, const std::string& to) {
  const char* text = GetMessageText(move ? kMessageMoving : kMessageCopying);
  GetSessionHost().ShowStatusMessage(text != nullptr ? FormatChecked(text, {from, to}) : from);
}

// The line feed is added after formatting, so the line keeps its end even when the buffer cuts a
// very long name.
std::string PosLine(long long column, long long row, const std::string& name) {
  char line[4200];
  std::snprintf(line, sizeof line, names::StringTableText(names::kStrLibraryPosFormat),
                static_cast<long>(column), static_cast<long>(row), name.c_str());
  return std::string(line) + "\n";
}

// Append mode creates pos.txt when the folder has none and keeps the lines already there. The file
// is closed even after a failed write, and the close is checked too, because buffered bytes may
// fail to reach the disk only then.
void AppendPosLines(const std::string& folder, const std::vector<std::string>& lines) {
  const std::string pos_path = platform::JoinPath(folder, "pos.txt");
  if (std::FILE* pos = std::fopen(pos_path.c_str(), "ab")) {
    bool ok = true;
    for (const std::string& line : lines)
      ok = ok && std::fwrite(line.data(), 1, line.size(), pos) == line.size();
    if (std::fclose(pos) != 0 || !ok) GetSessionHost().ReportFileError(pos_path);
  } else {
    GetSessionHost().ReportFileError(pos_path);
  }
}

}  // namespace

// The result 1 says that the request was accepted, not that anything was copied: a Cancel, a
// failed copy or an empty selection also ends in 1. Only unsuitable rows or a missing target give
// 0.
int CopyLibrarySymbols(int sourceRow, int targetRow, const char* targetFile, int move, int dx,
                       int dy, int firstOnly) {
  session::SessionHost& host = GetSessionHost();
  if (!IsLibraryRow(sourceRow)) return 0;
  if (targetRow <= 0 && (targetFile == nullptr || *targetFile == '\0')) return 0;
  if (targetRow > 0 && !IsLibraryRow(targetRow)) return 0;
  const std::string source_folder = RowFolder(sourceRow);
  const std::string target_folder = targetRow > 0 ? RowFolder(targetRow) : std::string();
  ShowCopyStatus(
      move != 0, source_folder,
      targetRow > 0 ? target_folder : names::StringTableText(names::kStrClipboardTargetName));
  // This decides how a name clash is settled: a library of the user's own gets a new numbered name
  // without a question, any other asks before replacing.
  const bool user_library = targetRow > 0 && host.LibraryKind(targetRow) > 0;
  std::vector<std::string> copied;  // grows as it must
  std::vector<std::string> pos_lines;
  bool replace_all = false;
  for (const session::LibraryEntry& entry : host.SelectedLibraryEntries(sourceRow)) {
    if (entry.symbol_file.empty()) continue;
    const std::string source = platform::JoinPath(source_folder, entry.symbol_file);
    if (!IsNonEmptyFile(source)) continue;
    // Widened before the shift is added, so that the sum cannot overflow an int. An entry at x = 0
    // with dx = 139264 goes to column 2.
    const long long column = session::LibraryCell(static_cast<long long>(entry.x) + dx);
    const long long cell_row = session::LibraryCell(static_cast<long long>(entry.y) + dy);
    std::string name = entry.symbol_file;
    std::string target = targetRow > 0 ? platform::JoinPath(target_folder, name) : targetFile;
    std::error_code error;
    // Only a library target is checked for a clash; a file named by the caller is replaced without
    // a question.
    if (targetRow > 0 && fs::exists(target, error)) {
      // Onto itself: the file stays as it is.
      if (SameFile(source, target)) continue;
      if (user_library) {
        name = session::FreeNumberedName(target_folder, name);
        if (name.empty()) continue;
        target = platform::JoinPath(target_folder, name);
      } else if (!replace_all) {
        const int answer = host.ShowMessage(kMessageReplaceFile, name, kReplaceQuestionFlags);
        // Cancel leaves the loop but not the function: symbols copied before it still get their
        // pos lines and are listed. No skips just this symbol.
        if (answer == session::kAnswerCancel) break;
        if (answer == session::kAnswerNo) continue;
        if (answer == 32) replace_all = true;  // the "All" button
      }
    }
    // The copy replaces the target whole or not at all; a move removes the source only once
    // the copy is in place, so it works across file systems.
    ShowCopyStatus(move != 0, source, target);
    if (CopyDataFile(source, target) == 0) {
      host.ReportFileError(target);
      continue;
    }
    if (move != 0) fs::remove(source, error);
    // Uses the name the copy really got, which differs from the entry's file name after
    // renumbering.
    if (targetRow > 0) pos_lines.push_back(PosLine(column, cell_row, name));
    copied.push_back(name);
    // Counts successful copies only, so entries skipped or failed before do not use up the single
    // copy.
    if (firstOnly != 0) break;
  }
  if (!pos_lines.empty()) AppendPosLines(target_folder, pos_lines);
  if (move != 0) host.RelistLibraryWindow(sourceRow, {});
  if (targetRow > 0) host.RelistLibraryWindow(targetRow, copied);
  host.ShowStatusText(0);
  return 1;
}

// With `ask` 0 no question is shown and success returns 16. Otherwise the user's own answer comes
// back, so a caller working through several entries can tell Yes to all or Cancel from a plain
// Yes.
int DeleteLibrarySymbol(KbObject* object, int ask) {
  session::SessionHost& host = GetSessionHost();
  session::LibraryEntry entry;
  if (!host.DescribeLibraryEntry(object, &entry) || entry.symbol_file.empty())
    return session::kAnswerNo;
  const std::string path = platform::JoinPath(RowFolder(entry.row), entry.symbol_file);
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    const int answer = host.ShowMessage(kMessageFileMissing, entry.symbol_file, 3);
    // OK merely acknowledges the message. It becomes No because nothing was deleted; other
    // answers, such as Cancel, pass through unchanged.
    return answer == session::kAnswerOk ? session::kAnswerNo : answer;
  }
  int answer = kAnswerYesToAll;
  if (ask != 0) {
    const bool user_library = host.LibraryKind(entry.row) > 0;
    const std::string shown = user_library ? entry.display_name : entry.symbol_file;
    answer = host.ShowMessage(kMessageDeleteFile, shown, kDeleteQuestionFlags);
    if (answer != session::kAnswerYes && answer != kAnswerYesToAll) return answer;
  }
  if (!fs::remove(path, error)) {
    const int failed = host.ShowMessage(kMessageCannotDelete, entry.symbol_file, 3);
    return failed == session::kAnswerOk ? session::kAnswerNo : failed;
  }
  // Comes last, so the window loses the entry only when its file is really gone.
  host.RemoveLibraryEntry(object);
  return answer;
}

// A result of -1 may also come after the symbol was stored: if no window opens for it, the file
// and its pos line stay, but the library window is not listed anew.
int SaveSelectionAsLibrarySymbol(int circuitRow, int libraryRow, long long x, long long y) {
  session::SessionHost& host = GetSessionHost();
  const SheetRow* circuit = GetSheetRow(circuitRow);
  if (circuitRow <= 0 || circuit == nullptr || circuit->type != kSheetCircuit ||
      !IsLibraryRow(libraryRow))
    return -1;
  const std::string folder = RowFolder(libraryRow);
  const std::string name = session::FreeSelectionSymbolName(folder);
  if (name.empty()) {
    host.ReportFileError(
        platform::JoinPath(folder, names::StringTableText(names::kStrSelectionSymbolName)));
    return -1;
  }
  const std::string path = platform::JoinPath(folder, name);
  // The saver reports its own failures.
  if (SaveDocument(circuitRow, path.c_str(), 1, 0) == 0) return -1;
  // Written only after a successful save, so that pos.txt gets no line for a symbol that was not
  // written.
  AppendPosLines(folder, {PosLine(session::LibraryCell(x), session::LibraryCell(y), name)});
  // Saved once more from a window of its own, the file gets the preview and the full form
  // that a symbol of the library has.
  const int row = host.OpenAnyFile(path, -1, -1, -1, -1, 1.0);
  if (row <= 0) return -1;
  host.ExecuteCommand(names::kCmdSave, row);
  const int closed = host.CloseSheetWindow(row);
  // The relisting waits until the full form is saved and the window has been asked to close, and
  // selects the new symbol.
  host.RelistLibraryWindow(libraryRow, {name});
  return closed;
}
