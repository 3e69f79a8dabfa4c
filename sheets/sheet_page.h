#pragma once
// A sheet's page as the circuit check reads it, from the paper fields of its row: the same
// fields the painter draws the paper frame from.
#include "kb/circuit_host.h"

// False for a row that is free or outside the table.
bool ReadSheetPage(int row, SheetPage* page);
