#pragma once
// The calls the parts of the command path make of one another: the run-time menus and toolbar,
// the command states, the command switch and the sheet-window event hub. Each part is plain
// C++ with its own context; the program installs one CommandPath that forwards to all of them,
// and a part's tests install a recording double in place of the others.
#include <string>

struct ViewEvent;

class CommandPath {
 public:
  virtual ~CommandPath() = default;

  // Menus and toolbar.
  virtual int BuildMainMenu() { return 1; }
  virtual int BuildToolbar(int variant_only) {
    (void)variant_only;
    return 1;
  }
  virtual bool CreateMenuTree(int type) {
    (void)type;
    return true;
  }
  virtual int AddMenuCommand(int parent_id, const std::string& text, int command_id, int flags,
                             int modifiers, int key, int ignored, const std::string& status_text) {
    (void)parent_id, (void)text, (void)command_id, (void)flags, (void)modifiers, (void)key;
    (void)ignored, (void)status_text;
    return 1;
  }
  // new_text null keeps the entry's text.
  virtual int SetCommandState(int command_id, const char* new_text, int flags) {
    (void)command_id, (void)new_text, (void)flags;
    return 1;
  }
  virtual int ShowMenuTree(int type) {
    (void)type;
    return 1;
  }

  // Command states.
  virtual void UpdateCommandStates(int sheet) { (void)sheet; }
  virtual void UpdateZoomCommandStates() {}

  // The command switch.
  virtual int ExecuteCommand(int command, int sheet, int x, int y) {
    (void)command, (void)sheet, (void)x, (void)y;
    return 0;
  }

  // The sheet-window event hub.
  virtual int HandleViewEvent(const ViewEvent& event) {
    (void)event;
    return 1;
  }
  virtual int GetActiveSheet() { return 0; }
};

// The installed command path; a do-nothing one until the program or a test installs its own.
CommandPath& CurrentCommandPath();
// Installs `path` (null: the do-nothing one) and gives back the one it replaces.
CommandPath* SetCommandPath(CommandPath* path);
