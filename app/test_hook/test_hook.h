#pragma once
// Lets a test drive the real program: KESTRANE_TEST_HOOK names a file of steps that run once
// the main window has painted. Steps, one a line:
//   grab <png file>     the main window's picture
//   grab_sheet <png>    the first sheet window's picture
//   report <text file>  caption, size, status text and sheet window count, one "key=value" a line
//   menus <text file>   the menu bar's menus and items and the visible toolbar buttons
//   start_copy <folder> <name>  starts a second copy in <folder> on <name> and goes on once it
//                       has ended (the report then gives its exit status)
//   close               closes the main window as a window manager would
// Steps that parts of the program add:
//   drag <report>       drags the first component the first sheet window shows 32 pixels
//                       right with the mouse and goes on once the sheet is modified; <report>
//                       holds "component=<object number>", "moved=<units>" and "modified=0|1"
//   backup_ready <marker>  goes on once the active circuit's backup and info file lie in the
//                       base folder's tmp folder, then writes <marker> whole: "backup=<path>",
//                       "backup_size=<bytes>", "info=<path>" ("backup=missing" after 30 s)
//   sheet_state <report>  one line a sheet window: "sheet=<row> modified=0|1 objects=<n>
//                       name=<file name>" (objects without the wires' line segments)
//   watch_boxes <log>   from now on writes "box=<text>" to <log> for each message box shown
//                       (one already open counts too)
//   answer_question <button>  waits for a message box (30 s at most), presses its button of
//                       that text (without '&') and goes on once the box is gone and the
//                       program is back in its main loop; reports the answer brings (boxes
//                       with OK alone) are confirmed meanwhile
//   menu_command, menu_command_queued, answer_box, drawing_size, sheet_paper, compare_sheet,
//                       file_dialog, click, port_gaps, zoom_to, scroll_to, drag_to_sheet, print,
//                       double_click, answer_dialog, valve_dialog: see their headers
//   window_list, info, layers, about_link, file_name, wait_file, describe, drag_to_free_cell:
//                       see their headers
// No user option reaches this; without the variable nothing is installed.
#include <functional>
#include <string>
#include <vector>

class CMainFrame;

// Steps that parts of the program add (they live where the windows they drive are): the step
// gets the frame and the rest of its line.
using TestHookStep = std::function<void(CMainFrame* frame, const std::string& argument)>;
void AddTestHookStep(const std::string& verb, TestHookStep step);
// A step that waits on the program: the steps after it run only once it calls `go_on` (from
// the event loop), so that none runs inside a box the program shows meanwhile.
using TestHookWaitingStep = std::function<void(CMainFrame* frame, const std::string& argument,
                                               std::function<void()> go_on)>;
void AddTestHookWaitingStep(const std::string& verb, TestHookWaitingStep step);
// Calls `then(true)` from the event loop once `condition` holds, checked every few
// milliseconds, or `then(false)` after `timeout_ms`; never blocks.
void WaitForTestHookCondition(std::function<bool()> condition, int timeout_ms,
                              std::function<void(bool met)> then);
// Runs the event loop until `done` holds (checked every few milliseconds) or `timeout_ms`
// has passed, for a step that must see the program's answer before it goes on; whether
// `done` held.
bool RunTestHookEventsUntil(const std::function<bool()>& done, int timeout_ms);

std::vector<std::string> ReadTestHookSteps(const std::string& path);
// Installs the hook when KESTRANE_TEST_HOOK is set; false when its file cannot be read.
bool InstallTestHook(CMainFrame* frame);
