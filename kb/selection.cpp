/*
 * Turns presses on placed objects into selection marks, or into operating when the sheet runs.
 * ClickObject filters out protected texts and layers that cannot be edited, then hands the press
 * to the port tool, to ClickInRunMode or to the selection code, in that order. Selection is kept
 * in each object's mark word; groups pass it on to their members, and labels follow when the press
 * has a position. The held push-button and the last press point are shared through the selection
 * state.
 */
#include "kb/selection.h"

#include <cstring>

#include "kb/circuit_host.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/port_tool.h"
#include "kb/ports_slot_access.h"
#include "kb/run_mode_operate.h"
#include "kb/symbols.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr const char* kLabelSlot = "textcomp";
// An operated component repaints its box with this margin.
constexpr int kOperatedRepaintMargin = 2048;

CircuitHost& Host() { return GetCircuitHost(); }

// A negative row counts as protected once the option is on, without asking the host for a sheet
// type; knowledge base sheets are exempt.
bool TextsProtectedOn(int sheet_row) {
  if (!Host().Options().protect_texts) return false;
  return sheet_row < 0 || Host().GetSheetType(sheet_row) != kHostSheetKnowledgeBase;
}

KbObject* LabelOf(KbObject* object) { return LinkedObject(object, kLabelSlot); }

void RepaintLabel(KbObject* label, int sheet_row) {
  Host().RedrawSheetRect(sheet_row, label->box[0] - kLabelRepaintMargin,
                         label->box[1] - kLabelRepaintMargin, label->box[2] + kLabelRepaintMargin,
                         label->box[3] + kLabelRepaintMargin, false);
}

bool IsGroup(KbObject* object) {
  return IsGroupObject(object) || IsInstanceOf(object, Sym(names::kSymGroup));
}

// The slot of entry 746 holds the hand-lock value (the same symbol, or equal text).
bool IsHandLocked(KbObject* object) {
  const char* value = kb::SlotText(object, Str(names::kStrHandLockSlot));
  const char* lock = Str(names::kStrHandLockValue);
  return value && (value == lock || std::strcmp(value, lock) == 0);
}

// Always returns 0, because operating selects nothing. The point (-1, -1) is passed on unchanged,
// and OperateComponent treats its x as a release.
int ClickInRunMode(KbObject* object, int sheet_row, int x, int y, int modifiers) {
  const bool has_point = !(x == -1 && y == -1);
  if (has_point && IsConnectionObject(object)) {
    KbObject* owner = LinkedObject(object, Sym(names::kSymOwner));
    if (!owner) return 0;  // an ownerless port operates nothing
    // The click moves from the port's corner to the owner's: with port left 5000, owner left 2000
    // and x 100 it becomes 3100.
    x += object->box[0] - owner->box[0];
    y += object->box[1] - owner->box[1];
    // A port that juts out past its owner can give a negative result, and an x of exactly -1 would
    // be taken for a release.
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    object = owner;
  }
  // Tested after a port has been replaced by its owner, so that the owner's slot decides. A
  // push-button ignores calls without a point.
  const bool push_button = HasSlot(object, Sym(names::kSymPushButton), nullptr) != 0;
  if (!has_point && push_button) return 0;
  if (IsHandLocked(object)) return 0;
  // While one push-button is held, no other object is operated by a press.
  if (HeldObject()) return 0;
  // The button is held before it is operated, so it stays held even if the click is only queued
  // and OperateComponent returns 0.
  if (push_button) SetHeldObject(object);
  // The lock is set before operating because a release writes the released value to the same slot;
  // in the other order the lock would overwrite it.
  if (IsDxfObject(object) && IsInstanceOf(object, Str(names::kStrCombiValveClass)))
    kb::SetSlot(object, Str(names::kStrValveHandLockSlot),
                kb::Symbol{MakeSymbol(Str(names::kStrHandLockValue), 1)});
  if (OperateComponent(object, x, y, 1)) {
    Host().RedrawSheetRect(
        sheet_row, object->box[0] - kOperatedRepaintMargin, object->box[1] - kOperatedRepaintMargin,
        object->box[2] + kOperatedRepaintMargin, object->box[3] + kOperatedRepaintMargin, true);
    ReleaseDrawingCache(object);
    // With Shift alone the button is let go at once, so later presses are not blocked by it. A
    // queued or refused press keeps it held.
    if (modifiers == kModifierShift) SetHeldObject(nullptr);
  }
  return 0;
}

}  // namespace

// The object must not be null; callers check the table entry first.
int SheetOf(const KbObject* object) { return object->sheet_row; }

KbObject* OuterGroupOrSelf(KbObject* object) {
  KbObject* group = GetOuterGroup(object);
  return group ? group : object;
}

bool IsObjectLayerEditable(KbObject* object, int sheet_row) {
  // A grouped object follows the layer of its outermost group, not its own; without a readable
  // layer it counts as layer 1.
  const int layer = kb::ReadSlot<int>(OuterGroupOrSelf(object), Sym(names::kSymLayer)).value_or(1);
  return Host().IsLayerEditable(sheet_row, layer);
}

KbObject* JunctionOwner(KbObject* object) {
  KbObject* owner = LinkedObject(object, Sym(names::kSymOwner));
  if (owner && IsTriconnectionObject(owner)) return owner;
  return nullptr;
}

void DeselectAll(int sheet_row, int) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    // Internal marks survive, as they do not stand for a user's selection.
    if (o && SheetOf(o) == sheet_row && o->mark != kMarkNone && o->mark != kMarkInternal)
      o->mark = kMarkNone;
  }
}

void SelectAll(int sheet_row) {
  // A running sheet has presses operate objects, so nothing is marked there.
  if (Host().GetSheetRunState(sheet_row) != 0) return;
  const bool skip_texts = TextsProtectedOn(sheet_row);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || SheetOf(o) != sheet_row) continue;
    // Ports are left out here; a single press can still select one.
    if (IsConnectionObject(o)) continue;
    if (o->mark == kMarkSelected || o->mark == kMarkInternal) continue;
    if (skip_texts && IsTextObject(o)) continue;
    if (IsObjectLayerEditable(o, sheet_row)) o->mark = kMarkSelected;
  }
}

void DeselectObject(int index, int x, int y) {
  KbObject* object = ObjectTableEntry(index);
  if (!object) return;
  // A T-junction is selected as a whole, so a press on one of its ports stands for the junction.
  if (KbObject* junction = JunctionOwner(object)) object = junction;
  if (object->mark != kMarkSelected) return;
  object->mark = kMarkNone;
  if (IsGroup(object)) DeselectGroupMembers(object);
  // The label is unmarked and repainted only for a call with a position, matching how ClickObject
  // marks it.
  if (x >= 0 || y >= 0) {
    if (KbObject* label = LabelOf(object)) {
      label->mark = kMarkNone;
      RepaintLabel(label, SheetOf(ObjectTableEntry(index)));
    }
  }
  if (Host().GetSheetType(SheetOf(object)) == kHostSheetLibrary)
    Host().RedrawSheetViews(SheetOf(object), false);
}

// Returns 1 on the two paths that mark the object itself; selecting a group through a member
// returns 0 although marks have changed.
int ClickObject(int index, int x, int y, int, int modifiers) {
  KbObject* object = ObjectTableEntry(index);
  GetSelectionState().last_click_point = {x, y};
  if (!object) return 0;
  const int sheet_row = SheetOf(object);
  const bool has_point = x >= 0 || y >= 0;
  if (TextsProtectedOn(sheet_row) && IsTextObject(object)) return 0;
  // This and the text check come before the run-mode branch, so they also keep objects from being
  // operated.
  if (!IsObjectLayerEditable(object, sheet_row)) return 0;
  const bool runs = Host().GetSheetRunState(sheet_row) != 0;

  // An active port tool takes the press even on a running sheet, where it places nothing and the
  // object is not operated.
  if (ToolMode() > 0) {
    if (!runs && (IsDxfObject(object) || IsCadRectObject(object) || IsCadEllipseObject(object)) &&
        x != -1 && y != -1)
      AddPortAtPoint(sheet_row, object, x, y, 0, modifiers != kModifierCtrl);
    return 0;
  }
  if (runs) return ClickInRunMode(object, sheet_row, x, y, modifiers);

  if (KbObject* junction = JunctionOwner(object)) object = junction;
  // Any existing mark ends the press here, so pressing a selected object again does not toggle it.
  if (object->mark != kMarkNone) return 0;
  // A press on a member selects the whole outermost group, but only when it has a point.
  if (LinkedObject(object, Sym(names::kSymGroup))) {
    if (!has_point) return 0;
    KbObject* group = OuterGroupOrSelf(object);
    group->mark = kMarkSelected;
    SelectGroupMembers(group);
    Host().RedrawSheetViews(sheet_row, false);
    if (KbObject* label = LabelOf(group)) {
      label->mark = kMarkSelected;
      RepaintLabel(label, sheet_row);
    }
    return 0;
  }
  // On library sheets even a port or a press without a point selects, and neither group members
  // nor labels are marked.
  if (sheet_row > 0 && Host().GetSheetType(sheet_row) == kHostSheetLibrary) {
    object->mark = kMarkSelected;
    Host().RedrawSheetViews(sheet_row, true);
    return 1;
  }
  if (!has_point && IsConnectionObject(object)) return 0;
  object->mark = kMarkSelected;
  if (IsGroup(object)) SelectGroupMembers(object);
  if (has_point) {
    if (KbObject* label = LabelOf(object)) {
      label->mark = kMarkSelected;
      RepaintLabel(label, sheet_row);
    }
  }
  // The index still names the port while the junction got the mark, so the views are redrawn here.
  if (object != ObjectTableEntry(index)) Host().RedrawSheetViews(SheetOf(object), false);
  return 1;
}
