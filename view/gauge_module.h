#pragma once
// The gauge module: one component that shows eight gauges, each drawn by a shared helper
// object in the state of one value, a symbol chosen by three state letters, and a lamp lit by
// its first value while running.
struct ComponentFrame;

namespace view {

// Draws the gauges and the lamp of a gauge module and returns the symbol its letters choose;
// other objects (and knowledge-base sheets) keep `name`.
const char* DrawGaugeModule(const ComponentFrame& frame, const char* name);

}  // namespace view
