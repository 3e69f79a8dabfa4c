#include "app/command_switch/edit/program_edit_handlers.h"

#include <filesystem>

#include "app/services/command_path.h"
#include "app/command_switch/pointed_object.h"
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
#include "kb/combi_valve.h"
#include "kb/edit_selection.h"
#include "kb/library_insertion.h"
#include "kb/mirror_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/pointer_action.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "pilgrew/pilgrew.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "sheets/object_launcher.h"
#include "sheets/open_object.h"
#include "sheets/project_archive.h"
#include "sheets/project_files.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/line_point_removal.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "sheets/undo_recorders.h"

namespace {

int AlignmentFlag(int command) {
  switch (command) {
    case names::kCmdAlignLeft:
      return kAlignLeft;
    case names::kCmdAlignRight:
      return kAlignRight;
    case names::kCmdAlignCentre:
      return kAlignCentre;
    case names::kCmdAlignTop:
      return kAlignTop;
    case names::kCmdAlignBottom:
      return kAlignBottom;
    case names::kCmdAlignMiddle:
      return kAlignMiddle;
    default:
      return 0;
  }
}

}  // namespace

int ProgramEditHandlers::UndoLastEdit(int sheet) {
  return ProgramSheetRow(sheet) ? ::UndoLastEdit(sheet) : 0;
}

int ProgramEditHandlers::RedoLastEdit(int sheet) {
  return ProgramSheetRow(sheet) ? ::RedoLastEdit(sheet) : 0;
}

void ProgramEditHandlers::SuspendUndoRecording(bool suspend) {
  ::SuspendUndoRecording(suspend ? 1 : 0);
}

void ProgramEditHandlers::BeginUndoGeometry(int sheet) {
  if (ProgramSheetRow(sheet)) ::BeginUndoGeometry(sheet, nullptr, 0, 0);
}

void ProgramEditHandlers::EndUndoGeometry(int sheet) {
  if (ProgramSheetRow(sheet)) ::EndUndoGeometry(sheet, nullptr);
}

void ProgramEditHandlers::RecordUndoGroupsCreated(int sheet) {
  if (ProgramSheetRow(sheet)) ::RecordUndoGroupsCreated(sheet, nullptr);
}

void ProgramEditHandlers::RecordUndoGroupsDissolved(int sheet) {
  if (ProgramSheetRow(sheet)) ::RecordUndoGroupsDissolved(sheet, nullptr);
}

void ProgramEditHandlers::RecordUndoInsertedObjects(int sheet) {
  if (ProgramSheetRow(sheet)) ::RecordUndoInsertedObjects(sheet, nullptr);
}

int ProgramEditHandlers::CutSelection(int sheet) { return ::CutSelection(sheet, nullptr); }

int ProgramEditHandlers::CopySelection(int sheet) { return ::CopySelection(sheet, nullptr); }

int ProgramEditHandlers::PasteFromFile(int sheet, const std::string& file) {
  return ::PasteFromFile(sheet, file.empty() ? nullptr : file.c_str(), 1, 0);
}

int ProgramEditHandlers::DeleteSelection(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  ::DeleteSelection(sheet, 1);
  return 1;
}

int ProgramEditHandlers::DeselectAll(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  ::DeselectAll(sheet, 0);
  return 1;
}

int ProgramEditHandlers::SelectAll(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  ::SelectAll(sheet);
  return 1;
}

int ProgramEditHandlers::GroupSelection(int sheet) {
  return ProgramSheetRow(sheet) ? ::GroupSelection(sheet, nullptr) : 0;
}

int ProgramEditHandlers::UngroupSelection(int sheet) {
  return ProgramSheetRow(sheet) ? ::UngroupSelection(sheet) : 0;
}

int ProgramEditHandlers::AlignSelection(int sheet, int command) {
  const int flag = AlignmentFlag(command);
  return ProgramSheetRow(sheet) && flag != 0 ? ::AlignSelection(sheet, flag) : 0;
}

int ProgramEditHandlers::MirrorSelection(int sheet, int command) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  const bool horizontal = command == names::kCmdMirrorHorizontal;
  return ::MirrorSelection(sheet, horizontal ? 1 : 0, horizontal ? 0 : 1);
}

int ProgramEditHandlers::OpenSelectedObject(int sheet, int x, int y) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  KbObject* chosen = PointedObject(sheet, x, y);
  if (chosen == nullptr) return 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    if (ObjectTableEntry(i) != chosen) continue;
    constexpr int kNoModifier = 1;
    OpenObject(i, 0, 0, kNoModifier, 0);
    return 1;
  }
  return 0;
}

int ProgramEditHandlers::EditObjectProperties(int sheet, int object) {
  if (ProgramSheetRow(sheet) == nullptr || object < 2 || object >= ObjectTableCount()) return 0;
  KbObject* entry = ObjectTableEntry(object);
  if (entry == nullptr || entry->sheet_row != sheet) return 0;
  return GetObjectLauncher().EditObjectProperties(entry) ? 1 : 0;
}

int ProgramEditHandlers::RotateSelection(int sheet, int degrees) {
  const SheetRow* row = ProgramSheetRow(sheet);
  if (row == nullptr || row->type != sheet_kind::kCircuit) return 0;
  ::RotateSelection(sheet, degrees);
  return 1;
}

int ProgramEditHandlers::RemoveLinePoint(int sheet) {
  return ProgramSheetRow(sheet) ? ::RemoveLinePoint(sheet) : 0;
}

void ProgramEditHandlers::SetToolMode(int) {}
void ProgramEditHandlers::CentreSelectionOn(int, int, int) {}
bool ProgramEditHandlers::IsTextObject(int) { return false; }
std::vector<int> ProgramEditHandlers::SelectedObjects(int) { return {}; }
bool ProgramEditHandlers::ObjectHasSlot(int, const std::string&) { return false; }
void ProgramEditHandlers::SetObjectText(int, const std::string&, const std::string&) {}
void ProgramEditHandlers::AddObjectText(int, const std::string&, const std::string&) {}
void ProgramEditHandlers::DeleteObjectSlot(int, const std::string&) {}
int ProgramEditHandlers::CreateTypeText(int, int, const std::string&, int) { return -1; }
ObjectBox ProgramEditHandlers::GetObjectBox(int) { return {}; }
void ProgramEditHandlers::MoveSelection(int, long long, long long) {}
int ProgramEditHandlers::CopySelectionInSheet(int) { return 0; }
void ProgramEditHandlers::SelectObjects(int, const std::vector<int>&) {}
bool ProgramEditHandlers::ObjectTableFull(int) { return false; }

// The search dialog's choice goes into a circuit or a library window; the default words are
// empty.
int ProgramEditHandlers::FindAndInsertSymbol(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  return ::FindAndInsertSymbol(sheet, std::string());
}

// The follow-up of a new component: a configurable valve placed from a library or the recent
// list is set up in its dialog at once.
namespace {
KbObject* SheetObject(int object) {
  return object >= 2 && object < ObjectTableCount() ? ObjectTableEntry(object) : nullptr;
}
}  // namespace

int ProgramEditHandlers::FirstSelectedObject(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return -1;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    const KbObject* entry = ObjectTableEntry(i);
    if (entry->sheet_row == sheet && entry->mark == 1) return i;
  }
  return -1;
}

bool ProgramEditHandlers::IsConfigurableDrawing(int object) {
  KbObject* entry = SheetObject(object);
  return entry != nullptr && IsDxfObject(entry) &&
         InheritsFrom(entry, circuit_slots::Str(names::kStrCombiValveClass));
}

int ProgramEditHandlers::ConfigureCombiValve(int object) {
  KbObject* entry = SheetObject(object);
  return entry != nullptr ? ::ConfigureCombiValve(entry) : 0;
}
