#pragma once
// DXF export of a sheet to a file the user names. The file is written beside its place under a
// temporary name and put in place only once the export has written and closed it, so a failed
// export never leaves the user with less than the old file.
#include <string>

// Asks for the file ("*.dxf", the sheet's name proposed) and writes it: 1 when written, 0 when
// cancelled or failed (message 10 when the file could not be written).
int ExportSheetAsDxf(int row);

// Writes the sheet's DXF to `path` without asking: 1 when written; 0 (message 10) when the file
// could not be written, 0 without a message when the sheet is empty (nothing is written).
int WriteSheetAsDxf(int row, const std::string& path);
