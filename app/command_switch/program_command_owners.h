#pragma once
// The program's handler sets, one per area, in one object the switch is given at start-up.
// Each area's handlers live in its folder; what an area has not built yet answers as a
// handler that does nothing and is listed in data/commands/not_built.tsv.
#include <string>

#include "app/command_switch/edit/program_edit_handlers.h"
#include "app/command_switch/file/program_file_handlers.h"
#include "app/command_switch/help/program_help_handlers.h"
#include "app/command_switch/library/program_library_handlers.h"
#include "app/command_switch/options/program_options_handlers.h"
#include "app/command_switch/project/program_project_handlers.h"
#include "app/command_switch/run/program_run_handlers.h"
#include "app/command_switch/sheet_services/program_sheet_services.h"
#include "app/command_switch/view/program_view_handlers.h"
#include "app/command_switch/window/program_window_handlers.h"

class ProgramCommandHandlers : public ProgramSheetServices,
                               public ProgramFileHandlers,
                               public ProgramEditHandlers,
                               public ProgramViewHandlers,
                               public ProgramRunHandlers,
                               public ProgramProjectHandlers,
                               public ProgramLibraryHandlers,
                               public ProgramOptionsHandlers,
                               public ProgramHelpHandlers,
                               public ProgramWindowHandlers {
 public:
  // `ini_path` and `ini_section`: the program's own section of halvard.ini.
  ProgramCommandHandlers(std::string base_folder, std::string ini_path, std::string ini_section)
      : ProgramSheetServices(base_folder, ini_path, ini_section),
        ProgramLibraryHandlers(std::move(ini_path), std::move(ini_section)),
        ProgramOptionsHandlers(std::move(base_folder)) {
    UseSheetServices(*this);
  }
  // The areas that say something in the program's language.
  void SetLanguage(int language) {
    ProgramOptionsHandlers::SetLanguage(language);
    SetQuantityLanguage(language);
  }
};

// The name the program's handler sets had while they were one interface.
using ProgramCommandOwners = ProgramCommandHandlers;
