#pragma once
// The symbol a component shows in its switching state: the state slot names the slot that
// holds the state, and the state slot's facet of the state prefix and the state's name holds
// the symbol.
struct ComponentFrame;

namespace view {

// The symbol name for the state; null keeps the chosen symbol.
const char* StateSymbolName(const ComponentFrame& frame);

}  // namespace view
