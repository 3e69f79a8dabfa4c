#pragma once
// A nested search for files by pattern: each BeginFileSearch opens a level (at most 64), the
// innermost level answers NextFileSearch, and EndFileSearch closes it. The pattern's last
// component may hold '*' and '?' and matches ignoring ASCII case; "." and ".." never match.

#include <string>

inline constexpr int kMaxFileSearchLevels = 64;

struct FileSearchEntry {
  std::string name;  // the file name without folder
  int kind = 0;      // 1 file, 2 folder
  int level = -1;    // the search level, 0..63
};

// Kind of a search: 2 reports folders too; any other value skips them.
inline constexpr int kSearchFilesAndFolders = 2;

// Opens a level for `pattern` and answers its first match: 0 found, -1 none (the level stays
// open until EndFileSearch). -1 without opening a level when 64 levels are open.
int BeginFileSearch(const std::string& pattern, FileSearchEntry& entry, int kind);
// The next match of the innermost level: 0 / -1.
int NextFileSearch(FileSearchEntry& entry);
// Closes the innermost level.
void EndFileSearch();
// Open levels, for tests.
int OpenFileSearchLevels();
