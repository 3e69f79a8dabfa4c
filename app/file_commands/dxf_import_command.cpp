/*
 * Takes a DXF import from the settings dialog to the redrawn sheet. The converter runs first;
 * then, with undo recording paused, an unwanted ungrouped drawing is deleted, the rest is aligned
 * and the import's marks are erased. Those marks, a slot on the objects, are how the later steps
 * tell new drawings from old ones, so they must outlast both steps. The failure paths erase them
 * too.
 */
#include "app/file_commands/dxf_import_command.h"

#include <unistd.h>

#include "core/checked_format.h"
#include "core/message_texts.h"
#include "core/out_of_memory.h"
#include "core/show_message.h"
#include "dialogs/help_context.h"
#include "dialogs/launchers.h"
#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/delete_objects.h"
#include "kb/edit_selection.h"
#include "kb/message_boxes.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/kb_value.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "view/dxf_import.h"

namespace {

// Box units per unit of grid step: a step of 60 is 61440 in box coordinates.
constexpr int kGridUnit = 1024;

// Holds undo recording off for a scope. The destructor turns it on again even when OutOfMemory
// leaves the scope, and copying is barred because a copy's end would resume recording early.
class UndoPause {
 public:
  UndoPause() { GetCircuitHost().SuspendUndoRecording(true); }
  ~UndoPause() { GetCircuitHost().SuspendUndoRecording(false); }
  UndoPause(const UndoPause&) = delete;
  UndoPause& operator=(const UndoPause&) = delete;
};

// "/opt/app" and "/opt/app/" give the same result; an empty folder gives a path relative to the
// current one.
std::string InBin(const std::string& folder) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "bin/" + names::StringTableText(names::kStrDxfConverterLibrary);
}

const char* OriginSlot() { return names::StringTableText(names::kStrDxfImportOriginSlot); }

// The first drawing this import made; drawings the sheet held before are never touched.
KbObject* FirstImportedDrawing(int sheet) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    // An object without the origin slot reads as 0 and so counts as one the sheet held before.
    if (o && o->sheet_row == sheet && IsInstanceOf(o, kb_class::kDxf) &&
        kb::ReadSlot<int>(o, OriginSlot()).value_or(0) != 0)
      return o;
  }
  return nullptr;
}

// The import's marks go once it is over, so that no file keeps them.
void ForgetImportOrigins(int sheet) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    // Not limited to drawings: other objects of the sheet lose the slot as well.
    if (o && o->sheet_row == sheet) circuit_slots::DeleteOwnSlotNamed(o, OriginSlot());
  }
}

void ShowRangeMessage(int sheet) {
  const char* format = GetMessageText(kMessageValueRange);
  const char* name = GetMessageText(kTextScale);
  ShowMessageBox(sheet,
                 FormatChecked(format ? format : "",
                               {name ? name : "", kDxfScaleMinimum * 100.0, kDxfScaleMaximum}),
                 platform::kMbError);
}

// The dialog until the scale is in range; false when the user cancelled.
bool AskSettings(int sheet, DxfImportSettings* settings) {
  SetCurrentHelpTopic(kHelpTopicDxfImport);
  for (;;) {
    if (!RunDxfImportDialog(*settings)) return false;
    // Both limits are accepted. A NaN fails the comparisons and brings the dialog back.
    if (settings->scale >= kDxfScaleMinimum && settings->scale <= kDxfScaleMaximum) return true;
    ShowRangeMessage(sheet);
  }
}

// The new objects moved so that the first drawing's corner lies on the grid.
void AlignOnGrid(int sheet) {
  KbObject* first = FirstImportedDrawing(sheet);
  if (!first) return;
  const CircuitOptions& options = GetCircuitHost().Options();
  // The minimum of 1 keeps the remainder below from dividing by zero, and long long keeps a large
  // step from overflowing when multiplied.
  const long long gx = static_cast<long long>(std::max(options.grid_step_x, 1)) * kGridUnit;
  const long long gy = static_cast<long long>(std::max(options.grid_step_y, 1)) * kGridUnit;
  // The remainder takes the sign of the negated corner, so the move is towards zero and shorter
  // than one step. With a step of 60, a corner at 100000 gives -100000 % 61440 = -38560 and lands
  // on 61440.
  const int dx = static_cast<int>(-static_cast<long long>(first->box[0]) % gx);
  const int dy = static_cast<int>(-static_cast<long long>(first->box[1]) % gy);
  // One offset serves the whole selection, so the objects in it keep their distances from each
  // other.
  if (dx != 0 || dy != 0) MoveOrCopySelection(sheet, sheet, dx, dy, 1, 0, 0);
}

}  // namespace

std::string DxfConverterPath(const std::string& start_folder,
                             const std::optional<std::string>& exe_dir) {
  const std::string own = InBin(start_folder);
  // The program's own path is returned even when unreadable if there is no usable alternative, and
  // the alternative is not tested, so a returned path does not prove that the converter exists.
  if (::access(own.c_str(), R_OK) == 0 || !exe_dir || exe_dir->size() <= 1) return own;
  return InBin(*exe_dir);
}

int ImportDxfDrawing(int sheet, const std::string& path, const std::string& start_folder,
                     const std::optional<std::string>& exe_dir) {
  DxfImportSettings settings;
  // Read before the dialog, which receives the drawing's size through the settings.
  ReadDxfExtents(path.c_str(), &settings.drawing_width, &settings.drawing_height);
  if (sheet <= 0) return 0;
  if (!AskSettings(sheet, &settings)) return 0;

  CircuitHost& host = GetCircuitHost();
  try {
    const std::string library = DxfConverterPath(start_folder, exe_dir);
    const std::string option_folder = platform::DirectoryName(library);
    char message[64] = {};
    host.ShowStatusText(kStatusReadingDxf);
    if (!ImportDxfFile(sheet, path.c_str(), DxfImportFlags(settings), option_folder.c_str(),
                       library.c_str(), settings.scale * kDxfUnitsPerDrawingUnit, message,
                       ProgramDxfImportCallbacks())) {
      ShowMessageById(kMessageDxfImportFailed, sheet, platform::kMbError);
      // Objects may already have been marked when the import fails.
      ForgetImportOrigins(sheet);
      host.ShowStatusText(0);
      return 0;
    }
    {
      // The block ends the pause before the command states are updated and the views redrawn.
      UndoPause paused;
      // In that mode the converter was not told to leave the ungrouped elements out; they
      // came first, as one drawing.
      if (settings.each_block_is_object && settings.ignore_ungrouped) {
        // This must precede the alignment, which would otherwise measure the grid offset from the
        // drawing about to be deleted.
        if (KbObject* ungrouped = FirstImportedDrawing(sheet)) DeleteCircuitObject(ungrouped);
      }
      AlignOnGrid(sheet);
      ForgetImportOrigins(sheet);
    }
    host.UpdateCommandStates(sheet);
    host.RedrawSheetViews(sheet, false);
    host.ShowStatusText(0);
    return 1;
  } catch (const OutOfMemory&) {
    // Unwinding has already ended any undo pause here. The result is 0, as for a failed import,
    // but no message is shown from this handler.
    host.ShowStatusText(0);
    ImportDxfFile(0, nullptr, 0, nullptr, nullptr, 0, nullptr, {});
    ForgetImportOrigins(sheet);
    return 0;
  }
}
