#pragma once
// What the sheet views need of the shell: the sheet-window event hub, the main frame's command
// posting and menu tree, the toolbar, the child frame's view memory, window records and the
// busy count. The shell installs its own, which answers every call; until it does, a stand-in
// answers as a program without windows.
#include <string>

#include "view/view_event.h"
#include "commands/command_ids.h"

struct SheetWindowInfo;

// A node of the run-time menu tree found by its shortcut.
struct MenuShortcut {
  int command = 0;
  int flags = 0;  // bit 0 enabled, bit 1 greyed
  bool Usable() const { return (flags & 1) != 0 && (flags & 2) == 0; }
};

inline constexpr int kToolbarCheckedState = 9;    // enabled and checked
inline constexpr int kToolbarUncheckedState = 5;  // enabled, unchecked

class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual int HandleViewEvent(const ViewEvent& event) = 0;
  // WM_COMMAND posted to the main frame (the id as the message carries it).
  virtual void PostMainFrameCommand(int id) = 0;
  // CMainFrame::OnMenuCommand, run at once.
  virtual void OnMenuCommand(int id) = 0;
  // The node of the active window's menu tree with this shortcut; false when none.
  virtual bool FindMenuNodeByShortcut(int modifiers, int key, MenuShortcut* node) = 0;
  // The node of a command in the active window's menu tree; false when none.
  virtual bool FindMenuNodeByCommand(int command, MenuShortcut* node) = 0;
  // Toolbar entries by command id; false when the toolbar has none.
  virtual bool SetToolbarState(int command, int state) = 0;
  virtual void UpdateZoomCommandStates() = 0;
  // The sheet's window record (the shell's table); null when none.
  virtual SheetWindowInfo* GetSheetWindowInfo(int sheet) = 0;
  virtual int ApplySheetWindowInfo(SheetWindowInfo* info) = 0;
  virtual int ActivateSheetWindow(int sheet) = 0;
  virtual int GetActiveSheet() = 0;
  virtual void SetPaneText(int pane, const std::string& text) = 0;
  virtual void RaiseBusy() = 0;
  virtual void LowerBusy() = 0;
  // The main frame's document table: the first free index for `document`, -1 when full.
  virtual int RegisterViewWindow(void* document) = 0;
  // The child frame of the sheet remembers its view (scroll and zoom) for "previous view".
  virtual void RememberView(int sheet) = 0;
  // Asks the shell to close the sheet's window through its own command (the document is not
  // closed by the framework then).
  virtual bool ExitRequested() = 0;
};

ViewHost& GetViewHost();
// Installs the shell's hub (null: the default) and returns the previous one (null: default).
ViewHost* SetViewHost(ViewHost* host);

// The hub's busy count held for a scope (a modal dialog keeps the timer work out).
class ScopedViewBusy {
 public:
  ScopedViewBusy() { GetViewHost().RaiseBusy(); }
  ~ScopedViewBusy() { GetViewHost().LowerBusy(); }
  ScopedViewBusy(const ScopedViewBusy&) = delete;
  ScopedViewBusy& operator=(const ScopedViewBusy&) = delete;
};
