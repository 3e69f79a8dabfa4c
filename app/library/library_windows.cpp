/*
 * Shows a folder on disk as a library sheet, with one knowledge-base object per sub-folder or
 * symbol file. OpenLibraryWindow finds or opens the sheet, deletes its old entries, has
 * AddLibraryEntry fill new ones from the files, and ArrangeLibraryObjects then gives them boxes
 * from the stored cells; WriteLibraryPositions carries the boxes back to the positions file. No
 * list of entries is kept here: LibraryEntries scans the object table by class and sheet_row.
 * Nested opens share a counter, a depth and a set of visited folders, which the outermost call
 * resets.
 */
#include "app/library/library_windows.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "core/checked_format.h"
#include "core/message_texts.h"
#include "kb/circuit_host.h"
#include "kb/kb_types.h"
#include "kb/kb_value.h"
#include "kb/library_entry_picture.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/ascii_case.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "sheets/file_header_readers.h"
#include "sheets/library_layout.h"
#include "sheets/library_positions.h"
#include "sheets/library_symbol_file.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "sheets/undo_recorders.h"

namespace {

namespace fs = std::filesystem;

const char* FileSlot() { return PredefinedSymbol(names::kSymFileName); }
const char* Text(int id) { return names::StringTableText(id); }

// Row 0 and negative numbers are no library, and a row without a name fails too, so callers that
// pass this test can take RowFolder as a real folder.
bool IsLibraryRow(int sheet) {
  const SheetRow* row = sheet > 0 ? GetSheetRow(sheet) : nullptr;
  return row != nullptr && row->type == kSheetLibrary && row->name.has_value();
}

// Returns a copy, so the text does not hang on the row while sheets are opened or relisted. A
// missing or unnamed row gives an empty string.
std::string RowFolder(int sheet) {
  const SheetRow* row = GetSheetRow(sheet);
  return row != nullptr && row->name ? *row->name : std::string();
}

// The class is made on first use. If the parent class is absent, it is created without parents
// rather than not at all.
KbObject* EntryClass() {
  if (KbObject* found = FindObject(kLibraryEntryClass)) return found;
  if (!FindObject(kLibraryEntryParentClass)) return CreateObject(kLibraryEntryClass, nullptr);
  const char* parents[] = {kLibraryEntryParentClass, ""};
  return CreateObject(kLibraryEntryClass, parents);
}

// The size test must come first: with a shorter name the start of substr would wrap around. "A.CT"
// against ".ct" compares substr(1), ".CT", and matches.
bool EndsWithIgnoringCase(const std::string& name, const std::string& ending) {
  return name.size() >= ending.size() &&
         platform::EqualsIgnoringAsciiCase(name.substr(name.size() - ending.size()), ending);
}

// The names of a folder in byte order, without "." and names holding a line end.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The iterator passes over "." and "..", so the parent entry needs a call of its own in
  // OpenLibraryWindow. An error ends the loop without an exception; an unreadable folder gives an
  // empty list.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.find_first_of("\r\n") == std::string::npos) names.push_back(name);
  }
  // The file system promises no order. Byte order puts capitals before small letters.
  std::sort(names.begin(), names.end());
  return names;
}

// The error_code overload makes a missing or unreachable path false instead of throwing.
bool IsDirectoryPath(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The preview an entry shows, or none: both slots go when there is no picture.
void SetEntryPicture(KbObject* entry, const std::vector<unsigned char>& preview) {
  const char* picture = Text(names::kStrLibraryPictureSlot);
  const char* size = Text(names::kStrLibraryPictureSizeSlot);
  if (preview.empty()) {
    for (const char* slot : {picture, size}) {
      // Looked up anew for each slot, because deleting the first may shift the index of the
      // second.
      const int index = FindOwnSlot(entry, slot);
      if (index >= 0) DeleteSlot(entry, index);
    }
    return;
  }
  kb::SetSlot(entry, picture, LibraryPictureText(preview).c_str());
  // The number of raw picture bytes, not the length of the text made from them.
  kb::SetSlot(entry, size, static_cast<int>(preview.size()));
}

// The entry's name is the file's title, else `shown_name` (the file's or folder's own name):
// a card always says what it stands for.
void FillFromSymbolFile(KbObject* entry, const LibrarySymbolFile& file,
                        const std::string& shown_name) {
  if (!file.class_name.empty())
    kb::SetSlot(entry, Text(names::kStrLibraryComponentSlot), file.class_name.c_str());
  if (!file.class_text.empty())
    kb::SetSlot(entry, Text(names::kStrLibraryTextSlot), file.class_text.c_str());
  const std::string& name = file.title.empty() ? shown_name : file.title;
  kb::SetSlot(entry, Text(names::kStrLibraryNameSlot), name.c_str());
  SetEntryPicture(entry, file.preview);
  const char* outline = Text(names::kStrLibraryOutlineSlot);
  // Taking value 0 out n times empties the list: with three lines, index 0 is removed three times.
  // Without this, RefreshLibraryEntry would append the description a second time to an entry it
  // fills again.
  for (int n = GetSlotValueCount(entry, outline); n > 0; --n) RemoveSlotValue(entry, outline, 0);
  for (const std::string& line : file.description) kb::AppendSlot(entry, outline, line.c_str());
}

// This and AnyClass are the tests handed to ReadLibrarySymbolFile: files listed as components must
// name a class the knowledge base has, folder pictures need not.
bool ClassKnown(const std::string& name) { return FindObject(name.c_str()) != nullptr; }
bool AnyClass(const std::string&) { return true; }

// Size and date of an entry's file, as the entry's file information shows them.
void SetFileInformation(KbObject* entry, const std::string& path) {
  const auto info = LibraryFileInformation(path);
  if (info) kb::SetSlot(entry, Text(names::kStrLibraryInfoSlot), info->c_str());
}

// The entries made since the outermost open began, shown in the status bar as they grow.
int g_entries_listed = 0;
// How many OpenLibraryWindow calls are running inside one another; 0 outside of them. Only a call
// that finds 0 here resets the counter and the visited folders.
int g_open_depth = 0;

void CountListedEntry() {
  ++g_entries_listed;
  const char* read = GetMessageText(kMessageEntriesRead);
  GetCircuitHost().SetStatusPaneText(
      FormatChecked(Text(names::kStrLibraryCounterFormat),
                    {static_cast<long>(g_entries_listed), read != nullptr ? read : ""}),
      0);
}

// Makes a bare entry that carries its file name and a starting size. Null means the window is full
// or the class or object could not be made; the caller fills in title, picture and description.
KbObject* NewEntry(int sheet, const std::string& name) {
  if (LibraryEntries(sheet).size() >= kMaxLibraryWindowEntries) return nullptr;
  // The class has to exist before CreateSheetInstance, which is given only its name.
  KbObject* klass = EntryClass();
  if (klass == nullptr) return nullptr;
  KbObject* entry = CreateSheetInstance(kLibraryEntryClass, sheet);
  if (entry == nullptr) return nullptr;
  // LibraryEntries finds entries by this field, so it ties the object to its window.
  entry->sheet_row = static_cast<std::uint8_t>(sheet);
  kb::SetSlot(entry, FileSlot(), name.c_str());
  kb::SetSlot(entry, Text(names::kStrLibraryFileSlot), name.c_str());
  // Only a starting size: ArrangeLibraryObjects overwrites all four box values with left, top,
  // right and bottom.
  entry->box[2] = kLibraryEntryGrid * kModelUnitsPerGrid;
  entry->box[3] = kLibraryEntryGrid * kModelUnitsPerGrid;
  return entry;
}

// The title goes through GetSymTextOrName with the folder and the set language; if that gives
// null, the title is used as it stands. An entry with no title, or an empty one, goes by its file
// name.
std::string SortText(KbObject* entry) {
  const char* title = kb::SlotText(entry, Text(names::kStrLibraryNameSlot));
  if (title != nullptr && *title != '\0') {
    const char* shown = GetSymTextOrName(title, RowFolder(entry->sheet_row).c_str(),
                                         GetLibraryWindowSettings().language);
    return shown != nullptr ? shown : title;
  }
  return LibraryEntryFile(entry);
}

// No value means there is no file or it cannot be opened; an empty file gives an empty string.
// Binary mode hands the line ends on unchanged.
std::optional<std::string> ReadPositionsText(const std::string& folder) {
  const auto file = FindLibraryPositionsFile(folder);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Deletes the entries of a sheet with their cached pictures.
void ClearEntries(int sheet) {
  SheetWindowLayer& windows = *GetSheetTable().windows;
  const std::string folder = RowFolder(sheet);
  // LibraryEntries returns a separate vector, so deleting objects inside the loop does not disturb
  // it. The bitmaps go first, since their path is built from the entry's own file slot.
  for (KbObject* entry : LibraryEntries(sheet)) {
    windows.RemoveSymbolBitmaps(sheet, platform::JoinPath(folder, LibraryEntryFile(entry)));
    DeleteObject(entry);
  }
}

// A stored window line takes precedence over the placement passed in, including position and zoom.
int OpenSheetFor(const std::string& folder, LibraryWindowLine placement) {
  if (const auto text = ReadPositionsText(folder)) {
    if (const auto window = ParseLibraryPositions(*text).window) {
      // A line without a size (a new folder's "-1 -1 0 0 0.5") keeps the start size: the
      // sheet's drawing is as wide as its window, and one 0 wide shows no entry.
      const LibraryWindowLine start = placement;
      placement = *window;
      // One bad dimension replaces both: a stored 300 by 0 opens at the start size, 858 by 540
      // with the default placement.
      if (window->width <= 0 || window->height <= 0) {
        placement.width = start.width;
        placement.height = start.height;
      }
    }
  }
  return OpenSheet(folder.c_str(), kSheetLibrary, placement.x, placement.y, placement.width,
                   placement.height, kLibraryLineStep, kLibraryLineStep, placement.zoom, 0, 0, 0);
}

}  // namespace

// One object for the whole program, made on the first call. It is returned by reference, so a
// change is seen by every later caller.
LibraryWindowSettings& GetLibraryWindowSettings() {
  static LibraryWindowSettings settings;
  return settings;
}

bool IsLibraryTopFolder(const std::string& folder) {
  // Start-up lays the settings file out as "Pelvane.ini": names match without case.
  const std::string misc = platform::JoinPath(folder, "../misc");
  std::error_code error;
  // Without a misc folder the list is empty and the answer is false. A directory that bears the
  // marker's name does not count either.
  for (const std::string& name : FolderNames(misc)) {
    if (platform::EqualsIgnoringAsciiCase(name, kLibraryTopMarker) &&
        fs::is_regular_file(platform::JoinPath(misc, name), error))
      return true;
  }
  return false;
}

// Folders are compared byte for byte, so another spelling of the same path is not found. Row 0 is
// skipped, which leaves 0 free to mean none.
int FindLibrarySheet(const std::string& folder) {
  for (int i = 1; i < SheetRowCount(); ++i) {
    if (IsLibraryRow(i) && RowFolder(i) == folder) return i;
  }
  return 0;
}

std::vector<KbObject*> LibraryEntries(int sheet) {
  std::vector<KbObject*> entries;
  KbObject* klass = FindObject(kLibraryEntryClass);
  // A class not yet made means there are no entries. Sheet 0 is turned away, or objects whose
  // sheet_row is 0 would match.
  if (klass == nullptr || sheet <= 0) return entries;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet && IsInstanceOfClass(o, klass)) entries.push_back(o);
  }
  return entries;
}

std::string LibraryEntryFile(KbObject* entry) {
  const char* file = kb::SlotText(entry, FileSlot());
  return file != nullptr ? file : std::string();
}

// A missing slot reads as 0, a file. AddLibraryEntry sets it to 1 for directories.
bool IsLibraryFolderEntry(KbObject* entry) {
  return kb::ReadSlot<int>(entry, Text(names::kStrLibraryFolderSlot)).value_or(0) != 0;
}

// Directories and symbol files take separate paths. A directory's entry is made first and then
// filled with whatever title and picture can be found; a symbol file has to be readable before any
// entry is made.
KbObject* AddLibraryEntry(int sheet, const std::string& folder, const std::string& name) {
  const std::string path = platform::JoinPath(folder, name);
  if (IsDirectoryPath(path)) {
    // Tested before the parent entry is told apart, so with separate windows that one is left out
    // as well.
    if (GetLibraryWindowSettings().separate_windows) return nullptr;
    KbObject* entry = NewEntry(sheet, name);
    if (entry == nullptr) return nullptr;
    kb::SetSlot(entry, Text(names::kStrLibraryFolderSlot), 1);
    entry->box[3] = kLibraryFolderEntryGrid * kModelUnitsPerGrid;
    // Counted once filled: the status text may repaint the window, and a card drawn before it
    // has its name stays in the picture cache without one.
    if (name == Text(names::kStrParentFolderName)) {
      // The parent entry gets no title, so SortText shows its file name.
      CountListedEntry();
      return entry;
    }
    // The title line of the folder's picture file wins over the title in its positions file, and
    // the bare name comes last. With "Valves" in the positions file and "Pumps" in the picture
    // file, the card reads "Pumps".
    std::string title;
    ReadLibraryWindowTitle(path, &title);
    LibrarySymbolFile info;
    // The names are searched, rather than one path opened, so that the picture file is found in
    // any case.
    for (const std::string& file : FolderNames(path)) {
      const std::string info_path = platform::JoinPath(path, file);
      // A folder's picture file stands for no component: whatever class it names is fine.
      if (!platform::EqualsIgnoringAsciiCase(file, kFolderInfoFile) ||
          !ReadLibrarySymbolFile(info_path, AnyClass, &info))
        continue;
      // Its title line names the folder, with or without a class line before it.
      if (const char* value = ReadFileHeaderValue(info_path.c_str())) title = value;
      // The first file that can be read decides; in byte order "DIRINFO.CT" comes before
      // "dirinfo.ct".
      break;
    }
    // A folder without a title of its own goes by its name.
    info.title = title;
    // The component its picture shows is not the folder's: help and pictures of a folder card
    // name no component.
    info.class_name.clear();
    info.class_text.clear();
    FillFromSymbolFile(entry, info, name);
    CountListedEntry();
    return entry;
  }
  LibrarySymbolFile file;
  // Read before NewEntry, so a refused file leaves no half-made object on the sheet.
  if (!ReadLibrarySymbolFile(path, ClassKnown, &file)) return nullptr;
  KbObject* entry = NewEntry(sheet, name);
  if (entry == nullptr) return nullptr;
  FillFromSymbolFile(entry, file, name);
  SetFileInformation(entry, path);
  CountListedEntry();
  return entry;
}

std::optional<std::string> LibraryFileInformation(const std::string& path) {
  std::string size, date;
  if (FormatFileSizeAndDate(path.c_str(), &size, &date) == 0) return std::nullopt;
  return size + ", " + date;
}

namespace {

// The folders one outermost open has been through, by device and inode: a link that leads back
// up the tree must not open windows until the sheet table is full.
std::set<std::pair<dev_t, ino_t>> g_folders_opened;

// True the first time the outermost open meets this folder, under whatever name.
bool FirstVisitOf(const std::string& folder) {
  struct stat st {};
  // A folder that cannot be looked at counts as new; OpenLibraryWindow makes its own directory
  // check.
  if (stat(folder.c_str(), &st) != 0) return true;
  // stat follows links, so a link and its target give the same pair. For a link inside a folder
  // that points back to that folder, insert finds the pair present and the answer is false.
  return g_folders_opened.insert({st.st_dev, st.st_ino}).second;
}

}  // namespace

// The sheet comes first, then the sub-folder windows, then this folder's own entries. The
// placement matters only when a new sheet is opened; a folder already shown is listed again in its
// window. A folder that has vanished returns 0 before ClearEntries, so the old entries stay.
int OpenLibraryWindow(const std::string& folder, bool open_subfolder_windows,
                      bool default_placement, bool activate) {
  // Sub-folder windows opened on the way go on counting from their parent's entries.
  if (g_open_depth == 0) {
    g_entries_listed = 0;
    g_folders_opened.clear();
    // The starting folder is recorded too, or a link back to it would be followed once.
    FirstVisitOf(folder);
  }
  ++g_open_depth;
  // The guard lowers the depth on the early returns as well. A depth left above 0 would keep later
  // opens from resetting the counter and the visited folders.
  struct DepthGuard {
    ~DepthGuard() { --g_open_depth; }
  } depth_guard;
  SheetWindowLayer& windows = *GetSheetTable().windows;
  LibraryWindowLine placement;
  placement.width = kLibraryDefaultWidth;
  placement.height = kLibraryDefaultHeight;
  placement.zoom = kLibraryDefaultZoom;
  const int active = windows.GetActiveSheet();
  if (!default_placement && IsLibraryRow(active)) {
    if (const SheetWindowInfo* info = windows.GetSheetWindowInfo(active)) {
      // Window values are held in 1024ths: 878592 / 1024 gives a width of 858.
      placement = {info->x / 1024, info->y / 1024, info->width / 1024, info->height / 1024,
                   info->zoom};
    }
  }
  if (!IsDirectoryPath(folder)) return 0;
  int sheet = FindLibrarySheet(folder);
  if (sheet == 0) {
    if (OpenSheetFor(folder, placement) <= 0) return 0;
    // The result of OpenSheetFor serves only as a success test; the row is looked up again by
    // folder.
    sheet = FindLibrarySheet(folder);
    if (sheet == 0) return 0;
    ShowLibrarySheetCaption(sheet);
  }
  const std::vector<std::string> names = FolderNames(folder);
  if (open_subfolder_windows) {
    for (const std::string& name : names) {
      const std::string sub = platform::JoinPath(folder, name);
      // FirstVisitOf stands last because it records the folder it is asked about; plain files and
      // the parent must not reach it.
      if (name != Text(names::kStrParentFolderName) && IsDirectoryPath(sub) && FirstVisitOf(sub))
        OpenLibraryWindow(sub, true, true, true);
    }
  }
  // Sub-folder windows activate themselves, so this comes after them to bring the requested window
  // to the front.
  if (activate) windows.ActivateSheetWindow(sheet);
  // Without this, listing a folder again would double its entries.
  ClearEntries(sheet);
  // The parent entry leads out of a sub-folder, never out of the library's top.
  if (!IsLibraryTopFolder(folder))
    AddLibraryEntry(sheet, folder, Text(names::kStrParentFolderName));
  for (const std::string& name : names) {
    if (IsDirectoryPath(platform::JoinPath(folder, name))) AddLibraryEntry(sheet, folder, name);
  }
  for (const std::string& name : names) {
    if (IsDirectoryPath(platform::JoinPath(folder, name))) continue;
    // The folder's picture file is not listed as a component; AddLibraryEntry shows it on the
    // folder's card one level up.
    if (!EndsWithIgnoringCase(name, kSymbolFileExtension) ||
        platform::EqualsIgnoringAsciiCase(name, kFolderInfoFile))
      continue;
    AddLibraryEntry(sheet, folder, name);
  }
  ArrangeLibraryObjects(sheet, LibraryEntries(sheet));
  windows.RedrawSheetViews(sheet, false);
  return 1;
}

void ArrangeLibraryObjects(int sheet, const std::vector<KbObject*>& entries) {
  int client_width = 0, client_height = 0;
  int width = 0;
  // The width comes from the sheet limits, else from the window, and stays 0 if neither is known.
  if (GetSheetLimits(sheet, &client_width, &client_height)) {
    width = LibraryLayoutWidth(client_width, client_height);
  } else if (const SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(sheet)) {
    width = info->width / kModelUnitsPerGrid;
  }
  std::vector<LibraryLayoutEntry> layout_entries;
  const std::size_t count = std::min(entries.size(), kMaxLibraryWindowEntries);
  for (std::size_t i = 0; i < count; ++i) {
    LibraryLayoutEntry e;
    e.file_name = LibraryEntryFile(entries[i]);
    e.folder = IsLibraryFolderEntry(entries[i]);
    e.parent = e.folder && e.file_name == Text(names::kStrParentFolderName);
    e.sort_text = SortText(entries[i]);
    layout_entries.push_back(std::move(e));
  }
  std::vector<LibraryCellLine> stored;
  // Without a positions file the stored cells stay empty, and the layout has only the sort order
  // and width to go by.
  if (const auto text = ReadPositionsText(RowFolder(sheet)))
    stored = ParseLibraryPositions(*text).cells;
  const LibraryLayout layout = ArrangeLibraryEntries(layout_entries, width, stored);
  for (const LibraryPlacement& p : layout.placements) {
    // p.entry indexes layout_entries, which was filled in the order of entries from 0, so the same
    // index serves both.
    KbObject* entry = entries[p.entry];
    entry->box[0] = p.left;
    entry->box[1] = p.top;
    entry->box[2] = p.right;
    entry->box[3] = p.bottom;
  }
  SetSheetExtent(sheet, layout.extent_x, layout.extent_y);
}

void ArrangeLibraryWindow(int sheet) {
  if (!IsLibraryRow(sheet)) return;
  const SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(sheet);
  // The division drops the remainder: 8191 / 1024 is 7 and is too small, 8192 gives 8 and passes.
  // A return here leaves the kSheetLayoutDue flag untouched.
  if (info == nullptr || info->width / 1024 < kMinArrangedWindowWord ||
      info->height / 1024 < kMinArrangedWindowWord)
    return;
  ArrangeLibraryObjects(sheet, LibraryEntries(sheet));
  ClearSheetFlags(sheet, kSheetLayoutDue);
  GetSheetTable().windows->RedrawSheetViews(sheet, false);
}

bool ReadLibraryWindowTitle(const std::string& folder, std::string* title) {
  const auto found = ReadLibraryTitle(folder, GetLibraryWindowSettings().language);
  // Written only when a title is found. AddLibraryEntry relies on its empty string staying empty
  // otherwise.
  if (found) *title = *found;
  return found.has_value();
}

int WriteLibraryPositions(int sheet) {
  if (!IsLibraryRow(sheet)) return 0;
  const std::string folder = RowFolder(sheet);
  const std::optional<std::string> old_text = ReadPositionsText(folder);
  const std::optional<std::string> stored_title =
      old_text ? ParseLibraryPositions(*old_text).title : std::nullopt;
  const char* caption_text = GetSheetTitle(sheet);
  std::string caption = caption_text ? caption_text : "";
  const std::optional<std::string> shown_title =
      ReadLibraryTitle(folder, GetLibraryWindowSettings().language);
  // A window captioned with its folder's path still shows the stored title: keep it.
  if (caption == folder && shown_title) caption = *shown_title;
  const std::string title =
      LibraryTitleToWrite(caption, shown_title, stored_title, kLibraryFixedTitle);
  LibraryWindowLine window;
  if (const SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(sheet)) {
    window = {info->x / 1024, info->y / 1024, info->width / 1024, info->height / 1024,
              GetSheetScale(sheet)};
  }
  std::vector<LibraryEntryCell> cells;
  int extent_x = kLibraryMinimumExtent, extent_y = kLibraryMinimumExtent;
  for (KbObject* entry : LibraryEntries(sheet)) {
    // Only the left and top of each box are stored as its cell; right and bottom serve for the
    // extent.
    cells.push_back({LibraryEntryFile(entry), entry->box[0], entry->box[1]});
    extent_x = std::max(extent_x, entry->box[2]);
    extent_y = std::max(extent_y, entry->box[3]);
  }
  // An existing file keeps the path it was found under; the standard name is used only for a new
  // one.
  const std::string path =
      FindLibraryPositionsFile(folder).value_or(platform::JoinPath(folder, kLibraryPositionsName));
  // The new text is whole in its temporary before the old file goes aside for undo.
  platform::AtomicFileWriter out(path);
  out.Write(FormatLibraryPositions(title, window, cells));
  if (!out.ok()) return 0;
  // Has to come between the finished write and Commit: earlier, a failed write would already have
  // moved the old file; later, the old text would be gone.
  RecordUndoFileReplaced(sheet, nullptr, path);
  if (!out.Commit()) return 0;
  SetSheetExtent(sheet, extent_x, extent_y);
  return 1;
}

// Looks for the entry by exact folder and file name and refills the first match in place. Only
// when there is none does the second loop list the folder's windows again, this time ignoring case
// in the folder.
void RefreshLibraryEntry(const std::string& path, const std::vector<std::uint8_t>& preview) {
  const std::string folder = fs::path(path).parent_path().string();
  const std::string name = fs::path(path).filename().string();
  for (int sheet = 1; sheet < SheetRowCount(); ++sheet) {
    if (!IsLibraryRow(sheet) || RowFolder(sheet) != folder) continue;
    for (KbObject* entry : LibraryEntries(sheet)) {
      if (IsLibraryFolderEntry(entry) || LibraryEntryFile(entry) != name) continue;
      LibrarySymbolFile file;
      // Leaves before anything is touched, so an unreadable file keeps the old entry and its
      // cached picture.
      if (!ReadLibrarySymbolFile(path, ClassKnown, &file)) return;
      GetSheetTable().windows->RemoveSymbolBitmaps(sheet, path);
      // The writer's own preview: the one it has just put into the file.
      file.preview.assign(preview.begin(), preview.end());
      FillFromSymbolFile(entry, file, name);
      SetFileInformation(entry, path);
      entry->mark = 1;
      GetSheetTable().windows->RedrawSheetViews(sheet, false);
      return;
    }
  }
  for (int sheet = 1; sheet < SheetRowCount(); ++sheet) {
    if (IsLibraryRow(sheet) && platform::EqualsIgnoringAsciiCase(RowFolder(sheet), folder))
      OpenLibraryWindow(RowFolder(sheet), false, true, false);
  }
}

void RelistLibraryWindow(int sheet, const std::vector<std::string>& selected_files) {
  if (!IsLibraryRow(sheet)) return;
  CircuitHost& host = GetCircuitHost();
  host.ShowStatusText(kStatusRelistingLibraries);
  // This deletes the entry objects and makes new ones, so pointers to the old ones are dead. That
  // is why the selection is handed over as file names.
  OpenLibraryWindow(RowFolder(sheet), false, true, false);
  for (KbObject* entry : LibraryEntries(sheet)) {
    const std::string file = LibraryEntryFile(entry);
    if (std::find(selected_files.begin(), selected_files.end(), file) != selected_files.end())
      entry->mark = 1;
  }
  // The redraw inside OpenLibraryWindow came before the marks were set.
  GetSheetTable().windows->RedrawSheetViews(sheet, false);
  host.ShowStatusText(-1);
}

void RemoveLibraryEntry(KbObject* entry) {
  if (entry == nullptr || !IsValidObject(entry)) return;
  // Sheet and path are taken from the entry before it is deleted. The file on disk is not touched.
  const int sheet = entry->sheet_row;
  GetSheetTable().windows->RemoveSymbolBitmaps(
      sheet, platform::JoinPath(RowFolder(sheet), LibraryEntryFile(entry)));
  DeleteObject(entry);
  ArrangeLibraryWindow(sheet);
}

// The same text that ArrangeLibraryObjects sorts by, so the order agrees with what is shown.
std::string LibraryEntryTitle(KbObject* entry) { return SortText(entry); }

void ReloadLibraryWindows() {
  CircuitHost& host = GetCircuitHost();
  host.ShowStatusText(kStatusRelistingLibraries);
  SheetWindowLayer& windows = *GetSheetTable().windows;
  for (int sheet = 1; sheet < SheetRowCount(); ++sheet) {
    if (IsLibraryRow(sheet)) {
      // Each row stands for its own window, so sub-folder windows are not opened from here, and
      // nothing is activated.
      OpenLibraryWindow(RowFolder(sheet), false, true, false);
    } else if (const SheetRow* row = GetSheetRow(sheet); row && row->type == kSheetCircuit) {
      windows.ActivateSheetWindow(sheet);
    }
  }
  host.ShowStatusText(-1);
}

// The entries' cells are forgotten; the title and window lines stay when the file starts with
// the title line. Recorded for undo, then the window is listed anew.
int ResetLibraryLayout(int sheet) {
  if (!IsLibraryRow(sheet)) return 0;
  const std::string folder = RowFolder(sheet);
  const std::string path =
      FindLibraryPositionsFile(folder).value_or(platform::JoinPath(folder, kLibraryPositionsName));
  platform::AtomicFileWriter out(path);
  // The old file can still be read while the writer is open, since it is replaced only by Commit.
  // A missing file counts as empty text.
  out.Write(ResetLibraryPositionsText(ReadPositionsText(folder).value_or(std::string())));
  if (!out.ok()) return 0;
  RecordUndoFileReplaced(sheet, nullptr, path);
  if (!out.Commit()) return 0;
  // Listing again reads the new file, which no longer holds cells, so the entries are laid out
  // afresh.
  RelistLibraryWindow(sheet, {});
  return 1;
}
