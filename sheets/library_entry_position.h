#pragma once
// Where a library entry's circuit opens: the view position saved in its circuit file.
#include <cstdio>

struct LibraryEntryPosition {
  bool has_position = false;
  int scroll_x = -1;
  int scroll_y = -1;
  double scale = 1.0;
};

// Reads the header of a library entry's file: false when it is no circuit file (neither
// circuit type). The position line gives the scroll position and scale; a line of the older
// three-number form moves the view by 32 / scale and 48 / scale. A scale not above 0 or not
// finite counts as 1; a position outside int is ignored.
bool ReadLibraryEntryPosition(std::FILE* stream, LibraryEntryPosition* position);
