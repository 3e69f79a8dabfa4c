#pragma once
// The test hook's step for a configurable valve as a user places it:
//   valve_dialog <report> <png> <symbol file> <choice>... ok|cancel
// runs the library menu's item of <symbol file> (its file name) on the active circuit, which
// opens the valve dialog, and answers it: each cell name (such as "C3P") is chosen in the next
// position list, each actuation name (such as "AL_MA1") in the list that holds it,
// "spring_left", "spring_right", "pilot_left" and "pilot_right" tick their boxes, "rest=<n>"
// picks the rest position; the dialog's picture goes to <png>. <report> then holds "menu=0|1"
// (whether the item was shown and enabled), "dialog=0|1", "cells=<entries of the first
// position list>", "pictured=<those of them that show a picture>", and of the valve placed
// "positions=<its position list, tabs as blanks>" and "body_count=<n>".
void AddValveDialogHookStep();
