// A replaced library file (kind 18): the former file is moved aside before it is overwritten
// and moved back by undo. Moves copy and remove, so they work across file systems.
#include <string>

#include "kb/circuit_host.h"
#include "sheets/undo_appliers.h"
#include "sheets/undo_files.h"
#include "sheets/undo_internal.h"

namespace {

using namespace undo_detail;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Moves `path` into a new temporary file; its name, or empty (the path reported).
std::string MoveAside(const std::string& path) {
  const std::string aside = NewUndoTempFile("lib");
  if (aside.empty() || !MoveUndoFile(path, aside)) {
    GetCircuitHost().ReportFileError(path);
    return std::string();
  }
  return aside;
}

}  // namespace

int RecordUndoFileReplaced(int row, UndoEntry* entry, const std::string& path) {
  if (!MayRecord(row) || path.empty() || !UndoFileExists(path)) return CurrentIndex(row);
  UndoEntry e;
  e.object_name = path;
  e.file_name = MoveAside(path);
  if (e.file_name.empty()) return CurrentIndex(row);
  return CommitEntry(row, entry, std::move(e), kUndoFileReplaced);
}

namespace undo_detail {

int ApplyFileReplaced(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  if (!UndoFileExists(e.file_name)) {
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  // The present file goes aside first: nothing is ever renamed over it.
  UndoEntry opposite;
  if (UndoFileExists(e.object_name)) {
    RecordingEnabled on;
    RecordUndoFileReplaced(row, &opposite, e.object_name);
    if (opposite.kind == kUndoEmpty) {
      RestoreEntry(row, i, std::move(e));
      return 0;
    }
  }
  CircuitHost& host = GetCircuitHost();
  if (!MoveUndoFile(e.file_name, e.object_name)) {
    host.ReportFileError(e.object_name);
    // Put the present file back where it was; the entry stays as it was.
    if (!opposite.file_name.empty()) MoveUndoFile(opposite.file_name, e.object_name);
    RestoreEntry(row, i, std::move(e));
    return 0;
  }
  host.ShowStatusText(kStatusRelistingLibrary);
  GetUndoContext().services->OpenLibraryWindow(FolderOf(e.object_name), row);
  host.ShowStatusText(0);
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

}  // namespace undo_detail
