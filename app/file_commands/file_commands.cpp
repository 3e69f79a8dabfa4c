#include "app/file_commands/file_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "app/file_commands/inert_file_command_services.h"
#include "app/services/command_path.h"
#include "app/services/folders.h"
#include "app/services/path_parts.h"
#include "app/services/run_program.h"
#include "app/services/settings_file.h"
#include "core/checked_format.h"
#include "core/error_report.h"
#include "core/message_texts.h"
#include "core/show_message.h"
#include "kb/circuit_geometry_context.h"
#include "names/string_table.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_services.h"
#include "sheets/circuit_lines.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {

// Grid steps of new circuit and picture windows.
constexpr int kCircuitGridStep = 60;
constexpr int kPictureGridStep = 30;
constexpr int kPictureWindowBits = 16;
constexpr int kUnit = 1024;
// A position line is short; a longer one is not a position line.
constexpr int kPositionLineBytes = 512;
// Older files keep the window's client size without its frame.
constexpr double kOldFileExtraWidth = 32.0, kOldFileExtraHeight = 48.0;
// Zoom factors a window can show; a stored scale outside them is not trusted.
constexpr double kSmallestScale = 1.0 / 64.0, kLargestScale = 1024.0;
// A drawing-size width or height in mm lies within 16 bits.
constexpr double kLargestDrawingMm = 32767.0;
constexpr int kLargestPaperFormat = 6;

InertFileCommandServices g_default_services;
FileCommandServices* g_services = nullptr;

struct FileCommandState {
  RecentFileList recent;
  std::string open_filter = "*.ct";
  // Circuit rows New made, by row, with the name New gave them, until their first save: a file
  // of that name that appears before it is not theirs to write over unasked.
  std::map<int, std::string> never_saved;
};

FileCommandState& State() {
  static FileCommandState state;
  return state;
}

const char* Text(int entry) { return names::StringTableText(entry); }

std::string CurrentFolder() {
  std::string folder(4096, '\0');
  while (!::getcwd(folder.data(), folder.size())) {
    if (errno != ERANGE) return ".";
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The path with each component spelled as the file system has it; nullopt when an inner
// folder is missing.
std::optional<std::string> FindFileOnSearchPath(const std::string& path) {
  return NormalizePathCase(path);
}

std::string FormatNumbered(const char* format, int number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

bool RowHoldsName(const std::string& name) {
  for (int i = 0; i < SheetRowCount(); ++i) {
    const SheetRow* r = GetSheetRow(i);
    if (r && r->type > 0 && r->name && *r->name == name) return true;
  }
  return false;
}

bool IsReadable(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

bool IsPlainFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The window of another row (1 and up) that shows `name`; 0 when none does.
int OtherRowShowing(const std::string& name, int except) {
  for (int i = 1; i < SheetRowCount(); ++i) {
    const SheetRow* r = GetSheetRow(i);
    if (i != except && r && r->type > 0 && r->name && *r->name == name) return i;
  }
  return 0;
}

// The ini's default drawing size for new circuits, when it reads whole and lies in range.
void ApplyDefaultDrawingSize(int row) {
  const std::optional<std::string> text =
      GetFileCommandServices().ReadIniValue(kProgramSection, Text(names::kStrDrawingSizeKey));
  if (!text || text->size() <= 3) return;
  long format = 0, word1 = 0, word2 = 0;
  double width = 0, height = 0;
  if (std::sscanf(text->c_str(), Text(names::kStrDrawingSizeScan), &format, &width, &height, &word1,
                  &word2) != 5) {
    return;
  }
  // Taken only when every number fits its field: a width of 7,000 cm must not wrap to a
  // small drawing, and a NaN must not become one.
  const double width_mm = width * 10.0, height_mm = height * 10.0;
  auto in_mm_range = [](double v) {
    return std::isfinite(v) && v >= 1.0 && v <= kLargestDrawingMm;
  };
  if (format < 1 || format > kLargestPaperFormat || !in_mm_range(width_mm) ||
      !in_mm_range(height_mm) || word1 < INT32_MIN || word1 > INT32_MAX || word2 < INT32_MIN ||
      word2 > INT32_MAX) {
    return;
  }
  SheetRow* r = GetSheetRow(row);
  if (!r) return;
  r->paper_format = static_cast<int>(format);
  r->paper_width_mm = static_cast<int>(width_mm);
  r->paper_height_mm = static_cast<int>(height_mm);
  r->page_value = static_cast<int>(word1);
  r->page_third = static_cast<int>(word2);
}

bool TrustedScale(double scale) {
  return std::isfinite(scale) && scale >= kSmallestScale && scale <= kLargestScale;
}

// A window size from a file or a caller: -1 (not given) or 1..kLargestPlacementPixels.
bool TrustedSize(long value) {
  return value == -1 || (value >= 1 && value <= kLargestPlacementPixels);
}

// The name Open works on: quotes dropped, a relative name under the program's ct folder.
std::string ResolveOpenName(const char* name) {
  std::string text = name;
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  if (!text.empty() && text.front() == '/') return text;
  return JoinPath(JoinPath(GetFileCommandServices().BaseFolder(), "ct"), text);
}

void RefreshAfterLoad(int row) {
  CurrentCommandPath().UpdateCommandStates(row);
  GetSheetTable().windows->RedrawSheetViews(row, true);
}

int OpenPictureWindow(int* row_out, const std::string& name, PictureKind kind, int left, int top,
                      int width, int height, double scale) {
  int picture_width = 0, picture_height = 0;
  const PictureReading reading =
      GetFileCommandServices().MeasurePicture(name, kind, &picture_width, &picture_height);
  if (reading == PictureReading::kDamaged) {
    // Of this kind but not showable: said, rather than read again as a circuit and refused as
    // a file of unknown format.
    GetFileCommandServices().AskMessage(kMessagePictureDamaged, name, 0, platform::kMbOk);
    return 0;
  }
  if (reading != PictureReading::kRead || picture_width <= 0 || picture_height <= 0) {
    return -1;  // not this kind: the next one is tried
  }
  const int pw = picture_width / kUnit, ph = picture_height / kUnit;
  const int row = OpenSheet(name.c_str(), kSheetPicture, left, top, width != -1 ? width : pw,
                            height != -1 ? height : ph, kPictureGridStep, kPictureGridStep, scale,
                            pw, ph, kPictureWindowBits);
  if (row < 0) return 0;
  SheetWindowLayer& windows = *GetSheetTable().windows;
  if (SheetWindowInfo* info = windows.GetSheetWindowInfo(row)) {
    info->drawing_width = picture_width;
    info->drawing_height = picture_height;
    windows.ApplySheetWindowInfo(info);
  }
  GetFileCommandServices().SetPictureKind(row, kind == PictureKind::kMetafile ? 2 : 1);
  if (row_out) *row_out = row;
  return 1;
}

bool IsMediaFile(const char* name) {
  return HasExtension(name, Text(names::kStrMediaExtension1)) ||
         HasExtension(name, Text(names::kStrMediaExtension2)) ||
         HasExtension(name, Text(names::kStrMediaExtension3)) || HasExtension(name, "dat");
}

// Plays a media file with the player the ini names, else with the desktop's opener.
int PlayMediaFile(const std::string& name) {
  FileCommandServices& s = GetFileCommandServices();
  s.ShowStatusText(kStatusPlayingMedia);
  const std::string section = Text(names::kStrMediaSection);
  std::optional<std::string> player = s.ReadIniValue(section, Text(names::kStrMediaPlayerKey));
  if (!player || player->empty())
    player = s.ReadIniValue(section, Text(names::kStrMediaPlayerKey2));
  bool started = false;
  if (player && !player->empty()) started = s.StartProgram({*player, name}) >= 32;
  if (!started) started = s.StartProgram({Text(names::kStrDesktopOpener), name}) >= 32;
  s.ShowStatusText(0);
  if (!started) s.ReportFileError(name);
  return 0;
}

bool IsViewerFile(const char* name) {
  return HasExtension(name, Text(names::kStrViewerExtension1)) ||
         HasExtension(name, Text(names::kStrViewerExtension2));
}

// Documents of the viewer's two kinds are shown by the desktop's opener; when it cannot be
// started the user is told which program was missing.
int OpenInViewer(const std::string& name) {
  FileCommandServices& s = GetFileCommandServices();
  const char* opener = Text(names::kStrDesktopOpener);
  if (s.StartProgram({opener, name}) < 32) s.ReportFileError(opener);
  return 0;
}

int OpenDxfFile(int* row_out, const std::string& name) {
  const int row = NewSheet();
  if (row <= 0) return 0;  // no new sheet: nothing to import into
  if (!GetFileCommandServices().ImportDxfIntoSheet(row, name)) {
    CloseSheetContents(row);
    return 0;
  }
  if (row_out) *row_out = row;
  return 1;
}

// Reads `name` into the row just opened for it (none when `row` is negative) and names the row
// to the caller once the file is in.
int LoadIntoNewRow(int row, int* row_out, const std::string& name) {
  if (row < 0) return 0;
  const int result = LoadCircuitFile(row, name.c_str(), 0, 1, -1);
  if (result) {
    RefreshAfterLoad(row);
    if (row_out) *row_out = row;
  }
  return result;
}

int OpenKbPhaseFile(int* row_out, const std::string& name) {
  const bool kb_file = name.find(Text(names::kStrKbNameMarker1)) != std::string::npos ||
                       name.find(Text(names::kStrKbNameMarker2)) != std::string::npos;
  const int row = kb_file ? OpenSheet(name.c_str(), kSheetKnowledgeBase, -1, -1, -1, -1,
                                      kCircuitGridStep, kCircuitGridStep, 1.0, 0, 0, 0)
                          : NewSheet();
  return LoadIntoNewRow(row, row_out, name);
}

int OpenCircuitFile(int* row_out, const std::string& name) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) {
    GetFileCommandServices().ReportFileError(name);
    return 0;
  }
  CircuitWindowPlacement p;
  const bool accepted = ReadCircuitOpenHeader(f, &p);
  std::fclose(f);
  if (!accepted) {
    // The header reader's own report cannot say which file it was.
    ReportUnknownFileFormat(name);
    return 0;
  }
  const int row = OpenSheet(name.c_str(), kSheetCircuit, -1, -1, p.width, p.height,
                            kCircuitGridStep, kCircuitGridStep, p.scale, 0, 0, 0);
  return LoadIntoNewRow(row, row_out, name);
}

// Copies `path` to `backup` without ever leaving the backup half written: a hard link (or,
// where links are refused, a copy) under a temporary name, renamed over the older backup.
bool WriteBackupCopy(const std::string& path, const std::string& backup) {
  const std::string temporary = backup + ".tmp" + std::to_string(::getpid());
  ::unlink(temporary.c_str());
  if (::link(path.c_str(), temporary.c_str()) == 0) {
    const bool renamed = ::rename(temporary.c_str(), backup.c_str()) == 0;
    // A backup that already is this file (a save that failed after its backup) leaves the
    // rename nothing to do, and the temporary link stays: it goes either way.
    ::unlink(temporary.c_str());
    return renamed;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  return platform::WriteFileAtomically(backup, bytes);
}

}  // namespace

CircuitWindowPlacement ReadCircuitWindowPlacement(const char* line) {
  CircuitWindowPlacement p;
  long w = 0, h = 0, extra = 0;
  double scale = 0;
  if (!line || std::sscanf(line, Text(names::kStrShortPositionScan), &w, &h, &scale) != 3) return p;
  if (!TrustedScale(scale)) return p;
  double width = static_cast<double>(w), height = static_cast<double>(h);
  // Older files (no fourth field) stored the client area: the frame is added.
  if (std::sscanf(line, "POS %ld %ld %lf %ld", &w, &h, &scale, &extra) != 4) {
    width += kOldFileExtraWidth / scale;
    height += kOldFileExtraHeight / scale;
  }
  // Compared as reals: a stored size beyond long must not wrap into a small window.
  const auto fits = [](double v) { return v >= -1 && v <= kLargestPlacementPixels; };
  if (!fits(width) || !fits(height)) return p;
  const long wi = static_cast<long>(width), hi = static_cast<long>(height);
  if (!TrustedSize(wi) || !TrustedSize(hi)) return p;
  p.width = static_cast<int>(wi);
  p.height = static_cast<int>(hi);
  p.scale = scale;
  return p;
}

bool ReadCircuitOpenHeader(std::FILE* file, CircuitWindowPlacement* placement) {
  if (!file) return false;
  int stamp[6];
  const char* first =
      KbFileMode() != 0 ? Text(names::kStrKbFileType) : Text(names::kStrOldCircuitTypeWord);
  bool accepted = ReadCircuitFileHeader(file, stamp, first, 0) != 0;
  if (!accepted) {
    std::rewind(file);
    accepted = ReadCircuitFileHeader(file, stamp, Text(names::kStrCircuitTypeWord), 0) != 0;
  }
  if (!accepted) return false;
  char line[kPositionLineBytes + 2] = {};
  const char* position = ReadCircuitLine(line, kPositionLineBytes, file);
  if (placement) *placement = ReadCircuitWindowPlacement(position);
  return true;
}

int ShowFileMessage(int number, const std::string& file_name, int sheet, unsigned flags) {
  const char* text = GetMessageText(number);
  // A message without a text asks nothing: the command goes on as with the first button.
  if (!text) return platform::FirstButtonAnswer(flags);
  return ShowMessage(FormatChecked(text, {file_name}), sheet, flags);
}

FileCommandServices* SetFileCommandServices(FileCommandServices* services) {
  FileCommandServices* previous = g_services;
  g_services = services;
  return previous;
}

FileCommandServices& GetFileCommandServices() {
  return g_services ? *g_services : g_default_services;
}

const RecentFileList& GetRecentFileList() { return State().recent; }

void SetRecentFileList(const std::vector<std::string>& paths) {
  RecentFileList& list = State().recent;
  list.fill(std::nullopt);
  for (size_t i = 0; i < paths.size() && i < list.size(); ++i) list[i] = paths[i];
}

void AddRecentFile(const char* path, int write) {
  if (!path || !*path) return;
  RecentFileList& list = State().recent;
  // Paths name files exactly: "A.ct" and "a.ct" are two files.
  size_t at = list.size() - 1;  // a new path pushes the oldest out
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] && *list[i] == path) {
      at = i;
      break;
    }
  }
  std::optional<std::string> entry = std::string(path);
  for (size_t i = at; i > 0; --i) list[i] = std::move(list[i - 1]);
  list[0] = std::move(entry);
  if (write) {
    GetFileCommandServices().WriteSettingsFile();
    CurrentCommandPath().BuildMainMenu();
  }
}

int OpenRecentFile(int index) {
  const RecentFileList& list = State().recent;
  if (index < 0 || index >= kRecentFileCount || !list[static_cast<size_t>(index)]) return 0;
  const std::string path = *list[static_cast<size_t>(index)];  // Open reorders the list
  return OpenAnyFile(nullptr, path.c_str(), nullptr, -1, -1, -1, -1, 1.0);
}

const std::string& GetOpenFilter() { return State().open_filter; }

void ResetFileCommandState() {
  State().recent.fill(std::nullopt);
  State().open_filter = "*.ct";
  State().never_saved.clear();
}

int NewSheet() {
  FileCommandServices& s = GetFileCommandServices();
  if (KbFileMode() != 0) {
    const std::string folder = JoinPath(s.BaseFolder(), "aq");
    std::string name = JoinPath(folder, Text(names::kStrNewKbName));
    for (int counter = 1; RowHoldsName(name); ++counter) {
      if (counter > kLastNewSheetNumber) {
        GetSheetTable().windows->ReportTooManySheets();
        return -1;
      }
      name = JoinPath(folder, FormatNumbered(Text(names::kStrNewKbPattern), counter));
    }
    if (std::optional<std::string> spelled = FindFileOnSearchPath(name)) name = *spelled;
    return OpenSheet(name.c_str(), kSheetKnowledgeBase, -1, -1, -1, -1, kCircuitGridStep,
                     kCircuitGridStep, 1.0, 0, 0, 0);
  }
  return NewCircuitSheetIn(CurrentFolder());
}

int NewCircuitSheetIn(const std::string& folder) {
  std::string name = JoinPath(folder, Text(names::kStrNewCircuitName));
  for (int counter = 1; RowHoldsName(name) || IsReadable(name); ++counter) {
    if (counter > kLastNewSheetNumber) {
      GetSheetTable().windows->ReportTooManySheets();
      return -1;
    }
    const char* pattern = counter < 100 ? Text(names::kStrNewCircuitPattern)
                                        : Text(names::kStrNewCircuitPatternLarge);
    name = JoinPath(folder, FormatNumbered(pattern, counter));
  }
  if (std::optional<std::string> spelled = FindFileOnSearchPath(name)) name = *spelled;
  int left = -1, top = -1, width = -1, height = -1;
  GetFreeWindowArea(&left, &top, &width, &height);
  const int row = OpenSheet(name.c_str(), kSheetCircuit, left, top, width, height, kCircuitGridStep,
                            kCircuitGridStep, 1.0, 0, 0, 0);
  if (row > 0) {
    ApplyDefaultDrawingSize(row);
    State().never_saved[row] = name;
  }
  return row;
}

int NewSheetForBackup(const std::string& circuit) {
  // A name that is no plain file (a folder, a device) is not taken: Save would write there.
  if (circuit.empty() || circuit.back() == '/' ||
      (::access(circuit.c_str(), F_OK) == 0 && !IsPlainFile(circuit)))
    return NewSheet();
  // A window that shows the file as it was saved gives way to its backup; one the user has
  // changed meanwhile stays, and the backup comes up beside the file under a new name.
  if (const int shown = OtherRowShowing(circuit, 0); shown > 0) {
    const SheetRow* r = GetSheetRow(shown);
    if (r == nullptr || (r->flags & kSheetModified) != 0 || CloseSheetWindow(shown) == 0 ||
        OtherRowShowing(circuit, 0) > 0) {
      const std::size_t slash = circuit.find_last_of('/');
      if (slash == std::string::npos) return NewSheet();
      return NewCircuitSheetIn(slash == 0 ? std::string("/") : circuit.substr(0, slash));
    }
  }
  int left = -1, top = -1, width = -1, height = -1;
  GetFreeWindowArea(&left, &top, &width, &height);
  return OpenSheet(circuit.c_str(), kSheetCircuit, left, top, width, height, kCircuitGridStep,
                   kCircuitGridStep, 1.0, 0, 0, 0);
}

int OpenAnyFile(int* row_out, const char* name, const char* filter, int left, int top, int width,
                int height, double scale) {
  FileCommandServices& s = GetFileCommandServices();
  FileCommandState& state = State();
  if (filter && *filter) state.open_filter = filter;
  // Numbers from a caller or a file: what no window can show is not passed on.
  const auto trusted_corner = [](long v) {
    return v >= -kLargestPlacementPixels && v <= kLargestPlacementPixels;
  };
  if (!TrustedScale(scale) || !trusted_corner(left) || !trusted_corner(top) ||
      !TrustedSize(width) || !TrustedSize(height)) {
    left = top = width = height = -1;
    scale = 1.0;
  }
  const bool kb_phase = KbFileMode() != 0;
  const bool asked = name == nullptr;
  std::string path;
  if (name) {
    if (!*name) return 0;
    path = ResolveOpenName(name);
  } else {
    FileDialogRequest request;
    request.filter = kb_phase ? "*.kb" : state.open_filter;
    request.title_text = kTextOpenTitle;
    // Library files open through the library windows.
    request.filters = {{kTextKbFiles, "*.kb"},
                       {kTextCircuitFiles, "*.ct"},
                       {kTextDxfFiles, "*.dxf"},
                       {kTextPictureFiles, kPictureFilesPattern},
                       {kTextAllFiles, "*"}};
    if (!s.AskFileName(request, &path) || path.empty()) return 0;
  }
  const std::optional<std::string> spelled = FindFileOnSearchPath(path);
  if (!spelled) {
    s.ReportFileError(path);
    return 0;
  }
  path = *spelled;
  const int shown = OtherRowShowing(path, 0);
  if (shown > 0) {
    GetSheetTable().windows->ActivateSheetWindow(shown);
    if (row_out) *row_out = shown;
    return 1;
  }
  // A folder or a device is no document, and no empty circuit may take its name.
  if (::access(path.c_str(), F_OK) == 0 && !IsPlainFile(path)) {
    s.ReportFileError(path);
    return 0;
  }
  // A project holds windows and settings, not a sheet: an empty one is damaged, not new. It
  // enters the recent files once it opened, so that a damaged one is not offered again.
  if (HasExtension(path.c_str(), "prj") && !kb_phase) {
    const int opened = s.OpenProject(path);
    if (opened) AddRecentFile(path.c_str(), 1);
    return opened;
  }
  AddRecentFile(path.c_str(), 1);

  if (!IsFileNonEmpty(path.c_str())) {
    if (s.AskMessage(kMessageFileMissing, path, 0, kAskYesNoFlags) == kAnswerNo) return 0;
    const int row = OpenSheet(path.c_str(), kSheetCircuit, left, top, width, height,
                              kCircuitGridStep, kCircuitGridStep, scale, 0, 0, 0);
    if (row < 0) return 0;
    if (row_out) *row_out = row;
    return 1;
  }
  const char* n = path.c_str();
  const bool gif = HasExtension(n, Text(names::kStrGifExtension));
  const bool jpeg = HasExtension(n, Text(names::kStrJpegExtension)) ||
                    HasExtension(n, Text(names::kStrJpegExtension2)) || HasExtension(n, "jpeg");
  const bool bitmap = HasExtension(n, "bmp") || HasExtension(n, "dib");
  const bool metafile = HasExtension(n, "wmf") || HasExtension(n, "emf");
  struct Candidate {
    bool applies;
    PictureKind kind;
    const char* filter;
  };
  const Candidate pictures[] = {{gif, PictureKind::kGif, "*.gif"},
                                {jpeg, PictureKind::kJpeg, "*.jpg;*.jpeg"},
                                {bitmap, PictureKind::kBitmap, "*.bmp;*.dib"},
                                {metafile, PictureKind::kMetafile, "*.wmf;*.emf"}};
  for (const Candidate& c : pictures) {
    if (!c.applies) continue;
    const int result = OpenPictureWindow(row_out, path, c.kind, left, top, width, height, scale);
    if (result >= 0) {
      if (result && asked) state.open_filter = c.filter;
      return result;
    }
  }
  if (HasExtension(n, Text(names::kStrDxfExtension))) {
    const int result = OpenDxfFile(row_out, path);
    if (result && asked) state.open_filter = "*.dxf";
    return result;
  }
  if (kb_phase) return OpenKbPhaseFile(row_out, path);
  if (IsMediaFile(n)) return PlayMediaFile(path);
  if (IsViewerFile(n)) return OpenInViewer(path);
  const int result = OpenCircuitFile(row_out, path);
  if (result && asked) state.open_filter = "*.ct";
  return result;
}

std::string BackupFileName(const std::string& path) {
  const char* file = GetFileNamePart(path.c_str());
  const char* dot = std::strrchr(file, '.');
  if (!dot) return std::string();
  const size_t stem = static_cast<size_t>(dot - path.c_str()) + 1;
  return path.substr(0, stem) + Text(names::kStrBackupExtension);
}

int SaveSheet(int row) {
  SheetRow* r = GetSheetRow(row);
  if (!r || r->type == kSheetFree || !r->name) return 0;
  FileCommandServices& s = GetFileCommandServices();
  std::string path;
  if (r->type == kSheetKnowledgeBase) {
    path = JoinPath(JoinPath(s.BaseFolder(), "aq"), Text(names::kStrBaseKbFileName));
  } else {
    path = *r->name;
    const auto made_new = State().never_saved.find(row);
    const bool new_sheet = made_new != State().never_saved.end() && made_new->second == path;
    if (new_sheet || !IsReadable(path)) return SaveSheetAs(row);  // never saved
  }
  // A Save As that is due replaces no file here: no backup for it.
  if (!(r->flags & kSheetSaveAsDue) && s.BackupCopiesEnabled() &&
      ::access(path.c_str(), W_OK) == 0) {
    const std::string backup = BackupFileName(path);
    if (!backup.empty() && !WriteBackupCopy(path, backup)) s.ReportFileError(backup);
  }
  if (!SaveDocument(row, path.c_str(), 0, 1)) return 0;
  if (SheetRow* saved = GetSheetRow(row)) saved->flags &= ~kSheetModified;
  GetSheetTable().windows->DeleteAutosaveFiles(row);
  CurrentCommandPath().BuildMainMenu();
  return 1;
}

int SaveSheetAs(int row) {
  SheetRow* r = GetSheetRow(row);
  if (!r || r->type == kSheetFree || !r->name || r->type == kSheetKnowledgeBase) return 0;
  FileCommandServices& s = GetFileCommandServices();
  const bool kb_phase = KbFileMode() != 0;
  const char* extension = kb_phase ? "kb" : "ct";
  // Save As writes the file itself: the pending Save As is this one, not a second question
  // from inside the save. Put back when nothing was saved.
  const bool save_as_due = (r->flags & kSheetSaveAsDue) != 0;
  r->flags &= ~kSheetSaveAsDue;
  auto give_up = [&] {
    if (save_as_due)
      if (SheetRow* again = GetSheetRow(row)) again->flags |= kSheetSaveAsDue;
    return 0;
  };

  const std::string current = *r->name;
  const char* file_part = GetFileNamePart(current.c_str());
  const std::string folder = current.substr(0, static_cast<size_t>(file_part - current.c_str()));
  if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
    // The dialog starts where it can; the folder of a file not yet saved may be gone.
  }
  const char* title = GetSheetTitle(row);
  std::string proposed = GetFileNamePart(title ? title : current.c_str());
  const size_t first_dot = proposed.find('.');
  proposed = first_dot == std::string::npos ? proposed + "." + extension
                                            : proposed.substr(0, first_dot + 1) + extension;

  FileDialogRequest request;
  request.save = true;
  request.filter = kb_phase ? "*.kb" : "*.ct";
  request.title_text = kTextSaveAsTitle;
  request.filters = {{kb_phase ? kTextKbFiles : kTextCircuitFiles, request.filter},
                     {kTextAllFiles, "*"}};
  request.folder = folder;
  request.proposed_name = proposed;
  std::string chosen;
  if (!s.AskFileName(request, &chosen) || chosen.empty()) return give_up();
  if (!std::strchr(GetFileNamePart(chosen.c_str()), '.')) chosen += std::string(".") + extension;
  const std::optional<std::string> spelled = FindFileOnSearchPath(chosen);
  if (!spelled) {
    s.ReportFileError(chosen);
    return give_up();
  }
  const std::string name = *spelled;

  if (const int other = OtherRowShowing(name, row)) {
    if (s.AskMessage(kMessageFileOpenElsewhere, name, row, kAskYesNoFlags) == kAnswerNo)
      return give_up();
    if (!CloseSheetWindow(other)) return give_up();
  }
  if (IsFileNonEmpty(name.c_str()) &&
      s.AskMessage(kMessageFileExists, name, row, kAskYesNoFlags) == kAnswerNo) {
    return give_up();
  }
  if (!SaveDocument(row, name.c_str(), 0, 1)) return give_up();
  RenameSheet(row, name.c_str());
  if (SheetRow* saved = GetSheetRow(row)) {
    saved->name = name;
    saved->flags = (saved->flags & ~kSheetModified) | kSheetSavedBits;
  }
  State().never_saved.erase(row);
  AddRecentFile(name.c_str(), 1);
  GetSheetTable().windows->DeleteAutosaveFiles(row);
  return 1;
}

int CloseSheetWindow(int row) {
  if (ConfirmSaveSheet(row)) return 0;  // cancelled, or the save failed: the window stays
  const int closed = CloseSheetContents(row);
  if (closed) State().never_saved.erase(row);
  return closed;
}
