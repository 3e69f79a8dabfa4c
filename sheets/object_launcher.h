#pragma once
// What opening an object needs of the windows above the sheets: the property dialog of an
// object, library windows (listing a folder, removing an entry whose file is gone) and the
// recent-file list. The shell installs its own; until it does, InertObjectLauncher answers
// that opens nothing. Tests install a recording double.
#include <string>

struct KbObject;

// The display settings a property dialog may change; a change repaints the sheet even when
// the dialog is cancelled.
struct DisplaySettings {
  int first = 0;
  int second = 0;
  int third = 0;
  bool operator==(const DisplaySettings&) const = default;
};

// Every call is the shell's to answer; the stand-in before it installs its own is
// InertObjectLauncher.
class ObjectLauncher {
 public:
  virtual ~ObjectLauncher() = default;
  // Opens the property dialog of `object` on its sheet; true when the user confirmed it.
  virtual bool EditObjectProperties(KbObject* object) = 0;
  virtual DisplaySettings GetDisplaySettings() = 0;
  // Lists `folder` in a library window, reusing one that shows it already.
  virtual void OpenLibraryWindow(const std::string& folder) = 0;
  // Takes an entry whose file is gone out of its library window.
  virtual void RemoveLibraryEntry(int sheet, KbObject* entry) = 0;
  // A circuit file opened from a library window enters the recent-file list.
  virtual void AddRecentFile(const std::string& path) = 0;
};

// The installed launcher; never null.
ObjectLauncher& GetObjectLauncher();
// Installs `launcher` (null: the inert stand-in); returns the previous one (null for it).
ObjectLauncher* SetObjectLauncher(ObjectLauncher* launcher);
