#pragma once
// Copying one placed object onto a sheet: a new object of the same class with the same
// orientation, the listed parameter values and fresh ports at the same relative places. Lines
// are not copied here; wiring rebuilds them.
#include "kb/kb_types.h"

// The new object with its corner at the source frame's corner plus (dx, dy), or null when the
// source may not be copied (a port, a line, an object outside the copyable class, an object
// that refuses copies) or nothing could be made.
KbObject* CopyObjectToSheet(KbObject* source, int sheet_row, int dx, int dy);
