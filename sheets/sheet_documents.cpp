#include "sheets/sheet_documents.h"

#include <strings.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/delete_objects.h"
#include "kb/edit_selection.h"
#include "kb/message_boxes.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "kb/kb_value.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/file_shell.h"
#include "platform/atomic_file.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_services.h"
#include "sheets/kb_file.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

constexpr unsigned kMessageFlagsOk = 1;
constexpr unsigned kMessageFlagsKbWindow = 257;
constexpr int kAnswerExit = 4;
constexpr int kRunStopped = 0x908;
constexpr int kRunClosedIdle = 0x100;

bool g_write_old_file_type = false;

const char* Text(int entry) { return names::StringTableText(entry); }

// A stream over an atomic writer: the target is replaced only when every write and the close
// succeeded.
struct WriterSink {
  platform::AtomicFileWriter* writer;
  bool failed = false;
};

ssize_t SinkWrite(void* cookie, const char* bytes, size_t size) {
  auto* sink = static_cast<WriterSink*>(cookie);
  if (sink->failed || !sink->writer->Write(std::string_view(bytes, size))) {
    sink->failed = true;
    return -1;
  }
  return static_cast<ssize_t>(size);
}

int SinkClose(void* cookie) { return static_cast<WriterSink*>(cookie)->failed ? -1 : 0; }

// The header with `type_word` and the sheet as knowledge-base commands.
int SaveKbDocument(int sheet_row, const char* path, const char* type_word) {
  platform::AtomicFileWriter writer(path);
  if (!writer.ok()) return 0;
  WriterSink sink{&writer};
  cookie_io_functions_t io{nullptr, &SinkWrite, nullptr, &SinkClose};
  std::FILE* stream = fopencookie(&sink, "w", io);
  if (!stream) return 0;
  const int header = WriteCircuitFileHeader(stream, type_word);
  const int body = header ? WriteKbFile(sheet_row, stream) : 0;
  const bool closed = std::fclose(stream) == 0;
  if (!header || !body || !closed) return 0;
  return writer.Commit() ? 1 : 0;
}

bool HoldsNewerTypeObjects(int sheet_row) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet_row) continue;
    if (IsDxfObject(o) || IsGroupObject(o) || IsCadRectObject(o) || IsCadEllipseObject(o))
      return true;
  }
  return false;
}

std::vector<KbObject*> ObjectsOf(int sheet_row) {
  std::vector<KbObject*> objects;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet_row) objects.push_back(o);
  }
  return objects;
}

// Deletes every object of the row, the scan restarting after each deletion.
void DeleteObjectsOf(int sheet_row) {
  for (int i = 2; i < ObjectTableCount();) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet_row) {
      DeleteObject(o);
      i = 2;
      continue;
    }
    ++i;
  }
}

// Reads the header lines when they carry an accepted type: the knowledge-base type while
// knowledge-base files are read, else the older circuit type; the newer circuit type in
// either case. The stream is left at the body.
bool ReadAcceptedHeader(std::FILE* stream, bool kb_mode) {
  int stamp[6];
  const char* first = kb_mode ? Text(names::kStrKbFileType) : Text(names::kStrOldCircuitTypeWord);
  if (ReadCircuitFileHeader(stream, stamp, first, 0)) return true;
  std::rewind(stream);
  return ReadCircuitFileHeader(stream, stamp, Text(names::kStrCircuitTypeWord), 0) != 0;
}

}  // namespace

bool WriteOldFileType() { return g_write_old_file_type; }

int SaveDocument(int sheet_row, const char* path, int selection_only, int flag) {
  SheetRow* row = GetSheetRow(sheet_row);
  if (!path || !row) return 0;
  g_write_old_file_type = selection_only == 0 || flag != 0;
  SheetWindowLayer& windows = *GetSheetTable().windows;
  CircuitHost& host = GetCircuitHost();

  // Only the user's own save is sent to Save As; backups and copies write their file.
  if ((row->flags & kSheetSaveAsDue) && flag == 1) {
    row->flags &= ~kSheetSaveAsDue;
    if (windows.SaveSheetAs(sheet_row)) return 1;
    if (SheetRow* again = GetSheetRow(sheet_row)) again->flags |= kSheetSaveAsDue;
    return 0;
  }
  if (selection_only == 0 && flag) {
    // The preview written with the file shows no selection.
    DeselectAll(sheet_row, 0);
    host.RedrawSheetViews(sheet_row, true);
  }
  const int type = row->type;
  // A library window's save copies its selected entries to the file's place.
  if (type == kSheetLibrary) return windows.CopyLibrarySymbols(sheet_row, path);
  int result = 0;
  if (type == kSheetKnowledgeBase && selection_only == 0) {
    result = SaveKbDocument(sheet_row, path, Text(names::kStrKbFileType));
  } else {
    if (sheet_row < 1 && selection_only == 0) return 0;
    if (type == kSheetObjectCommands) {
      result = SaveKbDocument(sheet_row, path, Text(names::kStrObjectSheetFileType));
      if (!selection_only) {
        if (!result) host.ReportFileError(path);
        return result;
      }
    } else if (type != kSheetCircuit && selection_only == 0) {
      return 0;
    }
    const bool newer = HoldsNewerTypeObjects(sheet_row);
    if (newer) g_write_old_file_type = false;
    const char* type_word = g_write_old_file_type ? Text(names::kStrOldCircuitTypeWord)
                                                  : Text(names::kStrCircuitTypeWord);
    result = SaveCircuitFile(sheet_row, path, type_word, selection_only, flag);
  }
  if (!result) host.ReportFileError(path);
  return result;
}

int LoadCircuitFile(int sheet_row, const char* path, int insert, int close_on_failure,
                    int insertion_number) {
  CircuitHost& host = GetCircuitHost();
  if (host.Options().max_object_number < ObjectTableCount() + kObjectReserve) {
    ShowMessageById(kMessageTooManyObjects, sheet_row, kMessageFlagsOk);
    if (close_on_failure) CloseSheetContents(sheet_row);
    return 0;
  }
  if (!path) return 0;
  const bool kb_mode = KbFileMode() != 0;
  std::FILE* stream = std::fopen(path, kb_mode ? "r" : "rb");
  if (!stream) return 0;

  // A failure takes away only what this load added; the user's own objects and selection stay.
  const std::vector<KbObject*> before = ObjectsOf(sheet_row);
  int result = 0;
  // A header of another kind reads nothing, in either mode.
  const bool accepted = ReadAcceptedHeader(stream, kb_mode);
  if (accepted) {
    const CircuitFileBeingRead reading(path);
    result = kb_mode ? LoadKbCommandFile(sheet_row, stream)
                     : ReadCircuitFileBody(sheet_row, stream, insert, 0, insertion_number);
  }
  std::fclose(stream);
  if (result) return result;
  const bool reported =
      accepted && !kb_mode && ReaderReportsFailure(LastCircuitReadFailure());

  if (close_on_failure) {
    CloseSheetContents(sheet_row);
  } else {
    // Deleted as the circuit deletes them, so that the drawing data they own goes with them.
    const std::unordered_set<KbObject*> kept(before.begin(), before.end());
    for (KbObject* o : ObjectsOf(sheet_row))
      if (!kept.count(o) && IsValidObject(o)) DeleteCircuitObject(o);
    CleanUpObjectLinks();
  }
  // One box per refused file, and it names the file.
  if (!reported) ReportUnknownFileFormat(path);
  return 0;
}

int CloseSheetContents(int sheet_row) {
  SheetRow* row = GetSheetRow(sheet_row);
  if (sheet_row <= 0 || !row || !row->name) return 0;
  CircuitHost& host = GetCircuitHost();
  SheetWindowLayer& windows = *GetSheetTable().windows;
  // A member file of the open project closes: its parts may change before it is read again.
  for (const std::string& member : windows.OpenProjectMembers())
    if (strcasecmp(member.c_str(), row->name->c_str()) == 0) {
      GetFileShell().ClearPartsFileCache();
      break;
    }
  row = GetSheetRow(sheet_row);
  if (!row) return 0;
  if (row->type == kSheetCircuit) {
    const int state = row->run_state;
    if (host.IsSimulationBusy() || (state != kRunEditing && state != kRunRunning))
      row->run_state = state != 0 ? kRunStopped : kRunClosedIdle;
    if (state == kRunRunning) windows.StopSimulation(sheet_row);
  }
  row = GetSheetRow(sheet_row);
  if (!row) return 0;
  if (row->type == kSheetKnowledgeBase && KbFileMode() == 0) {
    if (ShowMessageById(kMessageKnowledgeBaseStays, 0, kMessageFlagsKbWindow) == kAnswerExit)
      windows.RequestApplicationExit();
    return 0;
  }
  if (row->type == kSheetLibrary) {
    windows.WriteLibraryPositions(sheet_row);
    const std::string folder = row->name ? *row->name : std::string();
    for (int i = 2; i < ObjectTableCount();) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == sheet_row) {
        if (const char* file = kb::SlotText(o, PredefinedSymbol(names::kSymFileName)))
          windows.RemoveSymbolBitmaps(sheet_row, folder + "/" + file);
        DeleteObject(o);
        i = 2;  // the table closed up: scan again
        continue;
      }
      ++i;
    }
  }
  if (row->type == kSheetCircuit) {
    host.ShowStatusText(kStatusClosingSheet);
    for (KbObject* o : ObjectsOf(sheet_row)) o->mark = kMarkSelected;
    DeleteSelection(sheet_row, 0);
    CleanUpObjectLinks();
    DeleteObjectsOf(sheet_row);
    host.ShowStatusText(0);
  }
  return CloseSheet(sheet_row);
}
