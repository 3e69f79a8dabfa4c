/*
 * Loads a cylinder's slots into a ParameterRecord, runs the plain or the intermediate dialog on it
 * until its values pass the checks or the user leaves, and writes the record back to the slots. A
 * small table of indexes lets the same loading, checking and writing code serve both dialog
 * layouts. The bounds are read once from the cylinder, and some limits depend on other values in
 * the record. The marks button takes a detour through EditCylinderSwitch, during which the stroke
 * slot holds the dialog's value, and then returns to the same record.
 */
#include "dialogs/cylinder_branch.h"

#include <algorithm>
#include <optional>

#include "dialogs/cylinder_switch.h"
#include "dialogs/launchers.h"
#include "dialogs/parameter_record.h"
#include "dialogs/property_protocol.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "names/resource_texts.h"
#include "names/string_table.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "sheets/undo_recorders.h"
#include "units/unit_settings.h"

namespace {

using circuit_slots::Str;

// A stroke of 0 counts as this, as the cylinder is drawn.
constexpr double kStrokeOfZero = 100;
constexpr const char* kAreaUnknownFacet = "UNKNOWN";

// Where each value sits in the record of either dialog.
struct CylinderFields {
  // An intermediate index of -1 means the layout has no such field; code that uses it tests for >=
  // 0 first.
  int stroke = 0, position = 1, intermediate = -1, piston_area, annulus_area;
};
constexpr CylinderFields kPlainFields{0, 1, -1, 2, 3};
// The intermediate position takes index 3, so the areas move to 4 and 5 and index 2 stays unused.
// These are the value indexes that the rows of CCylinderDlg bind to, so both places must change
// together.
constexpr CylinderFields kIntermediateFields{0, 1, 3, 4, 5};

struct ClassBounds {
  double stroke_minimum, stroke_maximum;
  double piston_minimum, piston_maximum;
  double annulus_minimum, annulus_maximum;
};

double SlotOr(KbObject* o, int entry, double fallback) {
  return kb::ReadSlot<double>(o, Str(entry)).value_or(fallback);
}

// A class that gives no bounds takes the widest a cylinder dialog shows.
ClassBounds BoundsOf(KbObject* cylinder) {
  // The values fill ClassBounds by position, so their order must follow the order of its members.
  return {SlotOr(cylinder, names::kStrStrokeMinimumSlot, 1),
          SlotOr(cylinder, names::kStrStrokeMaximumSlot, 5000),
          SlotOr(cylinder, names::kStrPistonAreaMinimumSlot, 0.01),
          SlotOr(cylinder, names::kStrPistonAreaMaximumSlot, 1000),
          SlotOr(cylinder, names::kStrAnnulusAreaMinimumSlot, 0.01),
          SlotOr(cylinder, names::kStrAnnulusAreaMaximumSlot, 1000)};
}

// A field as the dialog shows it: its label and the unit list beside it.
struct ShownField {
  int label;
  int unit_digit;
  UnitGroup group;
};
constexpr ShownField kStrokeShown{names::kRscMaximumStrokeLabel, kUnitCylinderStroke,
                                  UnitGroup::kLength};
constexpr ShownField kPositionShown{names::kRscPistonPositionLabel, kUnitCylinderPosition,
                                    UnitGroup::kLength};
constexpr ShownField kIntermediateShown{names::kRscIntermediatePositionLabel,
                                        kUnitIntermediatePosition, UnitGroup::kLength};
constexpr ShownField kPistonAreaShown{names::kRscPistonAreaLabel, kUnitPistonArea,
                                      UnitGroup::kArea};
constexpr ShownField kAnnulusAreaShown{names::kRscAnnulusAreaLabel, kUnitAnnulusArea,
                                       UnitGroup::kArea};

// A refusal names the field as its label reads and gives the bounds in the unit beside it.
std::optional<RangeFault> CheckShown(double value, const ShownField& shown, double lower,
                                     double upper, int index) {
  std::optional<RangeFault> fault = CheckLabelledRange(value, shown.label, lower, upper);
  if (fault) {
    // EditCylinder copies this index into focus_value, so that the dialog reopens on the refused
    // field.
    fault->value_index = index;
    fault->unit_digit = shown.unit_digit;
    fault->unit_group = shown.group;
  }
  return fault;
}

// The first value out of its range, with the index of its field.
std::optional<RangeFault> CheckCylinderValues(const ParameterRecord& r, const CylinderFields& f,
                                              const ClassBounds& b) {
  const double stroke = r.values[f.stroke];
  const double position = r.values[f.position];
  if (auto fault = CheckShown(stroke, kStrokeShown, b.stroke_minimum, b.stroke_maximum, f.stroke))
    return fault;
  // The upper limit is the stroke just entered, not the class maximum, which is why the stroke is
  // checked first. With a stroke of 200, a position of 250 is refused even if the class allows
  // strokes up to 5000.
  if (auto fault = CheckShown(position, kPositionShown, 0, stroke, f.position)) return fault;
  // The intermediate position may pass neither the middle of the stroke nor the piston position.
  // For a stroke of 200 the limit is 100 when the piston stands at 150, but 80 when it stands at
  // 80.
  if (f.intermediate >= 0)
    if (auto fault = CheckShown(r.values[f.intermediate], kIntermediateShown, 0,
                                std::min(stroke / 2, position), f.intermediate))
      return fault;
  const double piston = r.values[f.piston_area];
  if (auto fault =
          CheckShown(piston, kPistonAreaShown, b.piston_minimum, b.piston_maximum, f.piston_area))
    return fault;
  // The annulus area may not exceed the piston area, which has passed its own check by now. With a
  // class maximum of 1000 and a piston area of 5, the limit is 5.
  return CheckShown(r.values[f.annulus_area], kAnnulusAreaShown, b.annulus_minimum,
                    std::min(b.annulus_maximum, piston), f.annulus_area);
}

// The stroke the dialog holds is the cylinder's while its scale's dialog runs (a throw too).
class StrokeForMarks {
 public:
  // The members are initialised in the order they are declared, so had_ and old_ can use slot_,
  // and both are read before the body overwrites the slot.
  StrokeForMarks(KbObject* cylinder, double stroke)
      : cylinder_(cylinder),
        slot_(Str(names::kStrCylinderStrokeSlot)),
        had_(FindOwnSlot(cylinder, slot_) >= 0),
        old_(GetSlotReal(cylinder, slot_)) {
    kb::SetSlot(cylinder_, slot_, stroke);
  }
  ~StrokeForMarks() {
    // The scale's dialog runs during this object's life, so the cylinder is checked again before
    // it is touched.
    if (!IsValidObject(cylinder_)) return;
    if (had_) {
      // A cylinder that had its own stroke slot gets the old value back. One that had none loses
      // the slot made by the constructor, so that it does not keep a value of its own that it
      // never had.
      kb::SetSlot(cylinder_, slot_, old_);
    } else if (const int own = FindOwnSlot(cylinder_, slot_); own >= 0) {
      DeleteSlot(cylinder_, own);
    }
  }
  // A copy would restore the slot a second time, possibly over a newer value.
  StrokeForMarks(const StrokeForMarks&) = delete;
  StrokeForMarks& operator=(const StrokeForMarks&) = delete;

 private:
  KbObject* cylinder_;
  const char* slot_;
  bool had_;
  double old_;
};

void WriteArea(KbObject* cylinder, int entry, double area) {
  kb::SetSlot(cylinder, Str(entry), area);
  // The facet is written on every call, so a nonzero area also clears a mark left by an earlier 0.
  kb::SetFacet(cylinder, Str(entry), kAreaUnknownFacet, area == 0);
}

}  // namespace

bool IsIntermediateCylinder(KbObject* object) {
  return object != nullptr && IsDxfObject(object) &&
         IsInstanceOf(object, Str(names::kStrDoublePistonCylinderClass));
}

// The first two classes count whether or not the object is a DXF object; only the drawn class
// needs that test as well.
bool IsPlainCylinder(KbObject* object) {
  if (object == nullptr) return false;
  return IsInstanceOf(object, Str(names::kStrCylinderClass)) ||
         IsInstanceOf(object, Str(names::kStrCylinderClass2)) ||
         (IsDxfObject(object) && IsInstanceOf(object, Str(names::kStrDrawnCylinderClass)));
}

// The cylinder is dereferenced at once, so it must not be null.
int EditCylinder(KbObject* cylinder, const std::string& title, bool intermediate, int language) {
  const int row = cylinder->sheet_row;
  const CylinderFields f = intermediate ? kIntermediateFields : kPlainFields;
  const ClassBounds b = BoundsOf(cylinder);
  ParameterRecord record;
  const double stroke = GetSlotReal(cylinder, Str(names::kStrCylinderStrokeSlot));
  // The snapshot below is taken after this replacement, so a stored 0 shown as 100 is not a change
  // by itself, and OK without an edit leaves the slot at 0.
  record.values[f.stroke] = stroke != 0 ? stroke : kStrokeOfZero;
  record.values[f.position] = GetSlotReal(cylinder, Str(names::kStrPistonPositionSlot));
  if (f.intermediate >= 0)
    record.values[f.intermediate] = GetSlotReal(cylinder, Str(names::kStrIntermediatePositionSlot));
  record.values[f.piston_area] = GetSlotReal(cylinder, Str(names::kStrPistonAreaSlot));
  record.values[f.annulus_area] = GetSlotReal(cylinder, Str(names::kStrAnnulusAreaSlot));
  record.flag_a = kb::ReadSlot<bool>(cylinder, Str(names::kStrVelocityDisplaySlot)).value_or(false);

  const RecordDialog dialog = [&](ParameterRecord& r) {
    return intermediate
               ? RunCylinderIntermediateDialog(r, title, b.piston_minimum, b.piston_maximum,
                                               b.annulus_minimum, b.annulus_maximum,
                                               b.stroke_minimum, b.stroke_maximum, 0)
               : RunCylinderDialog(r, title, b.piston_minimum, b.piston_maximum, b.annulus_minimum,
                                   b.annulus_maximum, b.stroke_minimum, b.stroke_maximum, 0, 0);
  };
  // The protocol, with the marks button: after the scale's dialog the cylinder's comes back on
  // what the user left in it, still compared with what it first opened on.
  const ParameterRecord snapshot = record;
  // Remembers marks written in an earlier round, so that a later Cancel still reports a change to
  // the circuit.
  int changed = 0;
  if (dialog(record) != 1) return 0;
  for (;;) {
    if (record == snapshot) return changed;
    // The check comes before the marks request, so the scale's dialog never opens on a stroke that
    // is out of range.
    if (const std::optional<RangeFault> fault = CheckCylinderValues(record, f, b)) {
      ShowRangeFault(*fault, row);
      record.focus_value = fault->value_index;
    } else if (record.marks_requested) {
      // The marks are set along the stroke the dialog shows.
      record.marks_requested = 0;
      // This lives only to the end of the branch: the old stroke is back in the slot before the
      // dialog reopens and before the undo step below is recorded.
      StrokeForMarks shown(cylinder, record.values[f.stroke]);
      bool written = false;
      // A scale made for its dialog and removed again was drawn meanwhile: the sheet is
      // redrawn, but nothing changed.
      if (EditCylinderSwitch(cylinder, language, &written) == 1 && !written)
        GetSheetTable().windows->RedrawSheetViews(row, false);
      if (written) changed = 1;
    } else {
      break;
    }
    const int answer = dialog(record);
    // The focus request holds for one opening only; a new fault sets it again.
    record.focus_value = -1;
    // Cancel drops the cylinder's values, but marks already written stay.
    if (answer != 1) return changed;
  }

  // Recorded before the first SetSlot, while the cylinder still holds its old values.
  RecordUndoReplacedObject(row, nullptr, cylinder);
  kb::SetSlot(cylinder, Str(names::kStrVelocityDisplaySlot), record.flag_a != 0);
  kb::SetSlot(cylinder, Str(names::kStrCylinderStrokeSlot), record.values[f.stroke]);
  kb::SetSlot(cylinder, Str(names::kStrPistonPositionSlot), record.values[f.position]);
  if (f.intermediate >= 0) {
    kb::SetSlot(cylinder, Str(names::kStrIntermediatePositionSlot), record.values[f.intermediate]);
    // The middle position follows from the stroke and is not a dialog field: a stroke of 200
    // stores 100. It is the same half that limits the intermediate position in
    // CheckCylinderValues.
    kb::SetSlot(cylinder, Str(names::kStrMiddlePositionSlot), record.values[f.stroke] / 2);
  }
  WriteArea(cylinder, names::kStrPistonAreaSlot, record.values[f.piston_area]);
  WriteArea(cylinder, names::kStrAnnulusAreaSlot, record.values[f.annulus_area]);
  return 1;
}
