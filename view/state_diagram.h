#pragma once
// State diagrams: a "DIAGRAM" rectangle lists components of its sheet, one row each, and plots
// the values the store holds for them against the sheet's run clock. Nothing here records
// values or advances the clock: a diagram shows what is there.
struct KbObject;

namespace view {

// Draws the diagram's rows, axes, curves and frame in the current paint, every line with
// `mark`. Member slots the painter keeps (the diagram designation and the label offset) are
// written back.
void DrawStateDiagram(KbObject* diagram, int mark);

// Width of a diagram text of the given size, in drawing units, unscaled and padded by one unit.
int MeasureDiagramText(int sheet_row, const char* text, int size);

}  // namespace view
