/*
 * Mirrors selected circuit objects by reflecting their stored coordinates in place.
 * MirrorSelection collects the marked objects, records the undo step and hands each one to
 * MirrorObject, then has connections, group bounds and views brought up to date. MirrorObject
 * takes one centre, from the outermost group's box or the object's own, and uses it for the
 * object, its ports and the lines they hold. An ellipse then has its arc angles reflected, and a
 * DXF drawing its drawing list.
 */
#include "kb/mirror_objects.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/connection_pass.h"
#include "kb/edit_selection.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/slots.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr long long kFullTurn = 360LL * 1024;
constexpr long long kHalfTurn = 180LL * 1024;

CircuitHost& Host() { return GetCircuitHost(); }

int Clamp(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Working with twice the centre makes a reflection one subtraction without halves: for a box from
// 10 to 30 the value is 40, and a point at 12 goes to 28.
struct Centre {
  long long x2, y2;  // twice the centre
};

// Reflection exchanges the two sides, so the results are sorted again to keep the smaller
// coordinate first.
void MirrorBox(int* box, const Centre& c, bool horizontal, bool vertical) {
  if (horizontal) {
    const long long a = c.x2 - box[0], b = c.x2 - box[2];
    box[0] = Clamp(std::min(a, b));
    box[2] = Clamp(std::max(a, b));
  }
  if (vertical) {
    const long long a = c.y2 - box[1], b = c.y2 - box[3];
    box[1] = Clamp(std::min(a, b));
    box[3] = Clamp(std::max(a, b));
  }
}

// Each value is reflected at its own index and start and end lists are not exchanged, so a line
// keeps its direction.
void MirrorList(KbObject* port, int symbol, long long twice_centre) {
  const char* slot = Sym(symbol);
  const std::vector<int> values = kb::ReadSlotElements<int>(port, slot);
  for (std::size_t i = 0; i < values.size(); ++i)
    kb::SetSlotElement(port, slot, static_cast<int>(i), Clamp(twice_centre - values[i]));
}

// The angles the painter draws the arc between and the ellipse's dialog edits.
void MirrorArc(KbObject* ellipse, bool horizontal, bool vertical) {
  const char* start_slot = Str(names::kStrStartAngleSlot);
  const char* end_slot = Str(names::kStrEndAngleSlot);
  const auto start = kb::ReadSlot<double>(ellipse, start_slot);
  const auto end = kb::ReadSlot<double>(ellipse, end_slot);
  if (!start || !end) return;
  auto fixed = [](double degrees) {
    return static_cast<long long>(std::clamp(degrees, -1e6, 1e6) * 1024);
  };
  // Angles are reckoned in 1/1024 degree. A reflection reverses the sense of the arc, so the old
  // end gives the new start: 30 to 90 becomes 270 to 330 with vertical set, or 90 to 150 with
  // horizontal set.
  long long s = fixed(*start), e = fixed(*end);
  auto wrap = [](long long v) { return v < 0 ? v + kFullTurn : v; };
  if (vertical) {
    const long long s2 = wrap(kFullTurn - e), e2 = wrap(kFullTurn - s);
    s = s2;
    e = e2;
  }
  if (horizontal) {
    const long long s2 = wrap(kHalfTurn - e), e2 = wrap(kHalfTurn - s);
    s = s2;
    e = e2;
  }
  // The integer division drops fractions of a degree: 329.5 is stored as 329.
  SetSlotReal(ellipse, start_slot, static_cast<double>(s / 1024));
  SetSlotReal(ellipse, end_slot, static_cast<double>(e / 1024));
}

}  // namespace

bool ChangesWhenMirrored(KbObject* object) {
  if (!IsValidObject(object)) return false;
  if (IsDxfObject(object) || IsCadEllipseObject(object)) return true;
  if (!IsGroupObject(object)) return false;
  for (KbObject* port : kb::ReadSlotElements<KbObject*>(object, Sym(names::kSymPortList)))
    if (IsValidObject(port)) return true;
  return false;
}

int MirrorObject(KbObject* object, int horizontal, int vertical) {
  if (!IsValidObject(object)) return 0;
  const bool dxf = IsDxfObject(object);
  const bool ellipse = !dxf && IsCadEllipseObject(object);
  if (!dxf && !ellipse && !IsGroupObject(object)) return 0;
  const int angle = kb::ReadSlot<int>(object, Sym(names::kSymAngle)).value_or(0);
  MarkConnectionsForUpdate(object);

  // The centre is copied before any box changes, because the frame can be the object itself.
  const KbObject* frame = OuterGroupOrSelf(object);
  const Centre centre{(static_cast<long long>(frame->box[0]) + frame->box[2]) / 2 * 2,
                      (static_cast<long long>(frame->box[1]) + frame->box[3]) / 2 * 2};
  MirrorBox(object->box, centre, horizontal != 0, vertical != 0);
  for (KbObject* port : kb::ReadSlotElements<KbObject*>(object, Sym(names::kSymPortList))) {
    if (!IsValidObject(port)) continue;
    MirrorBox(port->box, centre, horizontal != 0, vertical != 0);
    if (horizontal) {
      MirrorList(port, names::kSymGeometryX1, centre.x2);
      MirrorList(port, names::kSymGeometryX2, centre.x2);
    }
    if (vertical) {
      MirrorList(port, names::kSymGeometryY1, centre.y2);
      MirrorList(port, names::kSymGeometryY2, centre.y2);
    }
  }
  ReleaseDrawingCache(object);
  if (ellipse) MirrorArc(object, horizontal != 0, vertical != 0);
  if (!dxf) {
    // Even a zero offset runs the snapping rules of MoveObject, so the mirrored object can still
    // shift onto the grid.
    MoveObject(object, object->sheet_row, 0, 0, 0);
    return 1;
  }
  int w = object->box[2] - object->box[0];
  int h = object->box[3] - object->box[1];
  bool mirror_x = horizontal != 0, mirror_y = vertical != 0;
  if (angle == 90 || angle == 270) {
    // The drawing lies turned: its axes are the other way round. Exchanging the flags (not
    // inverting both) keeps a mirror on both axes a mirror on both.
    std::swap(w, h);
    std::swap(mirror_x, mirror_y);
  }
  const KbFacet* list = FindSlotValueFacet(object, Str(names::kStrDrawingListSlot));
  if (list && list->value)
    Host().MirrorDrawingList(kb::PointerOf<void>(list->value), w, h, mirror_x, mirror_y);
  return 1;
}

int MirrorSelection(int sheet_row, int horizontal, int vertical) {
  if (sheet_row <= 0 || Host().GetSheetType(sheet_row) != kHostSheetCircuit) return 0;
  std::vector<KbObject*> selected;
  bool changes = false;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet_row && o->mark == kMarkSelected) {
      selected.push_back(o);
      changes = changes || ChangesWhenMirrored(o);
    }
  }
  // A selection that would show no change gets no undo step and leaves the sheet unmodified.
  if (!changes) return 0;
  Host().SetSheetFlags(sheet_row,
                       (Host().GetSheetFlags(sheet_row) & ~kSheetFlagChecked) | kSheetFlagChanged);
  // The undo step is recorded before the first box changes; connections and group bounds follow
  // the loop so that they see the mirrored positions.
  Host().RecordUndoMirror(sheet_row, horizontal, vertical);
  for (KbObject* o : selected) MirrorObject(o, horizontal, vertical);
  UpdateConnections(sheet_row, 0);
  UpdateGroupBounds(sheet_row, 1);
  Host().RedrawSheetViews(sheet_row, false);
  return 1;
}
