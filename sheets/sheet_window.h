#pragma once
// What the sheet table needs of the window layer and the shell: the window record of a
// sheet and the calls that create, describe, change and close sheet windows. The view and
// shell fill this interface; the default has no windows at all, and tests use a fake.

#include <string>
#include <vector>

inline constexpr int kMaximisedMarker = -10240000;  // x = y = this: a maximised window

struct SheetWindowInfo {
  int document_word = 1;
  int sheet = -1;
  int x = -1, y = -1, width = -1, height = -1;  // 1/1024 pixel; -1 lets the frame choose
  int drawing_width = 4750000, drawing_height = 4750000;
  int scroll_x = 0, scroll_y = 0;
  int view_width = 4750000, view_height = 4750000;
  int line_step_x = 0, line_step_y = 0;
  std::string title;
  std::string second_name;  // shown instead of the title when set
  double zoom = 1.0, min_zoom = 0.125, max_zoom = 8.0;
  int one_word = 1;
  int placement = 3;                  // 2 editable, 8 fixed page, 0x20 live moves
  int modes[6] = {1, 2, 3, 4, 5, 1};  // modes[0..3] are the four display-mode words
};

inline constexpr int kPlacementEditable = 2;
inline constexpr int kPlacementFixedPage = 8;

class SheetWindowLayer {
 public:
  virtual ~SheetWindowLayer() = default;
  // Creates document and frame; the new row comes back in info.sheet.
  virtual bool OpenSheetWindow(SheetWindowInfo& info) {
    (void)info;
    return false;
  }
  virtual SheetWindowInfo* GetSheetWindowInfo(int sheet) {
    (void)sheet;
    return nullptr;
  }
  virtual int ApplySheetWindowInfo(SheetWindowInfo* info) {
    (void)info;
    return 0;
  }
  virtual int ActivateSheetWindow(int sheet) {
    (void)sheet;
    return 0;
  }
  // Asks to save first; 0 when the user refuses or saving fails.
  virtual int CloseSheetWindow(int sheet) {
    (void)sheet;
    return 1;
  }
  virtual int CloseSheetWindows(int sheet) {
    (void)sheet;
    return 0;
  }
  virtual int GetActiveSheet() { return 0; }
  virtual void UpdateCommandStates(int sheet) { (void)sheet; }
  virtual void RedrawSheetViews(int sheet, bool update_now) {
    (void)sheet;
    (void)update_now;
  }
  // Width of the screen area available to windows, 1/1024 pixel.
  virtual int AvailableScreenWidth() { return 1024 * 1024 * 4; }
  // The main window's client size in pixels.
  virtual void MainClientSize(int* width, int* height) {
    *width = 1024;
    *height = 768;
  }
  virtual int FrameExtraWidth() { return 0; }
  virtual int FrameExtraHeight() { return 0; }
  virtual void ReportTooManySheets() {}
  virtual void DeleteAutosaveFiles(int sheet) { (void)sheet; }
  virtual bool ReadLibraryTitle(const std::string& folder, std::string* title) {
    (void)folder;
    (void)title;
    return false;
  }
  virtual int SaveSheet(int sheet) {
    (void)sheet;
    return 0;
  }
  virtual int ShowMessageById(int number, int sheet, int flags) {
    (void)number;
    (void)sheet;
    (void)flags;
    return 2;
  }
  // Removes the circuit check's warning marks of the sheet and repaints it.
  virtual void ClearWarnings(int sheet);
  // Save As for the sheet (the file dialog and the save); 0 when it did not save.
  virtual int SaveSheetAs(int sheet) {
    (void)sheet;
    return 0;
  }
  // Stops the run of a running sheet that is being closed.
  virtual void StopSimulation(int sheet) { (void)sheet; }
  // Asks the program to end (the knowledge-base window was asked to close).
  virtual void RequestApplicationExit() {}
  // Library windows: drops the cached bitmaps of a symbol file; writes the window's entry
  // positions file; copies its selected entries to `path` (1 when copied, 0 on failure).
  virtual void RemoveSymbolBitmaps(int sheet, const std::string& path) {
    (void)sheet;
    (void)path;
  }
  virtual void WriteLibraryPositions(int sheet) { (void)sheet; }
  virtual int CopyLibrarySymbols(int sheet, const std::string& path) {
    (void)sheet;
    (void)path;
    return 0;
  }
  // Rewrites each component of the path as the file system spells it.
  virtual void NormalizePathCase(std::string& path) { (void)path; }
  virtual bool IsDirectory(const std::string& path);
  // Member files of the open project, if any (by default the project record's).
  virtual std::vector<std::string> OpenProjectMembers();
};
