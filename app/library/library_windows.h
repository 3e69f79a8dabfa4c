#pragma once
// Library windows: a library folder shown as a library sheet, one entry object per symbol file
// and per sub-folder, laid out in square cells as the window's width and the folder's pos.txt
// say. Opening, relisting, arranging and writing pos.txt back; the window layer, undo and the
// circuit-file writer reach the windows through these calls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct KbObject;

// The class of the entry objects; made under the framed-symbol class when the knowledge base
// has no such class yet.
inline constexpr const char* kLibraryEntryClass = "LibraryEntry";
inline constexpr const char* kLibraryEntryParentClass = "rechteck";
inline constexpr const char* kSymbolFileExtension = ".ct";
inline constexpr const char* kFolderInfoFile = "dirinfo.ct";
// The settings file in the misc folder beside a library's top folder, matched without case.
inline constexpr const char* kLibraryTopMarker = "pelvane.ini";
// The title a pos.txt keeps for a window whose caption is a path.
inline constexpr const char* kLibraryFixedTitle = "Library";
// Start placement of a library window, pixels: six entries of 134 plus 54 wide.
inline constexpr int kLibraryDefaultWidth = 858;
inline constexpr int kLibraryDefaultHeight = 540;
inline constexpr double kLibraryDefaultZoom = 0.5;
inline constexpr int kLibraryLineStep = 68;
// A window narrower or lower than this (width and height words) is not re-arranged.
inline constexpr int kMinArrangedWindowWord = 8;
inline constexpr int kStatusRelistingLibraries = 212;
// Message text of the status count of listed entries.
inline constexpr int kMessageEntriesRead = 261;

// The library setting of the program's section of halvard.ini (integer, default 0): non-zero
// gives every sub-folder of a library folder opened from the menu a window of its own.
inline constexpr const char* kLibrarySortKey = "LIBRARY_SORT";
// 0 shows folder cards without the picture their dirinfo.ct holds.
inline constexpr const char* kFolderPicturesKey = "DISPLAY_FOLDER_DIRINFO";

struct LibraryWindowSettings {
  int language = 1;
  // Sub-folders get windows of their own instead of folder entries.
  bool separate_windows = false;
};
LibraryWindowSettings& GetLibraryWindowSettings();

// Whether the folder is the top of a library: "../misc/pelvane.ini" (any case) next to it
// exists.
bool IsLibraryTopFolder(const std::string& folder);

// Opens the folder's window, or lists it again in the window that shows it. 1, or 0 when the
// folder is no folder or no window could be opened.
int OpenLibraryWindow(const std::string& folder, bool open_subfolder_windows,
                      bool default_placement, bool activate);

// Makes the entry of `name` (a symbol file or a sub-folder of `folder`) on library sheet
// `sheet`; null when the file is no symbol file, names an unknown class, or the window is full.
KbObject* AddLibraryEntry(int sheet, const std::string& folder, const std::string& name);

// The file information an entry of `path` shows: size label, size, bytes label and the file's
// date; none when the file cannot be looked at.
std::optional<std::string> LibraryFileInformation(const std::string& path);

// The entry objects of a library sheet, in object-table order.
std::vector<KbObject*> LibraryEntries(int sheet);
// The file name an entry stands for (empty when it has none) and whether it is a folder.
std::string LibraryEntryFile(KbObject* entry);
bool IsLibraryFolderEntry(KbObject* entry);

// Places the entries in cells: sorted, in rows as wide as the window, stored cells kept.
void ArrangeLibraryObjects(int sheet, const std::vector<KbObject*>& entries);
// Arranges the sheet's entries unless its window is smaller than kMinArrangedWindowWord.
void ArrangeLibraryWindow(int sheet);

// Writes the sheet's pos.txt (title, window line, one cell per entry), recorded for undo
// first; 1 written, 0 when it could not be (the old file then stays).
int WriteLibraryPositions(int sheet);
// Forgets the entries' cells in the sheet's pos.txt (keeping its first two lines when it starts
// with the title line) and lists the window anew; 1, 0 when pos.txt could not be written.
int ResetLibraryLayout(int sheet);
// The title pos.txt gives the sheet's folder, in the settings' language.
bool ReadLibraryWindowTitle(const std::string& folder, std::string* title);

// After a symbol file was written: its entry is read again from the file (title, class,
// description) and shows `preview`, the picture the writer wrote (none when empty), or, when
// no window lists it yet, the windows of its folder list it anew.
void RefreshLibraryEntry(const std::string& path, const std::vector<std::uint8_t>& preview = {});
// Lists the window of library row `sheet` anew, the entries of `selected_files` selected.
void RelistLibraryWindow(int sheet, const std::vector<std::string>& selected_files);
// Takes an entry out of its window and arranges the rest.
void RemoveLibraryEntry(KbObject* entry);
// The text an entry shows: its title, else its file name.
std::string LibraryEntryTitle(KbObject* entry);
// Lists every library window anew.
void ReloadLibraryWindows();
// The row of the library window showing `folder`, 0 when none does.
int FindLibrarySheet(const std::string& folder);
