/*
 * Answers questions about the selected objects of a sheet, such as how many there are or whether
 * one has an open connection. ForSelected walks the object table for marked objects, Compute
 * builds the integer answers on it, and FirstSelected finds a component or line. While the shared
 * cache is active, Cached and the two find functions store results and reuse them. Cached integers
 * are not rechecked, so the cache must be reset or refilled when the marks or the sheet in
 * question change.
 */
#include "kb/selection_predicates.h"

#include <functional>
#include <optional>

#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/slots.h"
#include "kb/wire_links.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

// The size of four is also built into CountLinkedTeePorts and IsOpenTee, which must change with
// it.
constexpr int kTeePortSymbols[4] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3,
                                    names::kSymTPort4};

// An empty optional means not yet computed. For component and line, a stored null is a result of
// its own: the walk was made and found none.
struct SelectionCache {
  bool active = false;
  bool interaction = false;
  std::optional<int> counts[10];  // the integer predicates, by Predicate
  std::optional<KbObject*> component, line;
};
SelectionCache g_cache;

// The values index SelectionCache::counts, and FillSelectionCache runs from the first to the last
// of them. A new predicate needs a larger array, a case in Compute and a place within that range.
enum Predicate {
  kCount,
  kDiagramCapable,
  kOpenConnection,
  kOpenElectricTee,
  kOpenHydraulicPoint,
  kOpenPneumaticPoint,
  kOpenHydraulicTee,
  kOpenPneumaticTee,
  kAddressObject,
  kAllSlot73,
};

bool HasValue(KbObject* object, const char* slot) {
  return GetSlotValueType(object, slot) > kKbNone;
}

// A missing or unreadable reset value counts as zero, so it does not stop a pneumatic point from
// being open.
bool ResetValueIsZero(KbObject* object) {
  const auto value = kb::ReadSlot<double>(object, kb_slot::kResetValue);
  return !value || *value == 0.0;
}

bool NoWire(KbObject* point) { return !LinkedObject(point, Sym(names::kSymWire)); }

// The conditions grow with the medium: an electric point needs only to be without a wire, a
// hydraulic one must also lack the port flag, and a pneumatic one must in addition have a zero
// reset value. A wireless, unflagged point with reset value 2.0 is thus open as hydraulic but not
// as pneumatic.
bool OpenPointOf(KbObject* o, int medium_symbol) {
  if (!IsConnectionObject(o) || !IsInstanceOf(o, Sym(medium_symbol)) || !NoWire(o)) return false;
  if (medium_symbol == names::kSymElectricPoint) return true;
  if (circuit_slots::HasPortFlag(o)) return false;
  return medium_symbol == names::kSymHydraulicPoint || ResetValueIsZero(o);
}

bool OpenTeeOf(KbObject* o, int class_entry) {
  return IsInstanceOf(o, Str(class_entry)) && IsOpenTee(o);
}

// Walks the selected objects of the row in table order; `visit` returns true to stop.
void ForSelected(int sheet_row, const std::function<bool(KbObject*)>& visit) {
  // The table count is read again at each step, and the mark must equal kMarkSelected, so
  // internally marked objects are not visited.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet_row && o->mark == kMarkSelected && visit(o)) return;
  }
}

// The assignment inside the visitor both records the answer and stops the walk at the first match;
// an empty selection gives 0.
int AnySelected(int sheet_row, bool (*test)(KbObject*)) {
  int found = 0;
  ForSelected(sheet_row, [&](KbObject* o) { return (found = test(o) ? 1 : 0) != 0; });
  return found;
}

int Compute(Predicate p, int sheet_row) {
  switch (p) {
    case kCount: {
      int n = 0;
      // The comma expression counts and then returns false, so the walk goes on to the end.
      ForSelected(sheet_row, [&](KbObject*) { return ++n, false; });
      return n;
    }
    case kDiagramCapable: {
      int n = 0;
      const char* slot = Str(names::kStrDiagramMemberSlot);
      // The comma binds last: n grows by 0 or 1 and the visitor still returns false.
      ForSelected(sheet_row, [&](KbObject* o) { return n += HasValue(o, slot) ? 1 : 0, false; });
      return n;
    }
    case kOpenConnection:
      return AnySelected(sheet_row,
                         [](KbObject* o) { return OpenPointOf(o, names::kSymElectricPoint); });
    case kOpenElectricTee:
      return AnySelected(
          sheet_row, [](KbObject* o) { return OpenTeeOf(o, names::kStrElectricJunctionClass); });
    case kOpenHydraulicPoint:
      return AnySelected(sheet_row,
                         [](KbObject* o) { return OpenPointOf(o, names::kSymHydraulicPoint); });
    case kOpenPneumaticPoint:
      return AnySelected(sheet_row,
                         [](KbObject* o) { return OpenPointOf(o, names::kSymPneumaticPoint); });
    case kOpenHydraulicTee:
      return AnySelected(
          sheet_row, [](KbObject* o) { return OpenTeeOf(o, names::kStrHydraulicJunctionClass); });
    case kOpenPneumaticTee:
      return AnySelected(
          sheet_row, [](KbObject* o) { return OpenTeeOf(o, names::kStrPneumaticJunctionClass); });
    case kAddressObject:
      return AnySelected(sheet_row, [](KbObject* o) {
        return IsInstanceOf(o, Str(names::kStrSixLabelClass)) != 0;
      });
    // Starts at 1, so an empty selection answers 1. If the second of three objects has no value,
    // the answer drops to 0 there and the third is not visited.
    case kAllSlot73: {
      int all = 1;
      ForSelected(sheet_row, [&](KbObject* o) {
        return (all = HasValue(o, Sym(names::kSymSelectionFlag)) ? 1 : 0) == 0;
      });
      return all;
    }
  }
  return 0;
}

// With the cache inactive each call walks the table anew; with it active the first answer is kept,
// whatever row later calls pass.
int Cached(Predicate p, int sheet_row) {
  if (!g_cache.active) return Compute(p, sheet_row);
  if (!g_cache.counts[p]) g_cache.counts[p] = Compute(p, sheet_row);
  return *g_cache.counts[p];
}

KbObject* FirstSelected(int sheet_row, bool (*test)(KbObject*)) {
  KbObject* found = nullptr;
  ForSelected(sheet_row, [&](KbObject* o) { return test(o) ? (found = o) != nullptr : false; });
  return found;
}

bool IsComponent(KbObject* o) {
  // Segments and ports are ruled out first, so they are not components even if a later test would
  // accept them.
  if (wiring::IsSegment(o) || IsConnectionObject(o)) return false;
  return o->class_code == kKindFramed || IsTextObject(o) || IsTriconnectionObject(o) ||
         IsInstanceOf(o, kb_class::kFramedSymbol);
}
bool IsLine(KbObject* o) { return wiring::IsSegment(o); }

// A cached object is used only while it is still a selected object of that kind: a live move
// deletes and remakes line segments between two queries.
bool StillSelected(KbObject* o, int sheet_row, bool (*test)(KbObject*)) {
  // Validity comes first, because the cached pointer may belong to a deleted object and the other
  // tests read its fields.
  return IsValidObject(o) && o->sheet_row == sheet_row && o->mark == kMarkSelected && test(o);
}

}  // namespace

int CountSelectedObjects(int r) { return Cached(kCount, r); }
int CountSelectedDiagramCapable(int r) { return Cached(kDiagramCapable, r); }
// Covers electric points only; the hydraulic and pneumatic ones have their own queries.
int HasSelectedOpenConnection(int r) { return Cached(kOpenConnection, r); }
int HasSelectedOpenElectricTee(int r) { return Cached(kOpenElectricTee, r); }
int HasSelectedOpenHydraulicPoint(int r) { return Cached(kOpenHydraulicPoint, r); }
int HasSelectedOpenPneumaticPoint(int r) { return Cached(kOpenPneumaticPoint, r); }
int HasSelectedOpenHydraulicTee(int r) { return Cached(kOpenHydraulicTee, r); }
int HasSelectedOpenPneumaticTee(int r) { return Cached(kOpenPneumaticTee, r); }
int HasSelectedAddressObject(int r) { return Cached(kAddressObject, r); }
int AllSelectedHaveSlot73(int r) { return Cached(kAllSlot73, r); }

// A cached null is returned without a new walk, while a cached object that fails StillSelected is
// searched for again and replaced.
KbObject* FindSelectedComponent(int sheet_row) {
  if (g_cache.active && g_cache.component &&
      (!*g_cache.component || StillSelected(*g_cache.component, sheet_row, IsComponent)))
    return *g_cache.component;
  KbObject* found = FirstSelected(sheet_row, IsComponent);
  if (g_cache.active) g_cache.component = found;
  return found;
}

KbObject* FindSelectedLine(int sheet_row) {
  // The line is reused only while a drag with pointer capture is in progress.
  const bool reuse = g_cache.active && GetCircuitHost().IsViewDragging();
  if (reuse && g_cache.line && (!*g_cache.line || StillSelected(*g_cache.line, sheet_row, IsLine)))
    return *g_cache.line;
  KbObject* found = FirstSelected(sheet_row, IsLine);
  // The result is stored even when no drag is in progress, so that a drag starting later can use
  // it.
  if (g_cache.active) g_cache.line = found;
  return found;
}

// Computes directly instead of through Cached, which overwrites older answers. Afterwards the
// integer queries are answered from the cache until it is reset.
void FillSelectionCache(int sheet_row) {
  g_cache.active = true;
  for (int p = kCount; p <= kAllSlot73; ++p)
    g_cache.counts[p] = Compute(static_cast<Predicate>(p), sheet_row);
  g_cache.component = FirstSelected(sheet_row, IsComponent);
  g_cache.line = FirstSelected(sheet_row, IsLine);
}

bool SelectionCacheActive() { return g_cache.active; }

// Switching either way drops the stored answers; switching on while already active is therefore a
// way to clear them. The interaction flag shares the struct but must survive the reset.
void SetSelectionCacheActive(bool active) {
  const bool interaction = g_cache.interaction;
  g_cache = SelectionCache{};
  g_cache.active = active;
  g_cache.interaction = interaction;
}

bool ViewInteractionMode() { return g_cache.interaction; }
void SetViewInteractionMode(bool active) { g_cache.interaction = active; }

bool IsOpenPoint(KbObject* o) {
  return OpenPointOf(o, names::kSymElectricPoint) || OpenPointOf(o, names::kSymHydraulicPoint) ||
         OpenPointOf(o, names::kSymPneumaticPoint);
}

// The first two tests are needed: CountLinkedTeePorts gives 0 for null, which would otherwise pass
// as open.
bool IsOpenTee(KbObject* o) {
  return IsValidObject(o) && wiring::IsJunction(o) && CountLinkedTeePorts(o) < 4;
}

// A port without a peer counts as free; with one such port the result is 4 - 1 = 3, and the tee is
// still open.
int CountLinkedTeePorts(KbObject* junction) {
  if (!junction) return 0;
  int free = 0;
  for (int symbol : kTeePortSymbols)
    if (!LinkedObject(LinkedObject(junction, Sym(symbol)), Sym(names::kSymPeer))) ++free;
  return 4 - free;
}

int IsTeeLinkedTo(KbObject* junction, KbObject* line) {
  if (!junction || !line) return 0;
  KbObject* wire = LinkedObject(LinkedObject(line, Sym(names::kSymGate)), Sym(names::kSymWire));
  // Without this return, a port with no wire would compare equal to a line with no wire, and the
  // two would be reported as linked.
  if (!wire) return 0;
  for (int symbol : kTeePortSymbols)
    if (LinkedObject(LinkedObject(junction, Sym(symbol)), Sym(names::kSymWire)) == wire) return 1;
  return 0;
}
