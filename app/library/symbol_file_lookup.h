#pragma once
// Where a component's picture in its attribute dialog comes from: the library file named after
// its symbol, anywhere below the symbol folder.
#include <string>

// The first file below `symbol_folder` (its sub-folders too, in name order) whose name is
// `symbol_name` + ".ct", case ignored; empty when there is none or the name is empty.
std::string FindSymbolFileBelow(const std::string& symbol_folder, const std::string& symbol_name);
