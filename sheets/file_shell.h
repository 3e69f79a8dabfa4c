#pragma once
// What the file readers and project files need of the shell and the dialogs: the user's date
// text, folder creation, the main window's placement, menu entries, the library menu's files,
// the parts-list cache, and the preview popup window. The shell installs its own; until it
// does, a plain default answers (no windows, no menus). Tests install a fake.
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

// The small topmost window that shows a preview metafile next to a highlighted menu entry.
class PreviewPopup {
 public:
  virtual ~PreviewPopup() = default;
  // 1 when the window was made.
  virtual int CreatePopup() = 0;
  // Shows a copy of the picture at (x, y) from the main window, without activating it.
  virtual void ShowMetafile(const unsigned char* data, std::size_t size, int x, int y) = 0;
  virtual void HidePopup() = 0;
};

class FileShell {
 public:
  virtual ~FileShell() = default;
  // The date text of a file time in the user's language.
  virtual std::string FormatLocalDate(std::time_t when);
  // Creates every folder of the path up to its last separator; false when one cannot be made.
  virtual bool CreatePathDirectories(const std::string& path);
  // Refreshes the recorded placement of the main window (before the popup is placed).
  virtual void SaveMainWindowPlacement() {}
  // Appends a command entry to a run-time menu.
  virtual void AddMenuCommand(int menu, int command_id, const std::string& text) {
    (void)menu;
    (void)command_id;
    (void)text;
  }
  // The full path of the circuit file behind library menu entry N; false when none. By
  // default row N of the component index.
  virtual bool LibraryIndexEntryPath(int entry, std::string* path);
  // Empties the parts lists' cache of closed project files: by default the installed clearer's
  // (SetPartsFileCacheClearer).
  virtual void ClearPartsFileCache();
  // A new preview popup, or null when no window can be made; by default the installed
  // factory's (SetPreviewPopupFactory).
  virtual PreviewPopup* NewPreviewPopup();
};

// Makes the preview popup of the library menu: the window layer installs its own, whatever
// shell is installed; empty: none can be made.
void SetPreviewPopupFactory(std::function<PreviewPopup*()> factory);
// What empties the parts-file cache (the dialogs install theirs); empty: nothing to empty.
void SetPartsFileCacheClearer(std::function<void()> clearer);

// The installed shell; never null.
FileShell& GetFileShell();
// Installs `shell` (null: the default) and returns the previous one (null for the default).
FileShell* SetFileShell(FileShell* shell);
