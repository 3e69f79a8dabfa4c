#pragma once
// Copying, cutting and pasting parts of a circuit through a circuit file: the clipboard file
// of the misc folder, or a file the caller names. Repeated pastes of the clipboard file land
// a little further off each time, so that they do not cover one another.
#include <string>

inline constexpr int kMessageSheetIsFull = 155;
// Past this many units the paste offset starts again at 0.
inline constexpr int kLargestPasteOffset = 256;
// The visible area is widened to the pasted box plus this margin when smaller.
inline constexpr int kPasteMargin = 0x4000;

// The selection of `row` into `file` (null: the clipboard file, which also puts the view on the
// system clipboard). 1 when written. The clipboard file goes again when the selection holds
// no component, text, junction or rectangle (wires alone).
int CopySelection(int row, const char* file);
// Copy, then the selection is deleted, only when the copy was written. 1 when cut.
int CutSelection(int row, const char* file);
// Inserts the objects of `file` (null: the clipboard file) into `row`, selected: centred in the
// visible area (for the clipboard file, or with `centre`), shifted by the row's paste offset.
// The load's result; 0 when refused or unreadable.
int PasteFromFile(int row, const char* file, int scrollIntoView, int centre);

namespace session {
// The clipboard circuit file of the misc folder.
std::string ClipboardFilePath();
// The last insertion point of a paste, in grid units.
struct InsertionPoint {
  int x = 0, y = 0;
};
InsertionPoint LastPasteInsertionPoint();
}  // namespace session
