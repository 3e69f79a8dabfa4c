#pragma once
// The program's answer to opening an object: the property switch (dialogs/property_switch.h) run
// through the dialogs' launchers on the installed dialog runner. The record the dialog edits is
// filled from the object's slots and written back only when OK changed it; the change is
// recorded for undo first. Kinds without a dialog here open nothing (not confirmed).
#include "sheets/object_launcher.h"

// True when opening `object` shows a property dialog (the open command is enabled for it).
bool HasPropertyDialog(KbObject* object);

class ProgramObjectLauncher final : public ObjectLauncher {
 public:
  // True when something was written back into the object.
  bool EditObjectProperties(KbObject* object) override;
  // Constant: the property dialogs here write only the object's own slots (see
  // EditObjectProperties), so no display setting outside the object can change under them.
  DisplaySettings GetDisplaySettings() override { return {}; }
  // The language the dialog titles are looked up in.
  void SetLanguage(int language) { language_ = language; }
  // Library folders open as library windows; an entry whose file is gone leaves its window.
  void OpenLibraryWindow(const std::string& folder) override;
  void RemoveLibraryEntry(int sheet, KbObject* entry) override;
  // A circuit opened from a library window is a file the user opened: it heads the File menu's
  // list, kept in the settings file at once.
  void AddRecentFile(const std::string& path) override;

 private:
  int language_ = 1;
};
