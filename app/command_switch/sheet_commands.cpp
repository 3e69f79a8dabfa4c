/*
 * Carries out the sheet, library and project commands that take several steps: paper size,
 * descriptions, library folders, symbol files, project opening and membership, new circuits and
 * the language manager request. The functions keep no state of their own; they reach sheets,
 * dialogs and files mostly through the handler pointers in CommandHandlers, which they use without
 * a null check. Most follow one path: test the sheet, ask the user, return with nothing changed on
 * Cancel, then store the result and rebuild the menu or redraw. The order of the steps often
 * matters, above all where files or an open project are given up.
 */
#include "app/command_switch/sheet_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/command_switch/command_guards.h"
#include "app/command_switch/sheet_kinds.h"
#include "commands/command_ids.h"
#include "app/library/library_folder_name.h"
#include "core/checked_format.h"
#include "core/message_texts.h"
#include "dialogs/option_dialogs.h"
#include "platform/ascii_case.h"

namespace {

constexpr int kOutOfRangeMessage = 127;
constexpr int kWidthText = 505;
constexpr int kHeightText = 506;
constexpr int kDeleteFileQuestion = 9;
constexpr int kFileMissingOrEmpty = 156;
constexpr int kFileNotDeleted = 157;
constexpr int kDeletingLibraryFolder = 549;
constexpr int kDeleteLibraryFolderQuestion = 550;
constexpr int kDefaultLibraryTitle = 639;
constexpr int kNewLibraryCaption = 3219;
constexpr int kRenameLibraryCaption = 3257;
constexpr int kDescriptionCaption = 3077;
constexpr int kCustomPaperFormat = 6;
constexpr unsigned kOk = 1;
constexpr unsigned kYesNo = 12;
constexpr int kYes = 4;
// Libraries of kinds 1..3 are the program's own; only the user's numbered folders go.
constexpr int kFirstUserLibraryKind = 4;

// A number without a text gives an empty string, because a std::string must not be built from a
// null pointer.
std::string Message(long number) {
  const char* text = GetMessageText(number);
  return text ? text : "";
}

std::string TenthsText(int tenths) {
  char buffer[32];
  // %.8g drops trailing zeros: 297 tenths become "29.7" and 210 become "21".
  std::snprintf(buffer, sizeof buffer, "%.8g", tenths / 10.0);
  return buffer;
}

// Fills the dialog's record from the stored paper. Formats 1 to 5 set one din flag, so format 4
// sets din[3]; format 6 sets custom; another value sets neither.
PaperFormatRecord RecordOf(const SheetPaper& paper) {
  PaperFormatRecord record;
  if (paper.format >= 1 && paper.format <= 5) record.din[paper.format - 1] = 1;
  record.custom = paper.format == kCustomPaperFormat ? 1 : 0;
  record.landscape = paper.landscape != 0;
  record.portrait = !record.landscape;
  record.width = TenthsText(paper.width_tenths);
  record.height = TenthsText(paper.height_tenths);
  record.metric = paper.metric != 0;
  return record;
}

// The way back from RecordOf. Custom wins over the din flags, the highest din flag wins over lower
// ones, and a record with none set counts as custom.
int FormatOf(const PaperFormatRecord& record) {
  if (record.custom) return kCustomPaperFormat;
  for (int i = 4; i >= 0; --i)
    if (record.din[i]) return i + 1;
  return kCustomPaperFormat;
}

// The type is tested before the kind, so GetLibraryKind is asked only about library sheets.
bool IsUserLibrary(const CommandHandlers& owners, int sheet) {
  return sheet >= 1 && owners.sheets->GetSheetType(sheet) == sheet_kind::kLibrary &&
         owners.library->GetLibraryKind(sheet) >= kFirstUserLibraryKind;
}

// An empty folder leaves the name bare, with no leading slash that would turn it into a path from
// the root.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// Looks only at the last part of the path, ignoring case and trailing separators of both sorts.
// The folder is taken by value because it is trimmed here.
bool IsNumberedLibraryFolder(std::string folder) {
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const size_t slash = folder.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
  for (int n = kFirstNumberedLibraryFolder; n <= kLastNumberedLibraryFolder; ++n)
    if (platform::EqualsIgnoringAsciiCase(name, NumberedLibraryFolderName(n))) return true;
  return false;
}

}  // namespace

// Adds the three change flags and clears kUntouched in one write, keeping the sheet's other flags
// as they were.
void MarkSheetModified(const CommandHandlers& owners, int sheet) {
  const int flags = owners.sheets->GetSheetFlags(sheet);
  owners.sheets->SetSheetFlags(
      sheet, (flags | sheet_flag::kChanged | sheet_flag::kChangedSinceSave | sheet_flag::kEdited) &
                 ~sheet_flag::kUntouched);
}

// Reads a number with a decimal comma or point, whatever the locale: "21,5" gives 21.5. Leading
// blanks are skipped and text after the number is ignored, so "21.5 cm" also gives 21.5. Blank or
// unreadable text gives NaN, which callers must expect.
double ReadDecimalText(const std::string& text) {
  std::string s = text;
  for (char& c : s)
    if (c == ',') c = '.';
  size_t start = s.find_first_not_of(" \t");
  if (start == std::string::npos) return std::nan("");
  double value = 0;
  const auto [end, error] = std::from_chars(s.data() + start, s.data() + s.size(), value);
  if (error != std::errc() || end == s.data() + start) return std::nan("");
  return value;
}

// Shows the paper dialog until the user cancels, leaves everything as it was, or enters sizes in
// range. The record lives outside the loop, so after a range message the dialog comes back with
// the user's own entries.
void EditDrawingSize(const CommandHandlers& owners, int sheet) {
  if (sheet < 1 || owners.sheets->GetSheetType(sheet) != sheet_kind::kCircuit) return;
  owners.help->SetHelpContext(kDrawingSizeHelpContext);
  const PaperFormatRecord before = RecordOf(owners.options->GetSheetPaper(sheet));
  PaperFormatRecord record = before;
  for (;;) {
    if (owners.options->RunPaperFormatDialog(record) != 1 || record == before) return;
    // The bound is the largest format of the unit the sizes are in, in either orientation.
    const double limit = record.metric ? kMetricSizeLimit : kInchSizeLimit;
    const double width = ReadDecimalText(record.width);
    const double height = ReadDecimalText(record.height);
    // NaN fails both comparisons, so unreadable text is refused like a number out of range.
    const auto in_range = [limit](double v) { return v >= 1.0 && v <= limit; };
    if (!in_range(width) || !in_range(height)) {
      // One field is named per round, the width first; a wrong height is reported once the width
      // is in range.
      const std::string field = Message(in_range(width) ? kHeightText : kWidthText);
      owners.sheets->ShowMessage(
          sheet, FormatChecked(Message(kOutOfRangeMessage), {field, 1.0, limit}), kOk);
      continue;
    }
    SheetPaper paper;
    paper.format = FormatOf(record);
    paper.landscape = record.landscape != 0;
    paper.metric = record.metric != 0;
    // Stored to the nearest tenth: 29.74 becomes 297. The range check above also keeps lround's
    // argument finite and small.
    paper.width_tenths = static_cast<int>(std::lround(width * 10));
    paper.height_tenths = static_cast<int>(std::lround(height * 10));
    owners.options->SetSheetPaper(sheet, paper);
    MarkSheetModified(owners, sheet);
    // Width and height in centimetres, as a new circuit reads them back (it multiplies by
    // ten): in tenths every new circuit would come out ten times too large.
    char line[96];
    // A custom landscape sheet of 297 by 210 tenths gives "6 29.7 21 1 1".
    std::snprintf(line, sizeof line, "%d %.8g %.8g %d %d", paper.format, paper.width_tenths / 10.0,
                  paper.height_tenths / 10.0, record.custom, paper.landscape);
    owners.sheets->WriteProgramIni(kDrawingSizeKey, line);
    owners.sheets->RedrawSheetViews(sheet, 0);
    return;
  }
}

// Edits the three descriptions by way of two copies: stored holds what the sheet has, shown what
// the dialog starts with. Comparing the user's texts with shown rather than stored keeps a
// translation from passing for a change.
void EditCircuitDescription(const CommandHandlers& owners, int sheet) {
  if (sheet < 1 || owners.sheets->GetSheetType(sheet) != sheet_kind::kCircuit) return;
  owners.help->SetHelpContext(kDrawingSizeHelpContext);
  const SheetDescriptions stored = owners.options->GetSheetDescriptions(sheet);
  SheetDescriptions shown;
  // A missing text is shown as an empty one, so leaving it empty does not count as an edit.
  for (int i = 0; i < 3; ++i) shown[i] = stored[i].value_or("");
  if (stored[0]) {
    if (std::optional<std::string> translated = owners.options->TranslateSymbolText(*stored[0]))
      shown[0] = *translated;
  }
  SheetDescriptions edited = shown;
  if (owners.options->RunCircuitDescriptionDialog(
          edited, owners.sheets->GetResourceText(kDescriptionCaption)) != 1 ||
      edited == shown)
    return;
  // Only the texts the user changed are stored: an untouched first text keeps its stored
  // original, not the translation shown.
  SheetDescriptions result = stored;
  // If "Switch" is stored and shown translated, and only the second text is edited, result[0]
  // stays "Switch". A text the user emptied is stored as missing, not as an empty string.
  for (int i = 0; i < 3; ++i) {
    if (edited[i] == shown[i]) continue;
    const std::string text = edited[i].value_or("");
    result[i] = text.empty() ? std::nullopt : std::optional<std::string>(text);
  }
  owners.options->SetSheetDescriptions(sheet, result);
  owners.sheets->SetSheetFlags(sheet, owners.sheets->GetSheetFlags(sheet) | sheet_flag::kEdited);
}

// Takes the first numbered folder name not yet in use under the base folder, and does nothing when
// all are taken. The folder is made before the title is asked, so a folder that cannot be made is
// reported before the user types anything.
void CreateLibraryFolder(const CommandHandlers& owners) {
  const std::string base = owners.sheets->GetBaseFolder();
  std::string folder;
  for (int n = kFirstNumberedLibraryFolder; n <= kLastNumberedLibraryFolder; ++n) {
    const std::string candidate = JoinPath(base, NumberedLibraryFolderName(n));
    if (!owners.library->FolderExists(candidate)) {
      folder = candidate;
      break;
    }
  }
  if (folder.empty()) return;
  if (!owners.library->CreateFolder(folder)) {
    owners.sheets->ReportFileError(folder);
    return;
  }
  owners.help->SetHelpContext(kLibraryHelpContext);
  std::string title = Message(kDefaultLibraryTitle);
  if (owners.options->RunNewLibraryDialog(
          title, owners.sheets->GetResourceText(kNewLibraryCaption)) != 1) {
    // Cancel takes back the folder made above, which leaves its number free for the next try.
    owners.library->RemoveFolder(folder);
    return;
  }
  const std::string positions = JoinPath(folder, kLibraryPositionsFile);
  if (!owners.library->WriteTextFile(
          positions, std::string(kLibraryTitleKeyword) + title + "\n" + kNewLibraryWindowLine)) {
    // Only reported: the folder stays and is still opened below.
    owners.sheets->ReportFileError(positions);
  }
  owners.sheets->BuildMainMenu();
  owners.library->OpenLibraryFolder(folder);
}

// Asks first, then closes the sheet, deletes the files and removes the folder. The folder's name
// is checked before anything is closed, so a refusal leaves the window as it was.
void DeleteLibraryFolder(const CommandHandlers& owners, int sheet) {
  // The menu state greys this outside a user library; the switch does not rely on it.
  if (!IsUserLibrary(owners, sheet)) return;
  const std::string question =
      FormatChecked(Message(kDeleteLibraryFolderQuestion), {owners.window->GetSheetTitle(sheet)});
  if (owners.sheets->ShowMessage(sheet, question, kYesNo) != kYes) return;
  // Fetched while the sheet still has its contents, as the steps after closing need the path.
  const std::string folder = owners.library->GetLibraryFolderPath(sheet);
  // Files are deleted only in a numbered library folder: a window over any other folder keeps
  // them, whatever its kind says.
  if (!IsNumberedLibraryFolder(folder)) return;
  owners.library->CloseSheetContents(sheet);
  {
    // The inner block limits the status text's life to the deletion; it is gone before the menu is
    // rebuilt.
    CommandStatusText status(*owners.sheets, kDeletingLibraryFolder);
    owners.library->DeleteFolderFiles(folder);
    owners.options->ChangeToCircuitFolder();
    owners.library->RemoveFolder(folder);
  }
  owners.sheets->BuildMainMenu();
}

// Offers the library's current title, or the default when none can be read.
void RenameLibrary(const CommandHandlers& owners, int sheet) {
  if (!IsUserLibrary(owners, sheet)) return;
  owners.help->SetHelpContext(kLibraryHelpContext);
  std::string title =
      owners.library->ReadLibraryTitle(sheet).value_or(Message(kDefaultLibraryTitle));
  if (owners.options->RunNewLibraryDialog(
          title, owners.sheets->GetResourceText(kRenameLibraryCaption)) != 1)
    return;
  // WriteLibraryPositions below gets only the sheet, not the title, so the caption has to carry
  // the new title before that call. An empty title shows the folder path instead.
  owners.window->SetSheetCaption(
      sheet, title.empty() ? owners.library->GetLibraryFolderPath(sheet) : title);
  owners.library->WriteLibraryPositions(sheet);
  owners.sheets->BuildMainMenu();
}

// The sheet serves only for the messages; the file comes from the user's choice. The menu is
// rebuilt on every path, after Cancel too.
void DeleteSymbolFile(const CommandHandlers& owners, int sheet) {
  if (std::optional<std::string> path = owners.library->AskSymbolFileToDelete()) {
    std::error_code error;
    // On failure file_size returns the largest value, which would pass the test for more than 0,
    // so the error is tested as well, and after the call that sets it.
    const bool has_bytes =
        IsReadableRegularFile(*path) && std::filesystem::file_size(*path, error) > 0 && !error;
    if (!has_bytes) {
      owners.sheets->ShowMessage(sheet, FormatChecked(Message(kFileMissingOrEmpty), {*path}), kOk);
    } else if (owners.sheets->ShowMessage(
                   sheet, FormatChecked(Message(kDeleteFileQuestion), {*path}), kYesNo) == kYes) {
      if (owners.library->DeleteFile(*path)) {
        // The library entry goes only once the file is really deleted, so a file that stays is
        // still listed.
        owners.library->RemoveLibraryEntryOfFile(*path);
      } else {
        owners.sheets->ShowMessage(sheet, FormatChecked(Message(kFileNotDeleted), {*path}), kOk);
      }
    }
  }
  owners.sheets->BuildMainMenu();
}

void OpenProjectCommand(const CommandHandlers& owners) {
  const std::optional<std::string> chosen = owners.project->AskProjectFileName();
  if (chosen) OpenProjectFile(owners, *chosen);
}

// True only when the project was loaded. Checks come first, then the old project is closed, the
// new one loaded, and its settings and workspace read.
bool OpenProjectFile(const CommandHandlers& owners, const std::string& chosen) {
  // Whatever was chosen, the project file has the project extension.
  std::string base = chosen;
  const size_t slash = base.find_last_of("/\\");
  const size_t dot = base.rfind('.');
  // Only a dot after the last separator starts an extension: "jobs/plan.old" becomes "jobs/plan",
  // while "jobs.old/plan" stays whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
  const std::string file = base + kProjectExtension;
  // A file that is not there or is no project file is named, and the open project stays:
  // it is not even packed (which may remove its member files).
  if (!IsReadableRegularFile(file) || !owners.project->IsSoundProjectFile(base)) {
    owners.sheets->ReportFileError(file);
    return false;
  }
  owners.project->CloseProject();
  // The file is read anew here and can still be refused; settings, workspace and menu are then
  // left alone.
  if (!owners.project->LoadProject(base)) {
    owners.sheets->ReportFileError(file);
    return false;
  }
  owners.project->ReadSettingsFile(base);
  owners.project->OpenWorkspace(base);
  owners.sheets->BuildMainMenu();
  return true;
}

// After the project is forgotten, the program's own settings and workspace, kept under misc in the
// base folder, are read in its place.
void CloseProjectCommand(const CommandHandlers& owners) {
  owners.project->CloseProject();
  owners.project->FreeProjectRecord();
  const std::string own = JoinPath(JoinPath(owners.sheets->GetBaseFolder(), "misc"), "Pelvane");
  owners.project->ReadSettingsFile(own);
  owners.project->OpenWorkspace(own);
  owners.sheets->BuildMainMenu();
}

// Adds the sheet's file to the open project or takes it out. The sheet type limits only adding; a
// member can be removed whatever its sheet's type. The list worked on is a copy, so nothing
// changes before SetProjectMembers.
void ChangeProjectMembers(const CommandHandlers& owners, int sheet, bool add) {
  std::optional<std::vector<std::string>> members = owners.project->GetProjectMembers();
  if (!members || sheet < 1) return;
  const int type = owners.sheets->GetSheetType(sheet);
  if (add && type != sheet_kind::kCircuit && type != sheet_kind::kLibrary &&
      type != sheet_kind::kProjectList)
    return;
  const std::string name = owners.window->GetSheetFileName(sheet);
  if (name.empty()) return;
  // Paths are compared ignoring case, so one file in two spellings is not added twice and either
  // spelling removes it.
  auto same = std::find_if(members->begin(), members->end(), [&](const std::string& member) {
    return platform::EqualsIgnoringAsciiCase(member, name);
  });
  if (add) {
    // A full list takes no more members; the menu greys the command long before.
    if (same != members->end() || members->size() >= kProjectMemberSlots) return;
    members->push_back(name);
  } else {
    if (same == members->end()) return;
    members->erase(same);
  }
  owners.project->SetProjectMembers(*members);
  // Saving follows SetProjectMembers because SaveProjectFile is given no list of its own.
  if (!owners.project->SaveProjectFile())
    owners.sheets->ReportFileError(owners.project->GetProjectName());
  owners.sheets->BuildMainMenu();
}

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The numbered names of new circuits (0 plain, 1-99, 100 and up) and of new library symbols.
std::string NewCircuitName(int number, bool library_symbol) {
  // Symbols have no plain first name: number 0 gives symbol0.ct.
  if (library_symbol) return "symbol" + std::to_string(number) + ".ct";
  if (number == 0) return "new.ct";
  char name[32];
  // Number 7 gives new07.ct and 120 gives new120.ct.
  std::snprintf(name, sizeof name, number < 100 ? "new%02d.ct" : "new%d.ct", number);
  return name;
}

}  // namespace

// Makes a circuit file beside the sheet's own file, under the first free numbered name, then saves
// it and closes its window. Returns the new sheet's number, 0 when nothing was made, or the
// negative answer of OpenNewCircuitSheet unchanged.
int NewCircuitInFolder(const CommandHandlers& owners, int sheet) {
  if (sheet < 1) return 0;
  const std::string folder = FolderOf(owners.window->GetSheetFileName(sheet));
  // Any library of kind 1 or higher counts here, not only the user's own as in IsUserLibrary.
  const bool library_symbol = owners.sheets->GetSheetType(sheet) == sheet_kind::kLibrary &&
                              owners.library->GetLibraryKind(sheet) >= 1;
  std::string path;
  for (int n = 0; n < kNewCircuitNameTries && path.empty(); ++n) {
    const std::string candidate = JoinPath(folder, NewCircuitName(n, library_symbol));
    if (!owners.file->FileExists(candidate)) path = candidate;
  }
  if (path.empty()) return 0;
  // A library symbol's file is there before it is described, so the library lists it.
  if (library_symbol && !owners.library->WriteTextFile(path, {})) {
    owners.sheets->ReportFileError(path);
    return 0;
  }
  const int row = owners.file->OpenNewCircuitSheet(path);
  if (row < 0) return row;
  if (row == 0) return 0;
  // Cancel in this dialog does not undo the new symbol; it is saved without a description.
  if (library_symbol) EditCircuitDescription(owners, row);
  owners.file->SaveSheet(row);
  owners.window->CloseSheetWindow(row);
  return row;
}

// Serves a request left as a file in tmp: its first line names a circuit to show in the language
// manager's sheet. That sheet is reused when open, emptied and loaded anew. Without a request file
// nothing happens, and if the sheet cannot be opened the request stays for a later call.
void RunLanguageManagerRequest(const CommandHandlers& owners) {
  const std::string request =
      JoinPath(JoinPath(owners.sheets->GetBaseFolder(), "tmp"), "langman.$$$");
  if (!IsReadableRegularFile(request)) return;
  std::string file;
  {
    // The block closes the stream before the file is removed below; Windows does not normally
    // remove a file that is still open.
    std::ifstream in(request, std::ios::binary);
    std::getline(in, file);
  }
  // The name ends at a NUL, as a C line read sees it: the file system would take the name only
  // that far, so a longer one would load another file than the caption names.
  file.resize(std::min(file.size(), file.find('\0')));
  while (!file.empty() && (file.back() == '\r' || file.back() == ' ')) file.pop_back();
  int sheet = owners.window->FindSheetByName(kLanguageManagerSheet);
  if (sheet < 1) {
    sheet = owners.window->OpenLanguageManagerSheet(kLanguageManagerSheet);
    if (sheet < 1) return;
    owners.window->SetSheetCaption(sheet, kLanguageManagerCaption);
  }
  owners.edit->SelectAll(sheet);
  owners.edit->DeleteSelection(sheet);
  // Written after the clearing, and again after loading and zooming, so that neither step's own
  // flags remain on the sheet.
  owners.sheets->SetSheetFlags(sheet, kLanguageManagerFlags);
  // A name that is no readable file is a symbol of the component library.
  std::string path = file;
  if (!IsReadableRegularFile(path)) {
    if (std::optional<LibraryEntry> entry = owners.library->FindLibraryEntryByFile(file))
      path = entry->file;
  }
  // An empty name or dirinfo.ct loads nothing and leaves the sheet empty.
  if (!file.empty() && !platform::EqualsIgnoringAsciiCase(file, "dirinfo.ct") &&
      owners.file->LoadCircuitFile(sheet, path)) {
    owners.view->ZoomSheetToFit(sheet);
    owners.sheets->SetSheetFlags(sheet, kLanguageManagerFlags);
  }
  std::error_code error;
  // Removed even when nothing was loaded, so a bad request is not served again. The error code
  // form keeps a failed removal from throwing.
  std::filesystem::remove(request, error);
  owners.window->SetSheetCaption(sheet, file);
  owners.sheets->RedrawSheetViews(sheet, 1);
}
