/*
 * Moves one object by an offset, with the rule chosen by the type of its drawing frame. MoveObject
 * sends icons to their position facets, library objects to a cell raster, boxes to MoveBox and
 * line segments to MoveSegment. MoveBox first settles the snapped offset, then calls MoveObject
 * again for group members and ports, so everything below it follows the same path. The set of
 * objects being moved stops that recursion from entering an object twice. Objects with mark 1 are
 * taken to move along themselves, which decides whether a stored line is shifted, left alone or
 * bent.
 */
#include "kb/move_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/draw_primitive.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_frame.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/rotate_coordinate.h"
#include "kb/slots.h"
#include "kb/symbol_frame.h"
#include "kb/symbols.h"
#include "kb/class_names.h"
#include "kb/move_objects_internal.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr int kIconStep = 16;
// Knowledge-base sheets put object centres on a raster of 120 by 60 units, offset 60, 30.
constexpr std::int64_t kKbRasterX = 120 * 1024;
constexpr std::int64_t kKbRasterY = 60 * 1024;

int Clamp(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Keeps the remainder in 0 to modulus - 1 for a positive modulus: -5 by 16 gives 11, where the %
// operator gives -5.
std::int64_t FloorMod(std::int64_t value, std::int64_t modulus) {
  const std::int64_t r = value % modulus;
  return r < 0 ? r + modulus : r;
}

// The objects being moved right now: a member or port list that loops in a damaged file
// never moves an object inside its own move.
std::unordered_set<KbObject*> g_moving;

// Holds an object in g_moving for the length of one move. Only the guard that inserted the object
// erases it, so a refused inner guard leaves the outer one's entry alone; a copy would erase it
// too early, hence no copying.
class MovingGuard {
 public:
  explicit MovingGuard(KbObject* object)
      : object_(object), entered_(g_moving.insert(object).second) {}
  ~MovingGuard() {
    if (entered_) g_moving.erase(object_);
  }
  MovingGuard(const MovingGuard&) = delete;
  MovingGuard& operator=(const MovingGuard&) = delete;
  bool entered() const { return entered_; }

 private:
  KbObject* object_;
  bool entered_;
};

bool EditMode(const KbObject* object) {
  return GetCircuitHost().GetSheetRunState(object->sheet_row) == 0;
}

KbObject* FirstPort(KbObject* object) {
  for (KbObject* port : move_detail::PortsOf(object)) return port;
  return nullptr;
}

// The size is taken before the corner is overwritten. The arithmetic is in 64 bits and each
// coordinate is clamped separately, so the size holds except at the limits of int.
void SetCorner(KbObject* object, std::int64_t x1, std::int64_t y1) {
  const std::int64_t w = std::int64_t{object->box[2]} - object->box[0];
  const std::int64_t h = std::int64_t{object->box[3]} - object->box[1];
  object->box[0] = Clamp(x1);
  object->box[1] = Clamp(y1);
  object->box[2] = Clamp(x1 + w);
  object->box[3] = Clamp(y1 + h);
}

// Step 4.7: the line a port holds follows when the far end's component moves along.
void ShiftHeldLine(KbObject* port, int dx, int dy) {
  KbObject* peer = LinkedObject(port, Sym(names::kSymPeer));
  KbObject* peer_owner = peer ? LinkedObject(peer, Sym(names::kSymOwner)) : nullptr;
  // With the far component staying where it is, a shift of the whole line would tear it off there,
  // so the stored line is left as it is.
  if (!peer_owner || peer_owner->mark != 1) return;
  std::vector<LineSegment> line = ReadLineGeometry(port);
  if (line.size() < 2) return;
  for (LineSegment& s : line) {
    s.x1 = Clamp(std::int64_t{s.x1} + dx);
    s.x2 = Clamp(std::int64_t{s.x2} + dx);
    s.y1 = Clamp(std::int64_t{s.y1} + dy);
    s.y2 = Clamp(std::int64_t{s.y2} + dy);
  }
  move_detail::RewriteLine(port, line);
}

// Step 4.8: a moved attachable object, or a moved cylinder's attached objects, lose the link.
void DropAttachments(KbObject* object, int sheet_row) {
  const char* slot = Str(names::kStrAttachmentSlot);
  if (IsInstanceOf(object, Str(names::kStrSixLabelClass)))
    circuit_slots::DeleteOwnSlotNamed(object, slot);
  if (!move_detail::IsCylinder(object)) return;
  // Links are stored on the attached objects, not on the cylinder, so finding them takes a pass
  // over the object table.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* other = ObjectTableEntry(i);
    if (other->sheet_row == sheet_row && LinkedObject(other, slot) == object)
      circuit_slots::DeleteOwnSlotNamed(other, slot);
  }
}

void MoveBox(KbObject* o, int sheet_row, std::int64_t dx, std::int64_t dy, bool as_member) {
  CircuitHost& host = GetCircuitHost();
  const CircuitOptions& options = host.Options();
  KbObject* group_link = EditMode(o) ? LinkedObject(o, Sym(names::kSymGroup)) : nullptr;
  const bool snap = options.grid_snap;
  // Replaces the offset by one that puts the corner of this port on the grid. The whole object
  // then moves by that offset, so the port, not the object's own corner, is what lines up.
  auto snap_through = [&](KbObject* port) {
    dx = GridSnapOffset(port->box[0], dx, options.grid_step_x);
    dy = GridSnapOffset(port->box[1], dy, options.grid_step_y);
  };

  if (IsGroupObject(o)) {
    // On a sheet in edit mode a grouped object moves only when its group moves it; a direct call
    // leaves its box in place.
    if (group_link && !as_member) return;
    if (!group_link) {
      KbObject* anchor = snap ? GetGroupAnchorPort(o) : nullptr;
      if (anchor) {
        snap_through(anchor);
      } else {
        // Without an anchor port the corner is cut to whole units: corner 1500 with offset 1000
        // gives 2500, cut to 2048, so the offset becomes 548.
        dx = (o->box[0] + dx) / 1024 * 1024 - o->box[0];
        dy = (o->box[1] + dy) / 1024 * 1024 - o->box[1];
      }
    }
    // Members receive the settled offset. A DXF member or a nested group in edit mode takes it
    // unchanged, while other members with ports still snap by their own first port.
    for (KbObject* member : move_detail::MembersOf(o))
      MoveObject(member, sheet_row, Clamp(dx), Clamp(dy), 1);
  } else if (group_link && !as_member) {
    return;
  }

  // A group's offset is settled above.
  if (IsGroupObject(o)) {
  } else if (IsDxfObject(o)) {
    KbObject* port = as_member ? nullptr : FirstPort(o);
    if (port && snap) snap_through(port);
  } else if (!IsConnectionObject(o) && snap) {
    if (KbObject* port = FirstPort(o)) {
      snap_through(port);
    } else if (host.GetSheetType(sheet_row) == kHostSheetKnowledgeBase) {
      // The centre goes to the middle of the raster cell it falls in: a centre at x = 200 units
      // lies 80 into its cell, so the offset changes by -80 + 60 and the centre lands on 180.
      const std::int64_t cx = (std::int64_t{o->box[0]} + o->box[2]) / 2 + dx;
      const std::int64_t cy = (std::int64_t{o->box[1]} + o->box[3]) / 2 + dy;
      dx += -FloorMod(cx, kKbRasterX) + kKbRasterX / 2;
      dy += -FloorMod(cy, kKbRasterY) + kKbRasterY / 2;
    }
  }
  SetCorner(o, std::int64_t{o->box[0]} + dx, std::int64_t{o->box[1]} + dy);
  // Ports get the final offset, after snapping. Connection objects are not snapped again, so they
  // keep their places relative to the owner.
  for (KbObject* port : move_detail::PortsOf(o))
    MoveObject(port, sheet_row, Clamp(dx), Clamp(dy), 0);
  if (IsConnectionObject(o)) ShiftHeldLine(o, Clamp(dx), Clamp(dy));
  DropAttachments(o, sheet_row);
  // A seated object moved off the object it sits on is free again; a turn in place keeps it.
  if (dx != 0 || dy != 0) DropSymbolFrame(o);
  host.SetSheetFlags(sheet_row, host.GetSheetFlags(sheet_row) | kSheetFlagObjectsMoved);
}

// Step 5: a segment moves with its wire's owner, or is dragged on its own and its
// neighbours stay joined.
void MoveSegment(KbObject* segment, std::int64_t dx, std::int64_t dy) {
  const CircuitOptions& options = GetCircuitHost().Options();
  if (options.grid_snap) {
    const std::int64_t gx = std::max(options.grid_step_x, 1);
    const std::int64_t gy = std::max(options.grid_step_y, 1);
    const std::int64_t x1 = segment->box[0], y1 = segment->box[1];
    // Snaps to grid lines shifted by 5 units, where port centres lie when box corners are on the
    // grid. With a step of 10, a segment at 15 units moved by 6 lands on 25, and moved by 4 it
    // returns to 15.
    const std::int64_t nx = ((x1 + gx * 512 + dx - 5120) / (gx * 1024) * gx + 5) * 1024;
    const std::int64_t ny = ((y1 + gy * 512 + dy - 5120) / (gy * 1024) * gy + 5) * 1024;
    dx = nx - x1;
    dy = ny - y1;
  }
  KbObject* port = LinkedObject(segment, Sym(names::kSymGate));
  if (!port || port->mark == 1) return;
  KbObject* owner = LinkedObject(port, Sym(names::kSymOwner));
  // When the owner moves too, only the segment's box takes the offset; the port's stored lists are
  // not written here.
  if (owner && owner->mark == 1) {
    SetCorner(segment, segment->box[0] + dx, segment->box[1] + dy);
    return;
  }
  std::vector<LineSegment> line = ReadLineGeometry(port);
  const int n = static_cast<int>(line.size());
  const int t = kb::ReadSlot<int>(segment, Sym(names::kSymSegmentIndex)).value_or(-1);
  if (t < 0 || t >= n) return;
  const LineSegment old = line[t];
  // A vertical segment can only go sideways and a horizontal one only up or down, so that its
  // neighbours can follow by changing length.
  if (old.x1 == old.x2)
    dy = 0;
  else if (old.y1 == old.y2)
    dx = 0;
  const LineSegment moved{Clamp(old.x1 + dx), Clamp(old.y1 + dy), Clamp(old.x2 + dx),
                          Clamp(old.y2 + dy)};
  const bool has_moved = dx != 0 || dy != 0;
  segment->box[0] = moved.x1;
  segment->box[1] = moved.y1;
  segment->box[2] = moved.x2;
  segment->box[3] = moved.y2;
  line[t] = moved;
  // An inner segment pulls the adjoining ends of both neighbours with it, which keeps consecutive
  // segments meeting.
  if (t > 0 && t < n - 1) {
    line[t - 1].x2 = moved.x1;
    line[t - 1].y2 = moved.y1;
    line[t + 1].x1 = moved.x2;
    line[t + 1].y1 = moved.y2;
  } else if (t == n - 1 && t > 0 && has_moved) {
    // The far end of the line must stay put, so a connecting piece is added. A last segment
    // (10,5)-(30,5) moved down by 4 becomes (10,9)-(30,9), followed by (30,9)-(30,5). Without
    // movement this piece would have zero length, hence the has_moved test.
    line.insert(line.begin() + t + 1, LineSegment{moved.x2, moved.y2, old.x2, old.y2});
    line[t - 1].x2 = moved.x1;
    line[t - 1].y2 = moved.y1;
  } else if (t == 0 && has_moved) {
    line.insert(line.begin(), LineSegment{old.x1, old.y1, moved.x1, moved.y1});
    // After the insertion in front, the moved segment is at index 1 and its former neighbour, if
    // there was one, at index 2.
    if (line.size() > 2) {
      line[2].x1 = moved.x2;
      line[2].y1 = moved.y2;
    }
  }
  move_detail::RewriteLine(port, line);
}

}  // namespace

namespace move_detail {

// The result is a separate list, so callers can loop over it while the moves they start write to
// slots.
std::vector<KbObject*> ObjectsIn(KbObject* object, const char* slot) {
  std::vector<KbObject*> found;
  const int count = circuit_slots::ValueCount(object, slot);
  for (int i = 0; i < count; ++i) {
    KbObject* o = kb::ReadSlotElement<KbObject*>(object, slot, i).value_or(nullptr);
    if (IsValidObject(o)) found.push_back(o);
  }
  return found;
}
std::vector<KbObject*> PortsOf(KbObject* object) {
  if (kb::ReadSlotWord(object, Sym(names::kSymPortList)).type != kKbObjectValue) return {};
  return ObjectsIn(object, Sym(names::kSymPortList));
}
std::vector<KbObject*> MembersOf(KbObject* group) {
  if (kb::ReadSlotWord(group, Str(names::kStrMemberSlot)).type != kKbObjectValue) return {};
  return ObjectsIn(group, Str(names::kStrMemberSlot));
}

// Appending in order after the delete makes list position equal segment index, which MoveSegment
// relies on. An empty line leaves the port without geometry.
void RewriteLine(KbObject* port, const std::vector<LineSegment>& line) {
  DeleteLineGeometry(port);
  for (const LineSegment& s : line) AppendLineSegment(port, s);
}

bool IsCylinder(KbObject* object) {
  if (IsInstanceOf(object, Str(names::kStrCylinderClass)) ||
      IsInstanceOf(object, Str(names::kStrCylinderClass2)))
    return true;
  return IsDxfObject(object) &&
         (IsInstanceOf(object, kb_class::kCylDxf) || IsInstanceOf(object, kb_class::kCylAdvup));
}

DrawPrimitiveType DrawingType(KbObject* object) {
  const DrawPrimitive* frame = GetObjectPrimitive(nullptr, object);
  return frame ? frame->type : DrawPrimitiveType::kNone;
}

FrameBox FrameBoxOf(KbObject* object) {
  const DrawPrimitive* frame = GetObjectPrimitive(nullptr, object);
  if (!frame) return {};
  return {frame->x1, frame->y1, frame->x2, frame->y2};
}

// For example -90 gives 270 and 360 gives 0.
int NormalizedDegrees(std::int64_t degrees) { return static_cast<int>(FloorMod(degrees, 360)); }

}  // namespace move_detail

// Adding half a step before taking the remainder rounds to the nearest multiple. In units, with
// step 10, p = 3 and d = 4: the remainder of 12 is 2, the result is 4 + 5 - 2 = 7, and p lands on
// 10.
int GridSnapOffset(std::int64_t p, std::int64_t d, int grid_step) {
  const std::int64_t g = static_cast<std::int64_t>(std::max(grid_step, 1)) * 1024;
  const std::int64_t h = g / 2;
  return Clamp(d + h - FloorMod(p + d + h, g));
}

void MoveObject(KbObject* object, int sheet_row, int dx, int dy, int as_member) {
  if (!IsValidObject(object)) return;
  MovingGuard guard(object);
  if (!guard.entered()) return;
  CircuitHost& host = GetCircuitHost();
  const DrawPrimitiveType type = move_detail::DrawingType(object);
  if (type == DrawPrimitiveType::kIcon) {
    const char* x_facet = Sym(names::kSymXFacet);
    const char* y_facet = Sym(names::kSymYFacet);
    const std::int64_t x = kb::ReadFacet<int>(object, kb_slot::kPosition, x_facet).value_or(0);
    const std::int64_t y = kb::ReadFacet<int>(object, kb_slot::kPosition, y_facet).value_or(0);
    // An icon is placed by its position facets, rounded to steps of 16: 100 moved by 5 gives 113 /
    // 16 = 7 steps, so 112.
    kb::SetFacet(object, kb_slot::kPosition, x_facet, Clamp((x + dx + 8) / kIconStep * kIconStep));
    kb::SetFacet(object, kb_slot::kPosition, y_facet, Clamp((y + dy + 8) / kIconStep * kIconStep));
  } else if (sheet_row > 0 && host.GetSheetType(sheet_row) == kHostSheetLibrary &&
             host.GetSheetType(object->sheet_row) == kHostSheetLibrary) {
    // Half a cell is added so that the division rounds to the nearest cell: a corner at 100 units
    // goes to 136.
    const std::int64_t half = kLibraryCell / 2;
    const std::int64_t x1 =
        (object->box[0] + std::int64_t{dx} + half) / kLibraryCell * kLibraryCell;
    const std::int64_t y1 =
        (object->box[1] + std::int64_t{dy} + half) / kLibraryCell * kLibraryCell;
    SetCorner(object, x1, y1);
    return;
  } else if (type == DrawPrimitiveType::kRectangle) {
    MoveBox(object, sheet_row, dx, dy, as_member != 0);
  } else if (type == DrawPrimitiveType::kLine) {
    MoveSegment(object, dx, dy);
  }
  // The row is assigned last because the library test and the edit mode test above read the sheet
  // the object comes from.
  object->sheet_row = static_cast<std::uint8_t>(sheet_row);
}
