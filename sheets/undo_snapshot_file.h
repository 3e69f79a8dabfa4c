#pragma once
// The file a large geometry snapshot goes to: little-endian 32-bit ints, field by field. Part
// one and two: the names selected before and after the edit (a count, then per name its
// length and characters); part three: the changed objects (name, the list length k three
// times, k again when a y2 list follows else 0, then the x1, x2 and y1 lists and the y2 list
// when present, k values each). k counts the values up to the end mark 1 of the x2 list.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "sheets/sheet_row.h"

struct GeometrySnapshot {
  std::vector<std::string> selected_before, selected_after;
  std::vector<UndoGeometryItem> items;
};

// The file's bytes.
std::string EncodeGeometrySnapshot(const GeometrySnapshot& snapshot);
// Reads the bytes whole; false for anything cut short, a count or length past the data or a
// list of no values. Trusts nothing in the data.
bool DecodeGeometrySnapshot(const unsigned char* data, std::size_t size, GeometrySnapshot* out);
