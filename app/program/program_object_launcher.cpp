#include "app/program/program_object_launcher.h"

#include "app/file_commands/file_commands.h"
#include "app/library/library_windows.h"
#include "app/session/shell_settings.h"
#include "dialogs/dde_input_dialog.h"
#include "dialogs/property_switch.h"

bool HasPropertyDialog(KbObject* object) {
  return PropertyBranchOf(object) != PropertyBranch::kNone;
}

bool ProgramObjectLauncher::EditObjectProperties(KbObject* object) {
  // A DDE object's address lists follow the options file as it reads now (a project opened
  // since start-up brings its own).
  SetDdeAddressesEnabled(GetShellSettings().options.dde_vrn_mode != 0);
  return ::EditObjectProperties(object, language_) == 1;
}

void ProgramObjectLauncher::OpenLibraryWindow(const std::string& folder) {
  ::OpenLibraryWindow(folder, GetLibraryWindowSettings().separate_windows, false, true);
}

void ProgramObjectLauncher::RemoveLibraryEntry(int, KbObject* entry) {
  ::RemoveLibraryEntry(entry);
}

void ProgramObjectLauncher::AddRecentFile(const std::string& path) {
  ::AddRecentFile(path.c_str(), 1);
}
