#pragma once
#include <optional>

#include "platform/canvas.h"

// The symbol a component shows in its switching state: the state slot names the slot that
// holds the state (an override slot may name another), and the state slot's facet of the state
// prefix and the state's name holds the symbol. Switches whose actuating element is found by
// their designation take the element's facet; a component in its marked state also shows the
// second marker object.
struct ComponentFrame;
struct KbObject;

namespace view {

// The symbol name for the state of `object` (of drawing kind `kind`), drawing nothing; null
// when the state names none. `in_marked_state` (may be null) tells whether the state is the
// marked one.
const char* ResolveStateSymbol(KbObject* object, int kind, bool* in_marked_state);

// The symbol name for the state; null keeps the chosen symbol.
const char* StateSymbolName(const ComponentFrame& frame);

// Where the second marker object is drawn beside a component in its marked state (the corner
// it is drawn from), for the component's corner (x, y), half extents and angle; none for an
// angle off the quarter turns. The marker stands upright when the component is turned half
// round.
std::optional<platform::Point> MarkedStateMarkerCorner(int x, int y, int half_width,
                                                       int half_height, int angle);
int MarkedStateMarkerAngle(int angle);

}  // namespace view
