#pragma once
// What the menu layer asks of the windows that show it: the menu bar, the context pop-up, the
// toolbar's buttons and the window menu's numbered entries. The Qt main frame implements it;
// without one (tests, a print start) nothing is shown.
#include <string>
#include <vector>

struct MenuNode;

struct NumberedWindowEntry {
  int messageId = 0;  // 0: a separator
  std::string text;
};

class MenuSurface {
 public:
  virtual ~MenuSurface() = default;
  // The main tree's top-level nodes become the menu bar (each call replaces the bar).
  virtual void ShowMainMenu(const MenuNode& root) { (void)root; }
  virtual void ClearMainMenu() {}
  // The context tree as a pop-up at the frame's context point; its commands reach the frame.
  virtual void ShowContextMenu(const MenuNode& root) { (void)root; }
  // A state or text set by id reaches the shown item at once.
  virtual void SetItemState(int message_id, int flags) { (void)message_id, (void)flags; }
  virtual void SetItemText(int message_id, const std::string& text) {
    (void)message_id, (void)text;
  }
  // Toolbar buttons by index (button id 46864 + index).
  virtual void HideAllButtons() {}
  virtual void ShowButton(int button_index) { (void)button_index; }
  virtual void SetButtonImage(int button_index, int image) { (void)button_index, (void)image; }
  virtual void SetButtonToolTip(int button_index, const std::string& text) {
    (void)button_index, (void)text;
  }
  virtual void SetButtonState(int button_index, bool enabled, bool checked) {
    (void)button_index, (void)enabled, (void)checked;
  }
  // The MDI children's titles in stacking order, top first; empty when the first child is not
  // a sheet window's frame.
  virtual std::vector<std::string> SheetWindowTitles() { return {}; }
  // Replaces the window menu's entries from its first separator or numbered entry on.
  virtual void SetNumberedWindowEntries(const std::vector<NumberedWindowEntry>& entries) {
    (void)entries;
  }
  // Brings the MDI child at `index` (stacking order) to the top, restored; false when none.
  virtual bool ActivateSheetWindowAt(int index) {
    (void)index;
    return false;
  }
  // Screen width in pixels (the default toolbar leaves out six buttons at 640 or less).
  virtual int ScreenWidth() { return 1280; }
};
