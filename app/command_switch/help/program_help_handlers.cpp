/*
 * Answers the Help commands by storing a current help topic and opening pages in the browser.
 * Context help looks for a topic in the sheet's selection first, then in the objects under the
 * click point, and hands what it finds to ShowHelpTopic, so it sets the current topic as a direct
 * request does.
 */
#include "app/command_switch/help/program_help_handlers.h"

#include "app/command_switch/help/help_page_opening.h"
#include "kb/help_topics.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"

#include <filesystem>

#include "app/services/command_path.h"
#include "app/command_switch/program_sheet_row.h"
#include "app/command_switch/sheet_kinds.h"
#include "app/file_commands/file_commands.h"
#include "app/file_commands/run_commands.h"
#include "app/session/autosave_files.h"
#include "app/session/clipboard_file.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "app/session/workspace_file.h"
#include "app/services/status_texts.h"
#include "commands/command_ids.h"
#include "core/error_report.h"
#include "core/show_message.h"
#include "dialogs/description_dialog.h"
#include "dialogs/help_context.h"
#include "dialogs/launchers.h"
#include "dialogs/localize_dialog.h"
#include "dialogs/new_library_dialog.h"
#include "dialogs/option_dialogs.h"
#include "kb/align_groups.h"
#include "kb/circuit_host.h"
#include "kb/edit_selection.h"
#include "kb/mirror_objects.h"
#include "kb/pointer_action.h"
#include "kb/selection.h"
#include "pilgrew/pilgrew.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "sheets/project_archive.h"
#include "sheets/project_files.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "sheets/undo_recorders.h"

void ProgramHelpHandlers::SetHelpContext(int topic) { SetCurrentHelpTopic(topic); }

void ProgramHelpHandlers::ShowHelpTopic(int topic) {
  // OpenCurrentHelpTopic takes no topic argument, so the topic has to be stored before it is
  // called.
  SetCurrentHelpTopic(topic);
  OpenCurrentHelpTopic();
}

int ProgramHelpHandlers::ShowContextHelp(int sheet, int x, int y) {
  if (ProgramSheetRow(sheet) == nullptr) return -1;
  int topic = GetSelectionHelpTopic(sheet);
  if (topic < 1) {
    // Nothing selected with a topic: the first object that holds the click point inside.
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* object = ObjectTableEntry(i);
      // The comparisons are strict: with a box from 10 to 20, an x of 11 is inside, while 10 and
      // 20 are not.
      if (object == nullptr || object->sheet_row != sheet || object->mark == kMarkInternal ||
          !(x > object->box[0] && x < object->box[2] && y > object->box[1] && y < object->box[3]))
        continue;
      // An object without this slot gives -1, and the search still ends here: objects later in the
      // table that hold the same point are not asked.
      topic = kb::ReadSlot<int>(object, circuit_slots::Sym(names::kSymHelpTopic)).value_or(-1);
      break;
    }
  }
  // A topic of 0 or less is returned without opening a page.
  if (topic >= 1) ShowHelpTopic(topic);
  return topic;
}

void ProgramHelpHandlers::ShowHelpOnHelp() { OpenHelpOnHelpPage(); }
