#pragma once
// The symbol a component shows on its sheet, chosen as the painter chooses it but without
// drawing: its stopped symbol or its symbol, the symbol of its switched position, and over
// both the symbol of its switching state. Outputs that name symbols (the DXF export) take it
// from here so that they show what the sheet shows.
struct KbObject;

namespace view {

// Null when the component shows no symbol.
const char* ShownSymbolName(KbObject* object, int sheet_row);

}  // namespace view
