#pragma once
// The hub of the sheet windows' events: keys go to the sheet keys, commands to the command
// switch (printing an empty circuit refused), hints to the status line, dropped files to the
// file opening, hovering to the pointer action, mouse buttons to hand operation, the selection
// and the context menu, window changes to the sheet row and the status panes.
//
// Plain C++: the sheet table's window layer gives the active sheet and the window records, the
// installed command path the command states, the switch and the menus; what other parts of the
// shell own comes through ViewEventShell, which tests replace with a recording double.
#include <string>
#include <vector>

#include "app/menus/menu_node.h"
#include "app/services/path_parts.h"
#include "view/view_event.h"
#include "commands/command_ids.h"

// Commands and texts the hub names.
inline constexpr int kHelpContextPrint = 17527;
inline constexpr int kMessageEmptyCircuitPrint = 128;
inline constexpr unsigned kEmptyPrintMessageFlags = 257;
inline constexpr int kMenuTreeContext = 3;
inline constexpr int kMenuParentMainState = 101;  // sets the main tree's state, adds at the top
inline constexpr int kMenuSeparator = 119;
inline constexpr int kMaxRecentComponentEntries = 8;
inline constexpr int kStatusTextRubberBand = 265;
inline constexpr int kStatusTextZoomRect = 266;
// A knowledge-base sheet's two document words per unit of zoom.
inline constexpr int kKbSheetWordX = 122880;
inline constexpr int kKbSheetWordY = 61440;
// Commands that insert objects: the library items and the catalogue imports.
inline constexpr int kInsertingCommands[] = {2181, 2185, 2187, 2189};
bool IsInsertingCommand(int command);
// Hit boxes and the repainted box of an operated object are widened by this.
inline constexpr int kContextHitMargin = 2048;

// Menu flags as the menu tree takes them (enabled and greyed are the tree's own bits).
inline constexpr int kMenuKeepState = 0;

// Every call is the shell's to answer: nothing the hub asks may fall back on a default that
// does nothing in the program.
class ViewEventShell {
 public:
  virtual ~ViewEventShell() = default;
  // The status line's hint of a command.
  virtual void ShowCommandStatusText(int sheet, int command) = 0;
  // Opens a circuit, project, library or picture file as the open command would; position and
  // size -1 let the window choose.
  virtual void OpenAnyFile(const std::string& path, int left, int top, int width, int height,
                           double zoom) = 0;
  virtual void PushStatusPaneText(int pane, const std::string& text) = 0;
  virtual void PopStatusPaneText(int pane) = 0;
  // A library window's mode value (a word of its sheet row): 1 to 3 offer no new circuit.
  virtual int LibraryModeValue(int sheet) = 0;
  // The recent-components list, newest first (stored names).
  virtual std::vector<std::string> RecentComponents() = 0;
  // After a library or catalogue insertion into `sheet`, the active one: the inserted objects
  // follow the pointer from the point the command switch kept, which is then cleared.
  virtual void PlacePendingInsertPoint(int sheet) = 0;
  // A component's display name in the current language; empty when it has no translation.
  virtual std::string TranslatedSymbolName(const std::string& name) = 0;
};

// The mode value word of a library window's sheet row; 0 without the row.
int SheetLibraryModeValue(int sheet);

// The installed shell (null: the do-nothing one); gives back the previous one.
ViewEventShell* SetViewEventShell(ViewEventShell* shell);
ViewEventShell& GetViewEventShell();

// The hub: 1 as a rule, 0 when a print of an empty circuit was refused.
int HandleViewEvent(const ViewEvent& event);
// The active sheet: the sheet of the active child frame's view, 0 when none.
int GetActiveSheet();

// The point of the last context click (drawing units), the command switch's last click point.
struct ContextClickPoint {
  int x = 0, y = 0;
};
ContextClickPoint GetLastContextClick();
// Whether a view runs an interaction mode (entered and not yet left).
bool ViewModeSwitch();
// Back to the start-up state: no click point, no mode.
void ResetViewEventHub();
