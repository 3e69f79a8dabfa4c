#pragma once
// The parts of closed project files, kept by path and modification time so that a list that
// is rebuilt on every paint reads each unchanged file once.

#include <ctime>
#include <string>
#include <vector>

#include "dialogs/parts_list_rows.h"

struct PartsFileCacheEntry {
  std::string path;
  timespec modified{};      // the file's full modification time when it was read
  bool unreadable = false;  // kept without parts: the file is not read again until it changes
  std::vector<PartsListItem> items;
};

// Entries past which a miss drops the files outside the open project.
inline constexpr std::size_t kPartsFileCacheSoftLimit = 200;

void AllocPartsFileCache();
// The entry of the file as it is now (same path, same modification time); null when none.
const PartsFileCacheEntry* FindPartsFileInCache(const std::string& path);
// Keeps the listed parts of the objects read from `path` into `sheet_row` (those marked
// selected), replacing an older entry of the file. 0 when the file's status cannot be read.
int AddPartsFileToCache(int sheet_row, const std::string& path);
// Keeps the file as read without parts (its load failed).
int AddUnreadablePartsFile(const std::string& path);
void ClearPartsFileCache();
std::size_t PartsFileCacheSize();
