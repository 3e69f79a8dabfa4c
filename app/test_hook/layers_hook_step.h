#pragma once
// layers <report> <png> <layer> show|hide: the layers dialog from the View menu, layer
// <layer>'s "show" box set so, OK; <report> holds "dialog=" 1 when it showed, "shown=" the
// active sheet's layer as the sheet keeps it and "sheet_inked=" the pixels its view paints
// that are not blank paper.
void AddLayersHookStep();
