#pragma once
// window_list <report> <png> <line>: the window list from the Window menu, its lines written
// to <report> ("line=" each, top first), its picture to <png>; line <line> (from 1) picked
// and activated; then "dialog=" 1 when it showed and "active=" the active window's title.
void AddWindowListHookStep();
