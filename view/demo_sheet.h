#pragma once
// The demo circuit of data/demo/: knowledge-base command lines that make its objects, and
// placement lines "PLACE name x1 y1 x2 y2" (grid units) that put an object on a sheet.
#include <string>

// Runs the lines of `text` for sheet row `sheet`; false with the first failing line in `error`
// (the other lines still run). A "FIT" line, which only sizes the window a saved circuit
// opens in, is passed over. `placed` receives the number of objects put on the sheet.
bool LoadDemoSheetText(const std::string& text, int sheet, int* placed, std::string* error);
// The same for a file; false with a message when it cannot be read.
bool LoadDemoSheetFile(const std::string& path, int sheet, int* placed, std::string* error);
