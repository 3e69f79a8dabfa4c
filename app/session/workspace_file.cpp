/*
 * Saves the open sheets as lines of text and opens them again from those lines, loading the
 * knowledge base on the way. Saving walks the sheet table, turns each row it can restore into a
 * WorkspaceLine, and collects the formatted and enciphered lines before one write. Restoring
 * closes the open windows, parses the lines back and gives each to the opener for its kind. The
 * order of lines is part of the format: the knowledge base and the circuits share one keyword, so
 * the first line of that kind is taken as the knowledge base.
 */
#include "app/session/workspace_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "app/session/session_host.h"
#include "app/session/session_lines.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "platform/ascii_case.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "commands/command_ids.h"

namespace session {
namespace {

namespace fs = std::filesystem;

const char* Str(int index) { return names::StringTableText(index); }

int FormatOf(WorkspaceLineKind kind) {
  switch (kind) {
    case WorkspaceLineKind::kWindow:
      return names::kStrWorkspaceWindowFormat;
    case WorkspaceLineKind::kLibrary:
      return names::kStrWorkspaceLibraryFormat;
    case WorkspaceLineKind::kComponentPicture:
      return names::kStrWorkspaceComponentPictureFormat;
    case WorkspaceLineKind::kPictureFile:
      return names::kStrWorkspacePictureFileFormat;
  }
  return names::kStrWorkspaceWindowFormat;
}

// Takes the format text up to its first blank, so that the parser and the writer get a keyword
// from the same table entry: "ABC %s" gives "ABC". Without a blank, find returns npos and the
// whole text is the keyword.
std::string_view Keyword(int format_index) {
  const std::string_view format = Str(format_index);
  return format.substr(0, format.find(' '));
}

}  // namespace

const std::vector<OldClassName>& OldClassNames() {
  static const std::vector<OldClassName> names = {
      {"schalter_schliesser", "E_S031"},
      {"schalter_oeffner", "E_S032"},
      {"schalter_wechsler", "E_S033"},
      {"oeffner", "E_S012"},
      {"wechsler", "E_S013"},
      {"schliesser", "E_S011"},
      {"rschliesser", "E_S001"},
      {"roeffner", "E_S002"},
      {"rwechsler", "E_S003"},
      {"sensor_ind", "E_B002"},
      {"sensor_kap", "E_B003"},
      {"sensor_opt", "E_B008"},
      {"sensor_mag", "E_B001"},
      {"magnet", "E_Y001"},
      {"magnet5", "E_P010"},
      {"magnet2", "E_K001"},
      {"magnet4", "E_K007"},
      {"magnet3", "E_K008"},
      {"PAR1", "Schwenkmotor"},
  };
  return names;
}

bool ParseWorkspaceLine(std::string_view line, WorkspaceLine* out) {
  // A line is a keyword, a name, four placement numbers and a scale, seven words in all. The limit
  // of eight leaves room for a surplus word to show and fail the count.
  const auto words = SplitWords(line, 8);
  if (words.size() != 7) return false;
  // Filled on the side, so that *out keeps its old value whenever the line is refused.
  WorkspaceLine parsed;
  bool known = false;
  for (WorkspaceLineKind kind :
       {WorkspaceLineKind::kWindow, WorkspaceLineKind::kLibrary,
        WorkspaceLineKind::kComponentPicture, WorkspaceLineKind::kPictureFile}) {
    if (words[0] == Keyword(FormatOf(kind))) {
      parsed.kind = kind;
      known = true;
    }
  }
  if (!known) return false;
  parsed.name = DecodeNameWord(words[1]);
  if (parsed.name.empty()) return false;
  long long v[4] = {};
  // Left and top may be negative down to the limit, but width and height go no lower than -1, the
  // value that leaves the size to the frame.
  const long long low[4] = {-kLargestWorkspacePlacement, -kLargestWorkspacePlacement, -1, -1};
  bool placed = true;
  for (int i = 0; i < 4; ++i)
    placed = placed &&
             ParseInt(words[static_cast<size_t>(i) + 2], low[i], kLargestWorkspacePlacement, &v[i]);
  double scale = 0.0;
  const bool scaled =
      ParseReal(words[6], &scale) && scale >= kSmallestScale && scale <= kLargestScale;
  // Placement and scale are taken together or not at all. With "0 0 500 400" and a scale of 2000
  // the four numbers are good, yet all stay -1 and the scale stays 1.0. The line still counts, so
  // its file opens at the default place.
  if (placed && scaled) {
    parsed.left = static_cast<int>(v[0]);
    parsed.top = static_cast<int>(v[1]);
    parsed.width = static_cast<int>(v[2]);
    parsed.height = static_cast<int>(v[3]);
    parsed.scale = scale;
  }
  *out = std::move(parsed);
  return true;
}

// The order of the words must match what ParseWorkspaceLine expects. %f writes six decimals, just
// enough for the smallest scale, 1/64 = 0.015625; a scale of 1/3 comes back as 0.333333.
std::string FormatWorkspaceLine(const WorkspaceLine& line) {
  char numbers[256];
  std::snprintf(numbers, sizeof numbers, "%ld %ld %ld %ld %f", static_cast<long>(line.left),
                static_cast<long>(line.top), static_cast<long>(line.width),
                static_cast<long>(line.height), line.scale);
  return std::string(Keyword(FormatOf(line.kind))) + " " + EncodeNameWord(line.name) + " " +
         numbers;
}

// With the base folder "/data/", "/data/misc/a" becomes "\misc/a", while "/database/a" stays whole
// because the character after "/data" is no separator. A base of "/" alone keeps its slash, and
// names are then stored in full.
std::string StoredWorkspaceName(const std::string& name, const std::string& base_folder) {
  std::string base = base_folder;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // Below the base folder only when the name continues it at a separator.
  if (!base.empty() && name.size() > base.size() + 1 && name.compare(0, base.size(), base) == 0 &&
      name[base.size()] == '/')
    return "\\" + name.substr(base.size() + 1);
  return name;
}

// Undoes StoredWorkspaceName: with the base folder "/data", both "\misc/a" and "\misc\a" give
// "/data/misc/a". A name without the leading mark comes back unchanged, backslashes included.
std::string WorkspaceNamePath(const std::string& stored, const std::string& base_folder) {
  if (stored.empty() || stored[0] != '\\') return stored;
  std::string rest = stored.substr(1);
  // Older files separate the stored part with backslashes.
  std::replace(rest.begin(), rest.end(), '\\', '/');
  return platform::JoinPath(base_folder, rest);
}

namespace {

// The file part's extension in lower case; empty without one.
std::string LowerExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.rfind('/');
  // A dot before the last slash belongs to a folder: "/a.b/c" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return platform::AsciiLowerCopy(std::string_view(name).substr(dot + 1));
}

}  // namespace

bool IsPictureFileName(const std::string& name) {
  // Only the last extension counts, in any case of letters: "A.JPG" is a picture, "a.jpg.txt" is
  // not.
  const std::string extension = LowerExtension(name);
  for (const char* picture : {"bmp", "dib", "gif", "jpg", "jpeg", "wmf", "emf", "tif", "tiff"})
    if (extension == picture) return true;
  return false;
}

bool IsWorkspaceFileName(const std::string& name) {
  return IsPictureFileName(name) ||
         LowerExtension(name) == names::StringTableText(names::kStrDxfExtension);
}

}  // namespace session

namespace {

namespace fs = std::filesystem;
using session::GetSessionHost;

constexpr int kCircuitStep = 60;
constexpr int kLibraryStep = 68;

const char* Str(int index) { return names::StringTableText(index); }
using session::WorkspaceLine;
using session::WorkspaceLineKind;

bool IsKnowledgeBaseLine(const WorkspaceLine& line) {
  return line.kind == WorkspaceLineKind::kWindow;
}

// The knowledge-base file below the aq folder; a name that leaves that folder is refused.
bool KbFilePath(const std::string& name, std::string* path) {
  // On refusal *path is left as it was. ReadWorkspaceFile starts with an empty path and, when it
  // is still empty, reports the name from the line instead.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return false;
  *path = SessionPath("aq", name);
  return true;
}

std::string DefaultKbPath() { return SessionPath("aq", Str(names::kStrBaseKbFileName)); }

// The default knowledge base, for a workspace that is missing, of another kind or names a
// knowledge base that cannot be read. False (the program ends) when it cannot be read either.
bool LoadDefaultKnowledgeBase() {
  session::SessionHost& host = GetSessionHost();
  const std::string path = DefaultKbPath();
  if (!host.LoadKnowledgeBase(path)) {
    host.ReportFileError(path);
    host.RequestApplicationExit();
    return false;
  }
  // The loading phase ends before the old class names are added, in the same order as after a load
  // named by the workspace, so both ways leave the same state behind.
  host.SetKbLoadingPhase(false);
  for (const session::OldClassName& old : session::OldClassNames())
    host.EnsureKbObject(old.old_name, old.new_class);
  return true;
}

void OpenCircuitLine(const WorkspaceLine& line, bool* stop) {
  session::SessionHost& host = GetSessionHost();
  const std::string path = session::WorkspaceNamePath(line.name, SessionBaseFolder());
  const int row = OpenSheet(path.c_str(), kSheetCircuit, line.left, line.top, line.width,
                            line.height, kCircuitStep, kCircuitStep, line.scale, 0, 0, 0);
  if (row < 0) {
    *stop = true;  // no room for more windows
    return;
  }
  // Zero gives no row to fill, so only this line is dropped; a negative result above ends the
  // whole restore.
  if (row == 0) return;
  if (LoadCircuitFile(row, path.c_str(), 0, 0, -1) == 0) {
    host.ShowMessage(kMessageCircuitUnreadable, path, 1);
    CloseSheetContents(row);
    return;
  }
  // Reached only after the circuit was read, so a file that fails to load is not put among the
  // recent files by this function.
  host.AddRecentFile(path, false);
}

void OpenLibraryLine(const WorkspaceLine& line, bool* stop) {
  session::SessionHost& host = GetSessionHost();
  std::string path = session::WorkspaceNamePath(line.name, SessionBaseFolder());
  std::error_code error;
  // Only a marked name can move to the other folder, since a full path already says where it lies.
  // The base folder is tried first, and the alternative is used without a check that the library
  // is there. The error_code keeps is_directory from throwing.
  if (!line.name.empty() && line.name[0] == '\\' && !fs::is_directory(path, error) &&
      !AlternativeDataFolder().empty())
    path = session::WorkspaceNamePath(line.name, AlternativeDataFolder());
  const int row = OpenSheet(path.c_str(), kSheetLibrary, line.left, line.top, line.width,
                            line.height, kLibraryStep, kLibraryStep, line.scale, 0, 0, 0);
  if (row < 0) {
    *stop = true;
    return;
  }
  if (row == 0) return;
  host.ShowStatusText(kStatusReadingLibrary);
  // The library lister changes folders; the current one comes back afterwards.
  const fs::path current = fs::current_path(error);
  // A library that does not open gives its row back at once, and the steps below still run.
  if (host.OpenLibraryWindow(row) == 0) CloseSheet(row);
  // An empty path means the current folder could not be read, so there is none to return to.
  if (!current.empty()) fs::current_path(current, error);
  host.ShowStatusText(0);
}

// The first object whose title, in the current language, is `title`: a placed component's
// picture is written under its title, since its own name does not outlive its circuit's window.
KbObject* ObjectTitled(const std::string& title) {
  CircuitHost& circuit = GetCircuitHost();
  const char* title_slot = circuit_slots::Sym(names::kSymTitle);
  // The search starts at entry 2 and the lowest index wins when several objects share a title.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    const char* own = object != nullptr ? kb::SlotText(object, title_slot) : nullptr;
    if (own == nullptr) continue;
    const std::string display = circuit.GetSymbolDisplayText(own);
    // A title without a display text is compared by its own symbol text, so an untranslated title
    // can still be found.
    if ((display.empty() ? std::string(own) : display) == title) return object;
  }
  return nullptr;
}

void OpenPictureLine(const WorkspaceLine& line) {
  session::SessionHost& host = GetSessionHost();
  if (line.kind == WorkspaceLineKind::kComponentPicture) {
    // An object the knowledge base no longer holds has no picture to show.
    KbObject* object = FindObject(line.name.c_str());
    // The object's name goes first; the slower walk through all titles runs only when no object
    // has that name.
    if (object == nullptr) object = ObjectTitled(line.name);
    if (object != nullptr)
      host.ShowComponentPicture(object, line.left, line.top, line.width, line.height, line.scale);
    return;
  }
  const std::string path = session::WorkspaceNamePath(line.name, SessionBaseFolder());
  // A line naming a media file must not start a player.
  if (!session::IsWorkspaceFileName(path)) return;
  int extra_width = 0, extra_height = 0;
  host.ChildFrameExtras(&extra_width, &extra_height);
  // The frame's share is taken off a given size only: 500 with an extra of 20 gives 480, while -1
  // stays -1. The floor of 1 matters for small sizes, as 10 with an extra of 11 would otherwise
  // become -1 and read as no size given.
  const int width = line.width > 0 ? std::max(1, line.width - extra_width) : line.width;
  const int height = line.height > 0 ? std::max(1, line.height - extra_height) : line.height;
  host.OpenAnyFile(path, line.left, line.top, width, height, line.scale);
}

// The workspace part: returns false when the user kept a window (nothing is read).
bool ReadWorkspaceFile(const std::string& base_name, int read_all, bool* kb_loaded) {
  session::SessionHost& host = GetSessionHost();
  // Counting down keeps the rows still to be visited in place should closing one shorten the
  // table. Row 0, where the knowledge base has its place, is left alone.
  for (int row = SheetRowCount() - 1; row >= 1; --row) {
    const SheetRow* sheet = GetSheetRow(row);
    if (sheet == nullptr || sheet->type == kSheetFree || !sheet->name) continue;
    // A refusal stops everything before the file is read, but windows of higher rows have already
    // been closed by then.
    if (host.CloseSheetWindow(row) == 0) return false;
  }
  const std::string path = WorkspaceFileName(base_name);
  session::SessionFileText text = session::ReadSessionFile(path, Str(names::kStrWorkspaceFileType));
  if (text.status == session::ReadStatus::kWrongType) {
    // The message names the copy that was kept, or the workspace file itself when keeping it
    // failed and the result is empty.
    const std::string kept = session::KeepDamagedFile(path);
    host.ShowMessage(session::kMessageFileKeptAsDamaged, kept.empty() ? path : kept, 1);
  } else if (text.status == session::ReadStatus::kRead && text.skipped_long_lines > 0) {
    host.ShowMessage(session::kMessageLineSkipped, path, 1);
  }
  // Without a readable workspace the program still needs a knowledge base, unless one is loaded.
  // The result is true even if the default fails too: false is kept for a window the user did not
  // let go, and *kb_loaded carries the outcome of the load.
  if (text.status != session::ReadStatus::kRead) {
    if (!host.KnowledgeBaseLoaded()) *kb_loaded = LoadDefaultKnowledgeBase();
    return true;
  }
  bool kb_line_seen = false;
  bool stop = false;
  for (const std::string& raw : text.lines) {
    if (stop) break;
    WorkspaceLine line;
    // A line that does not parse is passed over alone; the rest of the file still counts.
    if (!session::ParseWorkspaceLine(raw, &line)) continue;
    if (!kb_line_seen && IsKnowledgeBaseLine(line)) {
      // Set before the load is tried, so that the next line of this kind is opened as a circuit
      // even when a knowledge base was already there.
      kb_line_seen = true;
      if (host.KnowledgeBaseLoaded()) continue;
      std::string kb_path;
      if (KbFilePath(line.name, &kb_path) && host.LoadKnowledgeBase(kb_path)) {
        host.SetKbLoadingPhase(false);
        for (const session::OldClassName& old : session::OldClassNames())
          host.EnsureKbObject(old.old_name, old.new_class);
        *kb_loaded = true;
      } else {
        // A knowledge base that is gone must not end every later start: the default serves.
        host.ReportFileError(kb_path.empty() ? line.name : kb_path);
        // With no knowledge base at all the remaining lines are dropped. The exit has been
        // requested by then and *kb_loaded stays false.
        if (!LoadDefaultKnowledgeBase()) return true;
        *kb_loaded = true;
      }
      if (read_all == 0) break;
      continue;
    }
    switch (line.kind) {
      // The knowledge-base line was dealt with above, so a line of this kind is a circuit here.
      case WorkspaceLineKind::kWindow:
        OpenCircuitLine(line, &stop);
        break;
      case WorkspaceLineKind::kLibrary:
        OpenLibraryLine(line, &stop);
        break;
      case WorkspaceLineKind::kComponentPicture:
      case WorkspaceLineKind::kPictureFile:
        OpenPictureLine(line);
        break;
    }
  }
  // A workspace without a knowledge-base line still needs one.
  if (!kb_line_seen && !host.KnowledgeBaseLoaded()) *kb_loaded = LoadDefaultKnowledgeBase();
  return true;
}

void OpenArguments(const std::vector<std::string>& arguments) {
  session::SessionHost& host = GetSessionHost();
  // Looked up before the loop, so the option works wherever it stands among the files.
  const bool run = std::find(arguments.begin(), arguments.end(), kRunArgument) != arguments.end();
  int tokens = 0;
  for (const std::string& argument : arguments) {
    // Options are not files; a path is a path whatever it holds.
    if (argument.rfind("--", 0) == 0) continue;
    // Counts every argument that is not an option, also those of one character that the next line
    // skips. The 1,025th ends the loop.
    if (++tokens > kMaxCommandLineTokens) break;
    if (argument.size() <= 1) continue;
    // A file that is already open keeps its window and is not opened twice; with the run argument
    // it is run all the same.
    int row = FindSheetByName(argument.c_str());
    if (row <= 0) row = host.OpenAnyFile(argument, -1, -1, -1, -1, 1.0);
    if (row >= 1 && run) host.ExecuteCommand(names::kCmdRunMode1, row);
  }
}

int ActiveSheet() {
  SheetTable& table = GetSheetTable();
  // Zero stands for no active sheet, which no row visited by WriteWorkspace can match because its
  // loop starts at 1.
  return table.windows != nullptr ? table.windows->GetActiveSheet() : 0;
}

void RefreshViews() {
  session::SessionHost& host = GetSessionHost();
  host.UpdateCommandStates(ActiveSheet());
  host.UpdateAllSheetViews();
}

}  // namespace

int WriteWorkspace(const char* baseName) {
  session::SessionHost& host = GetSessionHost();
  const std::string base_name = baseName != nullptr ? baseName : SessionBaseName();
  const std::string path = WorkspaceFileName(base_name);
  const std::string& base_folder = SessionBaseFolder();

  std::string bytes = session::HeaderLines(Str(names::kStrWorkspaceFileType));
  // Written before all other lines and left at the default kind, because the reader takes the
  // first line of that kind as the knowledge base.
  WorkspaceLine kb;
  const SheetRow* row0 = GetSheetRow(0);
  if (row0 != nullptr && row0->type == kSheetKnowledgeBase && row0->name && !row0->name->empty()) {
    // Only the file name is kept: KbFilePath refuses a name with a slash and puts the aq folder in
    // front itself.
    kb.name = platform::FileName(*row0->name);
    kb.left = row0->left;
    kb.top = row0->top;
    kb.width = row0->width;
    kb.height = row0->height;
    kb.scale = GetSheetScale(0);
  } else {
    kb.name = Str(names::kStrBaseKbFileName);
    kb.left = 0;
    kb.top = 0;
    kb.width = kDefaultKbWidth;
    kb.height = kDefaultKbHeight;
    kb.scale = 1.0;
  }
  bytes += session::EncipherLine(session::FormatWorkspaceLine(kb));

  const int active = ActiveSheet();
  // The first pass writes all sheets but the active one, the second only the active one, so it is
  // opened last. With rows 1 to 4 and row 3 active the order is 1, 2, 4, 3; with no active sheet
  // the second pass writes nothing.
  for (int pass = 0; pass < 2; ++pass) {
    for (int r = 1; r < SheetRowCount(); ++r) {
      if ((pass == 0) == (r == active)) continue;
      const SheetRow* row = GetSheetRow(r);
      if (row == nullptr || !row->name || row->name->empty()) continue;
      WorkspaceLine line;
      line.left = row->left;
      line.top = row->top;
      line.width = row->width;
      line.height = row->height;
      line.scale = GetSheetScale(r);
      if (row->type == kSheetCircuit && row->object_list == nullptr) {
        line.kind = WorkspaceLineKind::kWindow;
        line.name = session::StoredWorkspaceName(*row->name, base_folder);
      } else if (row->type == kSheetLibrary) {
        line.kind = WorkspaceLineKind::kLibrary;
        line.name = session::StoredWorkspaceName(*row->name, base_folder);
      } else if (row->type == kSheetPicture && row->object_list == nullptr) {
        // An empty answer means that the picture comes from a file. Otherwise the object's name is
        // stored as it is, without the mark for the base folder.
        const std::string object = host.ComponentPictureObject(*row->name);
        line.kind =
            object.empty() ? WorkspaceLineKind::kPictureFile : WorkspaceLineKind::kComponentPicture;
        line.name = object.empty() ? session::StoredWorkspaceName(*row->name, base_folder) : object;
      } else {
        continue;
      }
      bytes += session::EncipherLine(session::FormatWorkspaceLine(line));
    }
  }
  // This error is not looked at: a folder that could not be made shows as a failed write, which is
  // reported.
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  if (!platform::WriteFileAtomically(path, bytes)) {
    host.ReportFileError(path);
    return 0;
  }
  return WriteOptionsFile(base_name.c_str());
}

int OpenWorkspace(const std::vector<std::string>* arguments, const char* baseName, int readAll) {
  bool kb_loaded = false;
  // A hand-over adds files to a running session, so the open windows stay and no workspace is
  // read.
  const bool hand_over = arguments != nullptr && baseName == nullptr && readAll != 0;
  if (!hand_over) {
    const std::string base_name = baseName != nullptr ? baseName : SessionBaseName();
    if (!ReadWorkspaceFile(base_name, readAll, &kb_loaded)) return 0;
    if (readAll == 0) {
      RefreshViews();
      return kb_loaded ? 1 : 0;
    }
  }
  if (arguments != nullptr) OpenArguments(*arguments);
  RefreshViews();
  // Zero is no sign of failure: a hand-over, or a restore with the knowledge base already loaded,
  // returns it too.
  return kb_loaded ? 1 : 0;
}
