#pragma once
// The test hook's steps for a circuit sheet's drawing size, as a user reaches it:
//   drawing_size <report> <png> <entry> ok|cancel
// runs the menu item of command 2004 (Drawing size), picks the format list's entry that begins
// with <entry> (such as "DIN A3"), writes the dialog's picture to <png> and closes it with OK
// or Cancel. <report> then holds "menu=1" (0 when no menu item runs the command),
// "dialog=1" (0 when no dialog came), "box=<text>" for each report shown meanwhile (answered as
// Escape would), and the first circuit sheet's paper after it.
//   sheet_paper <report>
// writes the first circuit sheet's paper: "paper=<format> <width>x<height>" (millimetres), the
// newest circuit sheet's as "last_paper=", and "extent=<width>x<height>", how far the sheet
// window's view can scroll.
//   menu_command <command>
// runs the menu item of a command (such as 120, New) as a click on it would; a command that no
// menu item offers (such as 2130, a component's picture) the frame's way.
//   menu_command_queued <command>
// the same from the event loop once this step has returned, so that the steps after it run
// while the dialog the command opens is up (put answer_dialog after it).
//   answer_box <button>
// answers the next box the program shows with its button of that text (without '&'), such as
// the question a close asks about a changed sheet.
void AddSheetSizeHookStep();
