#pragma once
// Which components a state diagram shows: a component dropped on a diagram joins it or leaves
// it again; a deleted component leaves every diagram of its sheet.
struct KbObject;

namespace view {

// 0 when the object may not join diagrams (or either is no live object); otherwise the object
// leaves the diagram's member list when it is there, else joins it; the new member count.
int ToggleDiagramComponent(KbObject* diagram, KbObject* object);

// Every diagram of the sheet loses the object (its first place in each list); diagrams of
// other sheets keep it. Always 0.
int RemoveFromDiagrams(int sheet_row, KbObject* object);

}  // namespace view
