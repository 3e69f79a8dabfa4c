#pragma once
// The values the command handlers pass: a sheet's paper and descriptions, boxes and viewports in
// model units, where inserted objects went, a component-library entry.
#include <array>
#include <optional>
#include <string>

// A sheet's drawing size as its page group holds it: format 1..5 DIN A5..A1, 6 user-defined;
// width and height in tenths of the unit (millimetres when metric, tenths of inches otherwise).
struct SheetPaper {
  int format = 2;
  int landscape = 0;
  int metric = 1;
  int width_tenths = 2100;
  int height_tenths = 2970;
  bool operator==(const SheetPaper&) const = default;
};

// An object's box in model units.
struct ObjectBox {
  long long left = 0, top = 0, right = 0, bottom = 0;
  long long Width() const { return right - left; }
  long long Height() const { return bottom - top; }
};

// The part of a sheet window the catalogue placing needs, in model units.
struct SheetViewport {
  long long scroll_x = 0, scroll_y = 0;
  long long width = 0;  // the window's client width in model units
  double zoom = 1.0;
};

// Where inserted objects went, in grid units; the main frame puts the pointer there after a
// library or catalogue insertion. -10,000 when none.
struct InsertPoint {
  static constexpr int kNone = -10000;
  int x = kNone, y = kNone;
  bool IsSet() const { return x >= 0 && y >= 0; }
  bool operator==(const InsertPoint&) const = default;
};

// An entry of the component-library index.
struct LibraryEntry {
  std::string name;
  std::string file;
};

using SheetDescriptions = std::array<std::optional<std::string>, 3>;
