#pragma once
// The test hook's step that drags a library entry onto a circuit with the mouse, as a user
// does between two windows:
//   drag_to_sheet <report>
// presses on the first symbol entry the first library window shows, moves across to a point of
// the first circuit window that the library window does not cover, releases there and goes on
// once the circuit holds more objects (10 s at most). <report> holds "entry=<file name>"
// ("entry=none" without one), "objects_before=<n>", "objects_after=<n>" and "dropped=0|1".
void AddLibraryDragHookStep();
