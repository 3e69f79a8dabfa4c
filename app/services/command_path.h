#pragma once
// The calls the parts of the command path make of one another: the run-time menus and toolbar,
// the command states, the command switch and the sheet-window event hub. Each part is plain
// C++ with its own context; the program installs one CommandPath that forwards to all of them,
// and a part's tests install a recording double in place of the others.
#include <string>

struct ViewEvent;

// Every call is the installed path's to answer: nothing a part asks of another may fall back on
// a default that does nothing in the program.
class CommandPath {
 public:
  virtual ~CommandPath() = default;

  // Menus and toolbar.
  virtual int BuildMainMenu() = 0;
  virtual int BuildToolbar(int variant_only) = 0;
  virtual bool CreateMenuTree(int type) = 0;
  virtual int AddMenuCommand(int parent_id, const std::string& text, int command_id, int flags,
                             int modifiers, int key, int ignored,
                             const std::string& status_text) = 0;
  // new_text null keeps the entry's text.
  virtual int SetCommandState(int command_id, const char* new_text, int flags) = 0;
  virtual int ShowMenuTree(int type) = 0;

  // Command states.
  virtual void UpdateCommandStates(int sheet) = 0;
  virtual void UpdateZoomCommandStates() = 0;

  // The command switch.
  virtual int ExecuteCommand(int command, int sheet, int x, int y) = 0;

  // The sheet-window event hub.
  virtual int HandleViewEvent(const ViewEvent& event) = 0;
  virtual int GetActiveSheet() = 0;
};

// The installed command path; a do-nothing one until the program or a test installs its own.
CommandPath& CurrentCommandPath();
// Installs `path` (null: the do-nothing one) and gives back the one it replaces.
CommandPath* SetCommandPath(CommandPath* path);
