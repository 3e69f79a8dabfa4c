#include "kb/pointer_action.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "core/checked_format.h"
#include "core/message_texts.h"

#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/port_tool.h"
#include "kb/ports_slot_access.h"
#include "kb/run_mode_operate.h"
#include "kb/selection.h"
#include "kb/selection_predicates.h"
#include "kb/slots.h"
#include "kb/wire_links.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr int kSheetWindowRow = 7;
constexpr int kRunRunningBit = 16;
constexpr int kRunNoEditsBit = 0x02;
constexpr int kRunEditsAllowedBit = 0x400;
constexpr const char* kLineClass = "linie";

// Status texts of the pointer.
constexpr int kStatusPreparingRun = 43;
constexpr int kStatusRunning = 45;
constexpr int kStatusRunSubWindow = 47;
constexpr int kStatusOperable = 49;
constexpr int kRunTimePane = 1;
constexpr int kStatusDiagramKinds[3] = {322, 323, 324};
constexpr int kStatusStep = 325;
constexpr int kStatusStepFormat = 652;  // the step text, the step shown and the step count
constexpr const char* kDescriptionFormat = "%s (%s)";

struct MediumRule {
  int point_symbol;
  int tee_entry;
  int wire_entry;
  int (*open_point)(int);
  int (*open_tee)(int);
};
const MediumRule kMedia[] = {
    {names::kSymElectricPoint, names::kStrElectricJunctionClass, names::kStrElectricWireClass,
     HasSelectedOpenConnection, HasSelectedOpenElectricTee},
    {names::kSymHydraulicPoint, names::kStrHydraulicJunctionClass, names::kStrHydraulicWireClass,
     HasSelectedOpenHydraulicPoint, HasSelectedOpenHydraulicTee},
    {names::kSymPneumaticPoint, names::kStrPneumaticJunctionClass, names::kStrPneumaticWireClass,
     HasSelectedOpenPneumaticPoint, HasSelectedOpenPneumaticTee},
};

int StandIn(int row) {
  CircuitHost& host = GetCircuitHost();
  if (host.GetSheetType(row) != kSheetWindowRow) return row;
  const int parent = host.GetParentSheet(row);
  return parent >= 0 ? parent : row;
}

bool Editing(int run_state) { return (run_state & kRunRunningBit) == 0; }
bool AcceptsEdits(int run_state) {
  return (run_state & kRunNoEditsBit) == 0 || (run_state & kRunEditsAllowedBit) != 0;
}

bool IsOpenPointOf(KbObject* o, int symbol) {
  return o && IsConnectionObject(o) && IsInstanceOf(o, Sym(symbol)) && IsOpenPoint(o);
}

// The wire object of a line segment (its port's symbol 4).
KbObject* WireOfLine(KbObject* line) {
  return LinkedObject(LinkedObject(line, Sym(names::kSymGate)), Sym(names::kSymWire));
}

bool LineOfWireClass(KbObject* line, int wire_entry) {
  KbObject* wire = WireOfLine(line);
  return wire && IsInstanceOf(wire, Str(wire_entry));
}

bool IsPointOrTee(KbObject* o) { return IsConnectionObject(o) || wiring::IsJunction(o); }

// The object the pointer stands over counts as a target only when it may be edited there.
KbObject* TargetOf(KbObject* o, int target_row) {
  if (!o) return nullptr;
  if (IsInstanceOf(o, Str(names::kStrDiagramFrameKind))) return o;
  if (IsCadRectObject(o) || IsCadEllipseObject(o) || IsGroupObject(o)) return nullptr;
  CircuitHost& host = GetCircuitHost();
  if (IsTextObject(o) && host.Options().protect_texts) return nullptr;
  KbObject* group = GetOuterGroup(o);
  const int layer = kb::ReadSlot<int>(group ? group : o, Sym(names::kSymLayer)).value_or(0);
  return host.IsLayerEditable(target_row, layer) ? o : nullptr;
}

KbObject* FirstSelectedObject(int row) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && o->mark == kMarkSelected) return o;
  }
  return nullptr;
}

int DragAction(int s, int t, KbObject* target, int modifiers) {
  CircuitHost& host = GetCircuitHost();
  const int s_type = host.GetSheetType(s), t_type = host.GetSheetType(t);
  const int s_run = host.GetSheetRunState(s), t_run = host.GetSheetRunState(t);
  const bool same = s == t;
  const bool shift = (modifiers & kModifierShift) != 0;
  const bool circuit_edit = same && s_type == kHostSheetCircuit && Editing(t_run);

  // 1. The selection's predicates, once per drag.
  if (!SelectionCacheActive()) {
    FillSelectionCache(s);
    if (Editing(t_run)) {
      KbObject* lone = CountSelectedObjects(s) == 1 ? FirstSelectedObject(s) : nullptr;
      host.SetSheetDisplayMode(s, lone && (IsOpenPoint(lone) || IsOpenTee(lone)) ? 1 : 0);
    }
  }
  const int count = CountSelectedObjects(s);
  const bool single = count == 1;
  KbObject* component = FindSelectedComponent(s);
  KbObject* line = FindSelectedLine(s);

  // 2. A lone open point or junction onto an open point or junction of its medium. A port of
  // a junction stands for its junction, as it does when the drop is linked: a junction
  // dropped on its own port is no join.
  KbObject* join_target = target;
  if (target && IsConnectionObject(target))
    if (KbObject* junction = JunctionOwner(target)) join_target = junction;
  if (circuit_edit && join_target) {
    for (const MediumRule& m : kMedia) {
      const bool target_open =
          (join_target == target && IsOpenPointOf(target, m.point_symbol)) ||
          (IsInstanceOf(join_target, Str(m.tee_entry)) && CountLinkedTeePorts(join_target) <= 3);
      if (!target_open || !single || join_target->mark == kMarkSelected) continue;
      if (m.open_point(s) || m.open_tee(s)) return kActionJoin;
    }
  }
  // 3. A lone open point moved over empty space.
  if (circuit_edit && !target && single &&
      (HasSelectedOpenHydraulicPoint(s) || HasSelectedOpenConnection(s) ||
       HasSelectedOpenPneumaticPoint(s)))
    return kActionMove;
  // 4. A lone open point or junction onto a wire of its medium.
  if (circuit_edit && target && wiring::IsSegment(target) && single) {
    for (const MediumRule& m : kMedia) {
      if (!LineOfWireClass(target, m.wire_entry) || !(m.open_point(s) || m.open_tee(s))) continue;
      return component && wiring::IsJunction(component) && IsTeeLinkedTo(component, target)
                 ? kActionMove
                 : kActionJoin;
    }
  }
  // 5. Components into a state diagram.
  if (target && IsInstanceOf(target, Str(names::kStrDiagramFrameKind)) &&
      target->mark != kMarkSelected && CountSelectedDiagramCapable(s) >= 1)
    return kActionJoin;
  // 6. By the kinds of the two sheets.
  const bool target_selected = target && target->mark == kMarkSelected;
  if (s_type == kHostSheetLibrary && t_type == kHostSheetCircuit && AcceptsEdits(t_run) &&
      count > 0 && AllSelectedHaveSlot73(s) == 0)
    return kActionCopy;
  if (s_type == kHostSheetCircuit && t_type == kHostSheetLibrary && count > 0) {
    const int kind = host.GetLibraryEntryKind(t);
    if (kind < 1 || kind > 3) return kActionCopy;
  }
  const bool circuits = s_type == kHostSheetCircuit && t_type == kHostSheetCircuit;
  if (circuits && AcceptsEdits(t_run) && Editing(s_run) && component) {
    if (!target || (!shift && target_selected && target->sheet_row == s))
      return !same || shift ? kActionCopy : kActionMove;
    if (!shift && target->sheet_row == s && IsConnectionObject(target))
      return same ? kActionMove : kActionCopy;
  }
  if (circuits && Editing(s_run) && Editing(t_run) && (!target || target_selected) && !component &&
      line && same)
    return kActionMove;
  // 7. A wire onto another wire of its class.
  if (circuit_edit && target && IsInstanceOf(target, kLineClass) && single && line &&
      wiring::FirstParent(target) == wiring::FirstParent(line) &&
      WireOfLine(target) != WireOfLine(line))
    return kActionJoin;
  // 8. Knowledge-base sheets.
  if (s_type == kHostSheetKnowledgeBase) {
    if (same && count > 0 && (!target || target_selected)) return kActionMove;
    if (t_type == kHostSheetCircuit && AcceptsEdits(t_run)) {
      if (!target && count > 0) return kActionCopy;
      const bool cylinder =
          target && (IsInstanceOf(target, Str(names::kStrCylinderClass)) ||
                     IsInstanceOf(target, Str(names::kStrCylinderClass2)) ||
                     (IsDxfObject(target) && (IsInstanceOf(target, kb_class::kCylDxf) ||
                                              IsInstanceOf(target, kb_class::kCylAdvup))));
      if (cylinder && single && HasSelectedAddressObject(s)) return kActionCopy;
    }
  }
  // 9. Library sheets.
  if (same && t_type == kHostSheetLibrary && count > 0) {
    if (target && !target_selected) return kActionRefused;
    if (modifiers == kModifierShift && host.GetLibraryEntryKind(t) > 3) return kActionCopy;
    return kActionMove;
  }
  if (!same && t_type == kHostSheetLibrary) {
    const int t_kind = host.GetLibraryEntryKind(t);
    if (t_kind >= 1 && t_kind <= 3) return kActionRefused;
    if (s_type == kHostSheetLibrary && count > 0) {
      if (modifiers != kModifierShift && modifiers != kModifierAlt) return kActionCopy;
      const int s_kind = host.GetLibraryEntryKind(s);
      return s_kind >= 1 && s_kind <= 3 ? kActionCopy : kActionMove;
    }
  }
  if (s_type == kHostSheetKnowledgeBase && host.KnowledgeBaseDropAllowed() && !target && count > 0)
    return kActionCopy;
  // 10. Operating a component of the running sheet.
  if (same && target && !Editing(t_run)) return kActionOperate;
  // 11, 12. Onto a component of the same sheet.
  const bool same_circuit_edit = same && t_type == kHostSheetCircuit && Editing(t_run);
  if (same_circuit_edit && target && count > 0) {
    const bool tee_elsewhere = wiring::IsSegment(target) && component &&
                               wiring::IsJunction(component) && !IsTeeLinkedTo(component, target);
    if (!tee_elsewhere && !IsPointOrTee(target)) {
      const bool lone_open_point =
          single && (HasSelectedOpenPneumaticPoint(s) || HasSelectedOpenHydraulicPoint(s) ||
                     HasSelectedOpenConnection(s));
      if (lone_open_point || component) return shift && component ? kActionCopy : kActionMove;
    }
  }
  if (same_circuit_edit && target && !IsPointOrTee(target) && !component && line)
    return kActionMove;
  // 13. The rest on the same sheet: a pneumatic wire onto a free pneumatic point or junction.
  if (same) {
    if (t < 1) return kActionRefused;
    if (!same_circuit_edit || !target) return kActionRefused;
    const bool pneumatic_line =
        single && line && LineOfWireClass(line, names::kStrPneumaticWireClass);
    if (IsConnectionObject(target) && IsInstanceOf(target, Sym(names::kSymPneumaticPoint)) &&
        !LinkedObject(target, Sym(names::kSymPeer)) && pneumatic_line)
      return kActionJoin;
    if (!wiring::IsJunction(target)) return kActionRefused;
    if (IsInstanceOf(target, Str(names::kStrPneumaticJunctionClass)) && pneumatic_line)
      return IsTeeLinkedTo(target, line) || CountLinkedTeePorts(target) == 4 ? kActionMove
                                                                             : kActionJoin;
    return kActionRefused;
  }
  // 14. Onto another circuit sheet.
  if (circuits && Editing(t_run) && target) return kActionCopy;
  return kActionRefused;
}

bool OperatesByHand(KbObject* o, int x, int y) {
  for (int entry :
       {names::kStrMultiStateValveClass, names::kStrHandValveClass, names::kStrHandValveClass2})
    if (IsInstanceOf(o, Str(entry))) return IsInOperateZone(o, x, y);
  const char* slot = kb::SlotText(o, Sym(names::kSymSwitchSlot));
  const KbFacet* user = FindFacetRecord(o, Sym(names::kSymSwitchSlot), Sym(names::kSymUserSwitch));
  if (!slot || !user || user->type <= kKbNone) return false;
  const char* lock = kb::SlotText(o, Str(names::kStrHandLockSlot));
  if (lock && std::strcmp(lock, Str(names::kStrHandLockValue)) == 0) return false;
  if (IsDxfObject(o) && IsInstanceOf(o, Str(names::kStrCombiValveClass)) &&
      kb::ReadSlot<int>(o, Str(names::kStrValveBodyCountSlot)).value_or(0) <= 1)
    return false;
  return true;
}

std::string MessageText(int number) {
  const char* text = GetMessageText(number);
  return text ? text : std::string();
}

// A diagram sheet names its kind and, with a step record, the step shown.
void ShowDiagramSheetStatus(int t) {
  CircuitHost& host = GetCircuitHost();
  const int sub_kind = host.GetSheetSubKind(t);
  std::string text;
  if (sub_kind >= 1 && sub_kind <= 3) text = MessageText(kStatusDiagramKinds[sub_kind - 1]);
  int first = 0, second = 0;
  if (host.GetSheetStepRecord(t, &first, &second)) {
    const long step = static_cast<long>(second) + 1;
    text = JoinStatusTexts(
        text, FormatChecked(MessageText(kStatusStepFormat),
                            {MessageText(kStatusStep), step, static_cast<long>(first)}));
  }
  host.SetStatusPaneText(text, 0);
}

// What the pointer is over while the sheet is edited: the object's class in the user's
// language, with its own name as the detail.
std::string Description(KbObject* object) {
  // A library card stands for its symbol file: its whole title (a symbol text, which the card
  // may have to cut) says what it is, where its entry class and its own name tell a user nothing.
  if (const char* title = kb::SlotText(object, Str(names::kStrLibraryNameSlot));
      title != nullptr && *title != '\0') {
    const std::string shown = GetCircuitHost().GetSymbolDisplayText(title);
    return shown.empty() ? std::string(title) : shown;
  }
  if (object->parent_count < 1 || !object->parents[0]) return std::string();
  const char* class_name = object->parents[0]->name;
  // A class without a text of its own (a variant made for the program, as a cylinder with a
  // distance rail) is named by the nearest class above it that has one; the raw name only
  // when none has.
  std::string kind;
  constexpr int kMostClassesAbove = 16;  // a cycle in a damaged store ends here
  const KbObject* named = object->parents[0];
  for (int step = 0; kind.empty() && named != nullptr && step < kMostClassesAbove; ++step) {
    if (named->name) kind = GetCircuitHost().GetSymbolDisplayText(named->name);
    named = named->parent_count > 0 ? named->parents[0] : nullptr;
  }
  if (kind.empty()) kind = class_name;
  // Objects placed on a sheet carry its number in their first four characters.
  const char* name = object->name;
  if (name && std::strlen(name) > 4 && std::isdigit(static_cast<unsigned char>(name[0])) &&
      std::isdigit(static_cast<unsigned char>(name[1])) &&
      std::isdigit(static_cast<unsigned char>(name[2])) &&
      std::isdigit(static_cast<unsigned char>(name[3])))
    name += 4;
  if (!name || !*name) return kind;
  return FormatChecked(kDescriptionFormat, {kind, name});
}

int HoverAction(int t, bool sub_window, KbObject* object, int x, int y) {
  CircuitHost& host = GetCircuitHost();
  if (ViewInteractionMode()) return kActionNone;
  if (host.GetSheetType(t) == kHostSheetDiagram) {
    ShowDiagramSheetStatus(t);
    return kActionNone;
  }
  const int t_run = host.GetSheetRunState(t);
  if (Editing(t_run)) {
    if (object) {
      host.SetStatusPaneText(Description(object), 0);
      host.ShowHoverHighlight(t, object);
    }
    return kActionNone;
  }
  const int state_text = host.IsSimulationBusy() ? kStatusPreparingRun
                         : sub_window            ? kStatusRunSubWindow
                                                 : kStatusRunning;
  host.SetStatusPaneText(
      JoinStatusTexts(MessageText(state_text),
                      AcceptsEdits(t_run) ? MessageText(kStatusOperable) : std::string()),
      0);
  // A run clock that never moved (nothing in this program steps one) shows no time at all
  // rather than a 0:00 that stays.
  const double run_time = host.GetSheetRunTime(t);
  if (run_time > 0.0) {
    int minutes = 0, seconds = 0;
    RunTimeMinutesSeconds(run_time, host.Options().time_scale, &minutes, &seconds);
    host.ShowRunTime(minutes, seconds);
  } else {
    host.SetStatusPaneText(std::string(), kRunTimePane);
  }
  if (!object) return kActionNone;
  // A point stands for its owner.
  if (IsConnectionObject(object))
    if (KbObject* owner = LinkedObject(object, Sym(names::kSymOwner))) object = owner;
  return OperatesByHand(object, x, y) ? kActionOperate : kActionNone;
}

}  // namespace

void RunTimeMinutesSeconds(double milliseconds, double scale, int* minutes, int* seconds) {
  if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
  double total = milliseconds * 0.001 / scale;
  if (!std::isfinite(total) || total < 0.0) total = 0.0;
  total = std::min(total, 2147483647.0);
  const long long whole = static_cast<long long>(total);
  *minutes = static_cast<int>(whole / 60);
  *seconds = static_cast<int>(whole % 60);
}

int GetActionAtPoint(int source, int target, int index, int x, int y, int modifiers, int drag) {
  CircuitHost& host = GetCircuitHost();
  host.HideFilePreviewPopup();
  source = StandIn(source);
  const bool sub_window = host.GetSheetType(target) == kSheetWindowRow;
  target = StandIn(target);
  KbObject* object = nullptr;
  if (index < 1)
    host.ClearHoverHighlight();
  else if (index < ObjectTableCount())  // an index past the table is no object
    object = ObjectTableEntry(index);

  if (ToolMode() > 0 && host.GetSheetType(source) == kHostSheetCircuit) {
    host.ShowStatusText(kStatusPortTool);
    if (!object) return kActionNone;
    if (IsCadRectObject(object) || IsCadEllipseObject(object)) return kActionJoin;
    if (!IsDxfObject(object)) return kActionRefused;
    return AddPortAtPoint(source, object, x, y, 1, 0) ? kActionJoin : kActionNone;
  }
  if (drag & kDragInProgress)
    return DragAction(source, target, TargetOf(object, target), modifiers);
  return HoverAction(target, sub_window, object, x, y);
}
