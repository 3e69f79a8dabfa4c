#pragma once
// The eight line widths that objects pick by number: kept in the program's ini file ("WIDTH1"
// to "WIDTH8"), replaced per sheet by the sheet's layer pens, and the current width that the
// line-drawing routines read.

#include <array>
#include <functional>
#include <string>

struct KbObject;

namespace view {

inline constexpr int kLineWidthCount = 8;
using LinePens = std::array<int, kLineWidthCount>;

// Where the table is kept: the program's ini file and section.
struct LineWidthIni {
  std::string path;
  std::string section;
};
// Defaults to halvard.ini in the program's configuration folder, section "Kestrane".
void SetLineWidthIni(const LineWidthIni& location);

// The layer pens of a sheet row, when that sheet has them.
using SheetPensLookup = std::function<const LinePens*(int row)>;
void SetSheetPensLookup(SheetPensLookup lookup);

// Reads the eight keys into the table (made on first use).
void ReadLineWidths();
// Entry 0-7 of the table (read on first use); 0 for any other index.
int GetLineWidth(int index);
// Writes each value to its key and into the table; 0 for a null array, else 1.
int WriteLineWidths(const int* widths);

// Sets the current width from the object's line-width number (null: 0).
void SelectObjectLineWidth(KbObject* object);
int CurrentLineWidth();

// Forgets the table, the current width, the lookup and the ini location (tests).
void ResetLineWidths();

}  // namespace view
