#pragma once
// The test hook's step that drags a library entry to a free cell of its own window, as a user
// tidies a library:
//   drag_to_free_cell <report>
// takes the first symbol entry the first library window shows, presses on it, moves to the
// first cell (row by row) that no entry holds and the window shows whole, releases there and
// goes on once the folder's pos.txt stores the entry in that cell (10 s at most). <report>
// holds "folder=<path>", "entry=<file name>" ("entry=none" without one), "from=<column> <row>",
// "to=<column> <row>", "stored=0|1" and one "cell=<column> <row> <file name>" line per entry as
// the window showed it before the drag (cells 1-based, as pos.txt counts them).
void AddLibraryCellDragHookStep();
