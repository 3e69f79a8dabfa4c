#pragma once
// Where the entries of a library window sit: sorted, in rows of square cells as wide as the
// window allows, each entry whose file pos.txt names in its stored cell, a new entry whose flow
// cell is stored moved on to the next free cell.
#include <cstddef>
#include <string>
#include <vector>

#include "sheets/library_positions.h"

inline constexpr int kLibraryCellGrid = 136;         // grid units per cell
inline constexpr int kLibraryEntryGrid = 133;        // an entry's width and height
inline constexpr int kLibraryFolderEntryGrid = 117;  // a folder entry's height
inline constexpr int kModelUnitsPerGrid = 1024;
inline constexpr int kLibraryMinimumExtent = 30720;  // model units
inline constexpr std::size_t kMaxLibraryWindowEntries = 4096;

struct LibraryLayoutEntry {
  std::string file_name;
  std::string sort_text;  // the title in the user's language, else the file name
  bool folder = false;
  bool parent = false;  // the ".." entry
};

struct LibraryPlacement {
  std::size_t entry = 0;                         // index into the entries given
  int left = 0, top = 0, right = 0, bottom = 0;  // model units
};

struct LibraryLayout {
  std::vector<LibraryPlacement> placements;  // in sorted order
  int extent_x = kLibraryMinimumExtent;
  int extent_y = kLibraryMinimumExtent;
};

// Folders first (the parent entry first among them), then by sort text without case.
bool CompareLibraryEntries(const LibraryLayoutEntry& a, const LibraryLayoutEntry& b);

// The window's width in grid units: the client width in model units / 1,024 when the client
// has an area, else the width as given.
int LibraryLayoutWidth(int client_width, int client_height);

// Places at most kMaxLibraryWindowEntries entries for a window `width` grid units wide.
LibraryLayout ArrangeLibraryEntries(const std::vector<LibraryLayoutEntry>& entries, int width,
                                    const std::vector<LibraryCellLine>& stored);
