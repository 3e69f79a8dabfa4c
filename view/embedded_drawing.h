#pragma once
// Components whose symbol is an embedded drawing: a list of drawing records per switching
// state, given from the symbol's top-left corner, drawn turned about the symbol's centre.
struct ComponentFrame;
struct DxfPrimitive;
struct KbObject;

namespace view {

// The drawing list the component shows in its state: the list of the slot its state names,
// else the default list; null when it has none. Only a slot holding a list (no other value)
// counts.
DxfPrimitive* EmbeddedDrawingList(KbObject* component);

void DrawEmbeddedDrawing(const ComponentFrame& frame);

}  // namespace view
