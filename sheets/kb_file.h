#pragma once
// Knowledge-base files: a sheet's classes and objects as lines of the command language. The
// writer follows the caller's two header lines; reading a file means running its lines through
// the interpreter, after the loader has taken the sheet-assignment and geometry lines itself.
//
// What the command language cannot carry stays out of the file: OBJECT and RULE facets (the
// set-facet command takes neither), RULE list elements (the add-value command takes none), an
// instance's parents after the first (the instance command makes it of one class), OBJECT
// values naming an object of another sheet, and heap strings.
#include <cstdint>
#include <cstdio>

struct KbObject;

// The flag start-up sets while the base knowledge-base file is loaded (and the workspace load
// from the program's own folder): while it is set the writer leaves the objects' mark words as
// they are.
void SetKbLoadFlag(bool on);
bool GetKbLoadFlag();

// Writes the position line, the creation lines and the value lines of every object of the
// sheet row. Returns 1, or 0 when memory ran out or a write fell short; the objects' mark words
// are back as they were either way. A line the reader could not take back whole (longer than
// kKbFileLineLimit, a value holding a line break, a parent list past the command language's
// limits) is reported and left out.
int WriteKbFile(int sheet_row, std::FILE* stream);
// The creation line of one object and its sheet-assignment line; 0 when the line is refused.
int WriteKbObjectLine(KbObject* object, std::FILE* stream);
// Geometry, value and facet lines of one object.
int WriteKbObjectValues(KbObject* object, std::FILE* stream);
// 1 when the writer writes this own slot of the object, else 0.
int IsWrittenSlot(KbObject* object, const char* slot_name);
// 1 when the writer writes a facet of this name (the value facet and the count facet aside).
int IsWrittenFacet(const char* facet_name);

// Runs every line of the stream (read by the current read mode) as a command for the sheet
// row. Returns 1, or 0 when memory ran out. On a knowledge-base sheet the objects' ports are
// then defined from their symbols and the object table is put in position order.
int LoadKbCommandFile(int sheet_row, std::FILE* stream);

// The position order after a knowledge-base load: bands of 30 units of y1, within a band steps
// of 60 units of x1. Negative when a comes first.
int CompareObjectsByPosition(const KbObject* a, const KbObject* b);
// The key whose difference between two objects is the comparison's.
std::int64_t PositionKey(const KbObject* object);

// The longest line the loader takes; a longer one is skipped whole.
inline constexpr int kKbFileLineLimit = 32000;
// Internal error shown for a line that is left out.
inline constexpr long kKbLineRefusedError = 128;

// Test seam: called before each object's value lines with its place in the writing order; it
// may throw OutOfMemory as an allocation would.
void SetKbWriteObjectHook(void (*hook)(int place));
