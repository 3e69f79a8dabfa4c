/*
 * Opens the properties of the scale attached to a cylinder, or creates a scale for the purpose
 * when none is attached. Two guard objects tidy up on each way out: one ends the undo suspension
 * and deletes a scale that was not kept, the other sets the help topic. A kept scale enters the
 * undo history as a single insertion.
 */
#include "dialogs/cylinder_switch.h"

#include <cstdint>

#include "core/error_report.h"
#include "dialogs/help_context.h"
#include "dialogs/property_switch.h"
#include "kb/cylinders.h"
#include "kb/delete_objects.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "names/string_table.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "sheets/undo_history.h"
#include "sheets/undo_recorders.h"

namespace {

using circuit_slots::Str;

constexpr const char* kCylinderHelpSlot = "help_index";

// A scale made for the dialog: its edits are not recorded (undoing them would leave a blank
// scale behind), and it goes again unless the dialog kept it, a throw included.
class NewScale {
 public:
  explicit NewScale(KbObject* scale) : scale_(scale) { SuspendUndoRecording(1); }
  ~NewScale() {
    // Still suspended only if the dialog threw, as the normal path calls Resume first.
    if (suspended_) SuspendUndoRecording(0);
    if (!kept_ && IsValidObject(scale_)) DeleteCircuitObject(scale_);
  }
  NewScale(const NewScale&) = delete;
  NewScale& operator=(const NewScale&) = delete;
  void Resume() {
    SuspendUndoRecording(0);
    suspended_ = false;
  }
  void Keep() { kept_ = true; }

 private:
  KbObject* scale_;
  bool suspended_ = true;
  bool kept_ = false;
};

// The cylinder's help topic is the program's again once the scale's dialog is gone.
class CylinderHelpTopic {
 public:
  explicit CylinderHelpTopic(KbObject* cylinder) : cylinder_(cylinder) {}
  ~CylinderHelpTopic() {
    SetCurrentHelpTopic(
        IsValidObject(cylinder_) ? kb::ReadSlot<int>(cylinder_, kCylinderHelpSlot).value_or(0) : 0);
  }
  CylinderHelpTopic(const CylinderHelpTopic&) = delete;
  CylinderHelpTopic& operator=(const CylinderHelpTopic&) = delete;

 private:
  KbObject* cylinder_;
};

}  // namespace

int EditCylinderSwitch(KbObject* cylinder, int language, bool* marks_written) {
  if (marks_written != nullptr) *marks_written = false;
  if (!IsValidObject(cylinder)) return 0;
  const int row = cylinder->sheet_row;
  // Declared before the scale's guard and so destroyed after it: the topic is set last, even when
  // the new scale has just been deleted.
  CylinderHelpTopic help(cylinder);
  if (KbObject* existing = FindNextAttachedObject(row, cylinder, 0)) {
    const int result = EditObjectProperties(existing, language);
    if (marks_written != nullptr) *marks_written = result == 1;
    return result;
  }

  KbObject* scale = CreateSheetInstance(Str(names::kStrSixLabelClass), row);
  if (scale == nullptr) {
    ReportErrorCode(kErrorScaleNotMade, kKbModuleA, kKbModuleB);
    return 0;
  }
  scale->sheet_row = static_cast<std::uint8_t>(row);
  scale->box[0] = cylinder->box[0];
  scale->box[2] = cylinder->box[2];
  scale->box[1] = cylinder->box[1];
  // Only the height is fixed; the sides come from the cylinder. With box[1] at 2048, box[3]
  // becomes 2048 + 11264 = 13312.
  scale->box[3] = cylinder->box[1] + kNewScaleHeight;
  // This link lets FindNextAttachedObject find the scale the next time, so that no second one is
  // made.
  kb::SetSlot(scale, Str(names::kStrAttachmentSlot), cylinder);
  GetSheetTable().windows->RedrawSheetViews(row, false);

  NewScale made(scale);
  const int result = EditObjectProperties(scale, language);
  // Recording must run again before the insertion is recorded below.
  made.Resume();
  if (result == 0) return 1;  // deleted on the way out; the caller redraws
  // From here on the guard's destructor leaves the scale on the sheet.
  made.Keep();
  if (marks_written != nullptr) *marks_written = true;
  DeselectAll(row, 0);
  // After DeselectAll the scale alone carries the selection mark while the insertion is recorded;
  // then the mark passes to the cylinder.
  scale->mark = kMarkSelected;
  RecordUndoInsertedObjects(row, nullptr);
  scale->mark = kMarkNone;
  cylinder->mark = kMarkSelected;
  return 1;
}
