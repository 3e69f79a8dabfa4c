#pragma once
// The object launcher of a program with no windows above the sheets: no dialog is confirmed,
// the display settings never change, no library window and no recent-file list. It stands in
// before the shell installs its own launcher, and test doubles derive from it to answer only
// what they look at.
#include <string>

#include "sheets/object_launcher.h"

class InertObjectLauncher : public ObjectLauncher {
 public:
  bool EditObjectProperties(KbObject* object) override {
    (void)object;
    return false;
  }
  DisplaySettings GetDisplaySettings() override { return {}; }
  void OpenLibraryWindow(const std::string& folder) override { (void)folder; }
  void RemoveLibraryEntry(int sheet, KbObject* entry) override { (void)sheet, (void)entry; }
  void AddRecentFile(const std::string& path) override { (void)path; }
};
