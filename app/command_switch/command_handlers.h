#pragma once
// The handler sets the command switch hands its commands to, one per area, and the sheet services
// every area and the switch itself use. A new command's handler is one method in its area.
#include <concepts>

#include "app/command_switch/edit/edit_handlers.h"
#include "app/command_switch/file/file_handlers.h"
#include "app/command_switch/help/help_handlers.h"
#include "app/command_switch/library/library_handlers.h"
#include "app/command_switch/options/options_handlers.h"
#include "app/command_switch/project/project_handlers.h"
#include "app/command_switch/run/run_handlers.h"
#include "app/command_switch/sheet_services/sheet_services.h"
#include "app/command_switch/view/view_handlers.h"
#include "app/command_switch/window/window_handlers.h"

// One object that serves every area (the program's set, a recording double).
template <class T>
concept ServesEveryArea =
    std::derived_from<T, SheetServices> && std::derived_from<T, FileHandlers> &&
    std::derived_from<T, EditHandlers> && std::derived_from<T, ViewHandlers> &&
    std::derived_from<T, RunHandlers> && std::derived_from<T, ProjectHandlers> &&
    std::derived_from<T, LibraryHandlers> && std::derived_from<T, OptionsHandlers> &&
    std::derived_from<T, HelpHandlers> && std::derived_from<T, WindowHandlers>;

struct CommandHandlers {
  SheetServices* sheets;
  FileHandlers* file;
  EditHandlers* edit;
  ViewHandlers* view;
  RunHandlers* run;
  ProjectHandlers* project;
  LibraryHandlers* library;
  OptionsHandlers* options;
  HelpHandlers* help;
  WindowHandlers* window;

  template <ServesEveryArea All>
  CommandHandlers(All& all)  // NOLINT: one object serving every area stands for the set
      : sheets(&all),
        file(&all),
        edit(&all),
        view(&all),
        run(&all),
        project(&all),
        library(&all),
        options(&all),
        help(&all),
        window(&all) {}
};
