#pragma once
// Opening a placed object: the double-click on an object and the command "open". In a library
// window it opens the entry (a folder in the same window, a circuit in a window of its own); on
// other sheets it selects the object and opens its property dialog, or with Ctrl on a circuit
// turns it.

#include "kb/library_status_text.h"
#include "sheets/sheet_table.h"

// "The file %s does not exist or is empty. Create a new circuit of this name?"
inline constexpr int kMessageMissingLibraryFile = 130;
inline constexpr unsigned kMessageFlagsYesNo = 12;
// A library window's extents are repainted this much wider (1/1024 units at scale 1).
inline constexpr int kLibraryRepaintMargin = 102400;

// Opens object `index` (x, y relative to its box corner; 0, 0 from commands). `modifiers` are
// the view's flags (1 none, 4 Ctrl, 8 Shift); `pick_member` 1 lets a double-click inside a group
// open the member under the pointer.
void OpenObject(int index, int x, int y, int modifiers, int pick_member);
