#pragma once
// Exporting a parts list: a file name, the options dialog, then the list's rows as a
// delimited text file. The options are kept in the settings file.

#include "kb/kb_types.h"

// 1 when the file was written; 0 when the object is no parts list, the user cancelled, or the
// file could not be written (the user is told, and any old file stays as it was).
int ExportPartsList(KbObject* object);

// The export command: every selected parts list of the sheet, in table order. The number of
// files written.
int ExportSelectedPartsLists(int sheet_row);
