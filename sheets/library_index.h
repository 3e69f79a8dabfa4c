#pragma once
// The component index: every symbol file below the symbol folder, one row each, with the menu
// nodes of the library menu. Walking the tree and reading every header is slow, so the result
// is kept in two index files per language in misc and reused while a walk of names, times and
// sizes alone gives the same counts and stamp.
#include <cstdint>
#include <string>
#include <vector>

// One row of the index; row i is the library item 5001 + i.
struct LibraryIndexEntry {
  std::string display_name;
  std::string path;
  std::string menu_text;
};

// One node of the library menu, in walk order.
struct LibraryMenuNode {
  int parent = 0;
  int id = 0;
  int kind = 0;  // 1 a folder submenu, 0 a symbol item
  std::string text;
  bool operator==(const LibraryMenuNode&) const = default;
};

inline constexpr int kLibraryMenuId = 5000;
inline constexpr int kFirstLibraryItemId = 5001;
inline constexpr int kFirstLibraryFolderMenuId = 8000;
// Folder numbers above this get no submenu: their ids would run into other commands.
inline constexpr int kLastLibraryFolderNumber = 599;
inline constexpr int kFirstNumberedFolderId = 10000;
inline constexpr int kMenuNodeFolder = 1;
inline constexpr int kMenuNodeSymbol = 0;
// Entries the count walk takes before it gives up; later files are neither counted nor listed.
inline constexpr long kMaxLibraryWalkEntries = 1800;
inline constexpr int kMaxLibraryFolderDepth = 64;
inline constexpr std::size_t kMaxFolderTextForMenu = 800;
inline constexpr int kStatusBuildingLibraryMenu = 433;

// What the index is built from; the shell fills it from its settings.
struct LibraryIndexSettings {
  std::string symbol_folder;  // the top of the tree ("sym")
  std::string base_folder;    // recorded in the index header
  std::string misc_folder;    // where the two index files lie
  // Folders whose modification time seeds the stamp, the first readable one wins (0 when
  // none): a new program version rebuilds the index.
  std::vector<std::string> stamp_folders;
  long language = 1;
};

// How one build went.
struct LibraryIndexBuild {
  bool reused = false;   // both index files were read back
  bool written = false;  // both index files were rewritten
  std::vector<LibraryMenuNode> nodes;
};

// Process-wide index state: the table and what it was built for.
struct LibraryIndexState {
  std::vector<LibraryIndexEntry> rows;
  long file_count = 0;
  long walk_count = 0;
  std::uint32_t stamp = 0;
  long long newest_time = 0;
  long language = 0;
  std::string base_folder;
};

LibraryIndexState& GetLibraryIndex();
void ResetLibraryIndex();

// Builds or reuses the index and returns the menu nodes below `parent_id`.
LibraryIndexBuild BuildLibraryIndex(const LibraryIndexSettings& settings, int parent_id);

// Row `row` of the index, null past its end.
const LibraryIndexEntry* LibraryIndexRow(int row);
// The path of the first row whose file part equals `file_name` without ASCII case, or null.
const char* FindLibraryMenuEntry(const char* file_name);

// The file-name hash that enters the stamp.
std::uint32_t HashLibraryFileName(const std::string& name);
// "<misc>/file%03ld.ind" and "<misc>/menu%03ld.ind".
std::string LibraryIndexFilePath(const std::string& misc_folder, long language);
std::string LibraryMenuFilePath(const std::string& misc_folder, long language);

// The order of index rows and entries: without ASCII case; a missing name sorts after.
int CompareEntryNames(const char* a, const char* b);
