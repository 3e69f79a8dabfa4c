/*
 * Carries out edit commands by handing them to the global functions that work on sheets and the
 * object table; the class keeps no state of its own. A sheet number is usable when ProgramSheetRow
 * finds a row for it, and an object number when TableObject finds an entry; otherwise the guarded
 * methods do nothing and answer 0, false, -1 or an empty box. The selection lives in the objects'
 * mark fields: SelectedObjects reads it, SelectObjects and CreateTypeText write it, and centring,
 * moving and copying build on it. A caller that places a part therefore has to select it before
 * moving it.
 */
#include "app/command_switch/edit/program_edit_handlers.h"

#include <algorithm>
#include <climits>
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
#include "dialogs/text_attribute_branches.h"
#include "kb/align_groups.h"
#include "kb/circuit_host.h"
#include "kb/combi_valve.h"
#include "kb/edit_selection.h"
#include "kb/library_insertion.h"
#include "kb/mirror_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/kb_value.h"
#include "kb/slots.h"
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

// Turns a menu command into the flag the align function takes. The 0 for an unknown command is
// what AlignSelection reads as "nothing to do", so no alignment flag may itself be 0.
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

// The leading :: matters here and in the methods below: inside the class the plain name means the
// member, so without it the method would call itself without end. A sheet without a row answers 0.
int ProgramEditHandlers::UndoLastEdit(int sheet) {
  return ProgramSheetRow(sheet) ? ::UndoLastEdit(sheet) : 0;
}

int ProgramEditHandlers::RedoLastEdit(int sheet) {
  return ProgramSheetRow(sheet) ? ::RedoLastEdit(sheet) : 0;
}

void ProgramEditHandlers::SuspendUndoRecording(bool suspend) {
  ::SuspendUndoRecording(suspend ? 1 : 0);
}

// Makes the same row test as EndUndoGeometry, so for a sheet that has no row both halves of the
// pair are skipped together.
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

// Centred in what the window shows: a symbol file keeps the place it was drawn at in its
// library sheet (the top left corner), where a new component would sit half outside the sheet.
int ProgramEditHandlers::PasteFromFile(int sheet, const std::string& file) {
  return ::PasteFromFile(sheet, file.empty() ? nullptr : file.c_str(), 1, 1);
}

// The 1 says that the sheet had a row and the call was passed on, not that anything was selected;
// DeselectAll and SelectAll answer in the same way.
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
  // Both conditions must hold: a command AlignmentFlag does not know gives flag 0 and leaves the
  // sheet as it is, even when its row is valid.
  return ProgramSheetRow(sheet) && flag != 0 ? ::AlignSelection(sheet, flag) : 0;
}

int ProgramEditHandlers::MirrorSelection(int sheet, int command) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  // Any command other than the horizontal one counts as vertical, so the caller must pass only
  // mirror commands. The two arguments exclude each other: 1, 0 for horizontal and 0, 1 for
  // vertical.
  const bool horizontal = command == names::kCmdMirrorHorizontal;
  return ::MirrorSelection(sheet, horizontal ? 1 : 0, horizontal ? 0 : 1);
}

int ProgramEditHandlers::OpenSelectedObject(int sheet, int x, int y) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  KbObject* chosen = PointedObject(sheet, x, y);
  if (chosen == nullptr) return 0;
  // PointedObject gives a pointer but OpenObject wants a table index, so the table is searched for
  // the entry with the same address. Objects start at index 2, the lower bound used throughout
  // this class. The answer is 1 once OpenObject has been called, whatever comes of it, and 0 when
  // the pointer is not in the table.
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
  // An index that is valid but belongs to another sheet is turned away, so a dialog cannot change
  // an object outside the sheet the caller named.
  if (entry == nullptr || entry->sheet_row != sheet) return 0;
  return GetObjectLauncher().EditObjectProperties(entry) ? 1 : 0;
}

int ProgramEditHandlers::RotateSelection(int sheet, int degrees) {
  const SheetRow* row = ProgramSheetRow(sheet);
  // Only circuit sheets can be rotated; another sheet type answers 0 before the selection is
  // touched.
  if (row == nullptr || row->type != sheet_kind::kCircuit) return 0;
  ::RotateSelection(sheet, degrees);
  return 1;
}

int ProgramEditHandlers::RemoveLinePoint(int sheet) {
  return ProgramSheetRow(sheet) ? ::RemoveLinePoint(sheet) : 0;
}

// The object operations that placing parts is made of. Objects are named by their table
// entry, as the switch hands them on.
// The port tool: Deselect All arms it with the kind the switch gives, so that the next press
// on a drawn object places a port there; Escape and a finished placement disarm it.
void ProgramEditHandlers::SetToolMode(int mode) { ::SetToolMode(mode); }

// SelectedObjects scans the table upwards, so "first" means the lowest table index, not the object
// that was selected first: with 9 and then 4 selected, the answer is 4.
int ProgramEditHandlers::FirstSelectedObject(int sheet) {
  const std::vector<int> selected = SelectedObjects(sheet);
  return selected.empty() ? -1 : selected.front();
}

// Joins the boxes of all selected objects into one and moves the selection by the distance from
// its centre to the point. Boxes (0, 0, 100, 50) and (200, 20, 300, 90) join to (0, 0, 300, 90)
// with centre (150, 45); for the point (400, 200) the move is (250, 155). The division drops
// halves, so an odd sum lands half a unit off.
void ProgramEditHandlers::CentreSelectionOn(int sheet, int x, int y) {
  const std::vector<int> selected = SelectedObjects(sheet);
  if (selected.empty()) return;
  // Starts from a real object's box, not from an empty one, because the zeros of an empty box
  // would pull the joined box towards the origin.
  ObjectBox box = GetObjectBox(selected.front());
  for (int object : selected) {
    const ObjectBox b = GetObjectBox(object);
    box = {std::min(box.left, b.left), std::min(box.top, b.top), std::max(box.right, b.right),
           std::max(box.bottom, b.bottom)};
  }
  MoveSelection(sheet, x - (box.left + box.right) / 2, y - (box.top + box.bottom) / 2);
}

bool ProgramEditHandlers::IsTextObject(int object) {
  KbObject* entry = TableObject(object);
  return entry != nullptr && IsObjectOfKind(entry, kKindText);
}

// Collects table indexes in ascending order. The mark must equal kMarkSelected exactly, so an
// object carrying another mark value is left out. The indexes describe the table as it is now;
// fetch them again after a step that may change the table.
std::vector<int> ProgramEditHandlers::SelectedObjects(int sheet) {
  std::vector<int> selected;
  if (sheet < 1) return selected;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    const KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == sheet && o->mark == kMarkSelected) selected.push_back(i);
  }
  return selected;
}

// FindOwnSlot gives an index, and 0 is a valid one, so the test is for 0 or more. An object number
// without an entry answers false.
bool ProgramEditHandlers::ObjectHasSlot(int object, const std::string& slot) {
  KbObject* entry = TableObject(object);
  return entry != nullptr && FindOwnSlot(entry, slot.c_str()) >= 0;
}

void ProgramEditHandlers::SetObjectText(int object, const std::string& slot,
                                        const std::string& text) {
  if (KbObject* entry = TableObject(object)) kb::SetSlot(entry, slot.c_str(), text.c_str());
}

void ProgramEditHandlers::AddObjectText(int object, const std::string& slot,
                                        const std::string& text) {
  if (KbObject* entry = TableObject(object)) kb::AppendSlot(entry, slot.c_str(), text.c_str());
}

// A missing slot is passed over quietly, since DeleteSlot needs an index that FindOwnSlot has
// found.
void ProgramEditHandlers::DeleteObjectSlot(int object, const std::string& slot) {
  KbObject* entry = TableObject(object);
  if (entry == nullptr) return;
  if (const int index = FindOwnSlot(entry, slot.c_str()); index >= 0) DeleteSlot(entry, index);
}

// Creates the text through ShowTypeDesignation and then looks up its table index, because callers
// name objects by index and not by pointer. A part on another sheet, or no text object made,
// answers -1.
int ProgramEditHandlers::CreateTypeText(int sheet, int part, const std::string& text, int height) {
  KbObject* owner = TableObject(part);
  if (owner == nullptr || owner->sheet_row != sheet) return -1;
  KbObject* shown = ShowTypeDesignation(owner, text, height);
  if (shown == nullptr) return -1;
  // The companion goes with the part wherever the import places it.
  shown->mark = owner->mark;
  // The search runs after the text has been created, so ObjectTableCount is read again at each
  // step and an entry added at the end is found too.
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (ObjectTableEntry(i) == shown) return i;
  return -1;
}

// The stored order is left, top, right, bottom. An unknown object gives a box of zeros, which a
// caller cannot tell from a real box with those values.
ObjectBox ProgramEditHandlers::GetObjectBox(int object) {
  const KbObject* entry = TableObject(object);
  if (entry == nullptr) return {};
  return {entry->box[0], entry->box[1], entry->box[2], entry->box[3]};
}

void ProgramEditHandlers::MoveSelection(int sheet, long long dx, long long dy) {
  // A move by (0, 0) ends here, so a selection that is already centred does not start a move
  // operation.
  if (ProgramSheetRow(sheet) == nullptr || (dx == 0 && dy == 0)) return;
  // The distances arrive as long long but the move function takes int. Limiting them to half the
  // int range avoids a wrapped value and leaves room to add two such numbers: 3,000,000,000
  // becomes 1,073,741,823.
  const auto clamp = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2));
  };
  ::MoveOrCopySelection(sheet, sheet, clamp(dx), clamp(dy), 0, 0, 0);
}

// Copies with no offset, so the copy lies exactly on its source until the caller moves it. Success
// is read from the selection afterwards: when nothing is selected then, the answer is 0.
int ProgramEditHandlers::CopySelectionInSheet(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  ::CopySelectionToSheet(sheet, sheet, 0, 0, 0);
  return SelectedObjects(sheet).empty() ? 0 : 1;
}

// Replaces the sheet's selection instead of adding to it: each object of the sheet that is not
// listed loses its mark, so an empty list deselects everything. Objects on other sheets keep their
// marks, even when their index is listed.
void ProgramEditHandlers::SelectObjects(int sheet, const std::vector<int>& objects) {
  if (ProgramSheetRow(sheet) == nullptr) return;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == sheet)
      o->mark = std::find(objects.begin(), objects.end(), i) != objects.end() ? kMarkSelected : 0;
}

// Reaching the limit already counts as full: with a limit of 100, a sheet with 99 objects has room
// for one more and a sheet with 100 has none.
bool ProgramEditHandlers::ObjectTableFull(int sheet) {
  return CountSheetObjects(sheet) >= GetCircuitHost().Options().max_object_number;
}

// The one place where an object number becomes a pointer. Numbers below 2 and beyond the table
// give null, which also covers the -1 of FirstSelectedObject and CreateTypeText, so that answer
// can be passed on without a test. An entry inside the range may be null as well, so callers have
// to check.
KbObject* ProgramEditHandlers::TableObject(int object) {
  return object >= 2 && object < ObjectTableCount() ? ObjectTableEntry(object) : nullptr;
}

// The search dialog's choice goes into a circuit or a library window; the default words are
// empty.
int ProgramEditHandlers::FindAndInsertSymbol(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  return ::FindAndInsertSymbol(sheet, std::string());
}

// The follow-up of a new component: a configurable valve placed from a library or the recent
// list is set up in its dialog at once.
bool ProgramEditHandlers::IsConfigurableDrawing(int object) {
  KbObject* entry = TableObject(object);
  // The null test comes first because the two checks after it work on the entry. Both must hold: a
  // DXF object that does not inherit from the valve class is not configurable.
  return entry != nullptr && IsDxfObject(entry) &&
         InheritsFrom(entry, circuit_slots::Str(names::kStrCombiValveClass));
}

// Tests only that the entry exists, not what kind it is; that question belongs to
// IsConfigurableDrawing, asked before this call.
int ProgramEditHandlers::ConfigureCombiValve(int object) {
  KbObject* entry = TableObject(object);
  return entry != nullptr ? ::ConfigureCombiValve(entry) : 0;
}
