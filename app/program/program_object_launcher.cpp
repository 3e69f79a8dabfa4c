#include "app/program/program_object_launcher.h"

#include "app/library/library_windows.h"
#include "dialogs/property_switch.h"

bool HasPropertyDialog(KbObject* object) {
  return PropertyBranchOf(object) != PropertyBranch::kNone;
}

bool ProgramObjectLauncher::EditObjectProperties(KbObject* object) {
  return ::EditObjectProperties(object, language_) == 1;
}

void ProgramObjectLauncher::OpenLibraryWindow(const std::string& folder) {
  ::OpenLibraryWindow(folder, GetLibraryWindowSettings().separate_windows, false, true);
}

void ProgramObjectLauncher::RemoveLibraryEntry(int, KbObject* entry) {
  ::RemoveLibraryEntry(entry);
}
