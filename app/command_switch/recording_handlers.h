#pragma once
// Every area's recording double in one object: each call is told to Note, and every answer is
// what a handler that does nothing answers. Tests override what they need; the program's switch
// runs with one until the program installs its own handlers.
#include "app/command_switch/edit/recording_edit_handlers.h"
#include "app/command_switch/file/recording_file_handlers.h"
#include "app/command_switch/handler_call_log.h"
#include "app/command_switch/help/recording_help_handlers.h"
#include "app/command_switch/library/recording_library_handlers.h"
#include "app/command_switch/options/recording_options_handlers.h"
#include "app/command_switch/project/recording_project_handlers.h"
#include "app/command_switch/run/recording_run_handlers.h"
#include "app/command_switch/sheet_services/recording_sheet_services.h"
#include "app/command_switch/view/recording_view_handlers.h"
#include "app/command_switch/window/recording_window_handlers.h"

class RecordingHandlers : public HandlerCallLog,
                          public RecordingSheetServices,
                          public RecordingFileHandlers,
                          public RecordingEditHandlers,
                          public RecordingViewHandlers,
                          public RecordingRunHandlers,
                          public RecordingProjectHandlers,
                          public RecordingLibraryHandlers,
                          public RecordingOptionsHandlers,
                          public RecordingHelpHandlers,
                          public RecordingWindowHandlers {
 public:
  RecordingHandlers() : RecordingHandlers(static_cast<HandlerCallLog&>(*this)) {}
  RecordingHandlers(const RecordingHandlers&) = delete;
  RecordingHandlers& operator=(const RecordingHandlers&) = delete;

 private:
  explicit RecordingHandlers(HandlerCallLog& log)
      : RecordingSheetServices(log),
        RecordingFileHandlers(log),
        RecordingEditHandlers(log),
        RecordingViewHandlers(log),
        RecordingRunHandlers(log),
        RecordingProjectHandlers(log),
        RecordingLibraryHandlers(log),
        RecordingOptionsHandlers(log),
        RecordingHelpHandlers(log),
        RecordingWindowHandlers(log) {}
};
