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
// No user option reaches this; without the variable nothing is installed.
#include <functional>
#include <string>
#include <vector>

class CMainFrame;

// Steps that parts of the program add (they live where the windows they drive are): the step
// gets the frame and the rest of its line.
using TestHookStep = std::function<void(CMainFrame* frame, const std::string& argument)>;
void AddTestHookStep(const std::string& verb, TestHookStep step);

std::vector<std::string> ReadTestHookSteps(const std::string& path);
// Installs the hook when KESTRANE_TEST_HOOK is set; false when its file cannot be read.
bool InstallTestHook(CMainFrame* frame);
