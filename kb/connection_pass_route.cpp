// Steps 7 to 10 of the connection pass: a wire without usable geometry gets a route of three
// segments, from the directions in which its ends leave their owners.
#include <array>
#include <string>
#include <vector>

#include "core/error_report.h"
#include "kb/connection_pass.h"
#include "kb/connection_pass_internal.h"
#include "kb/connection_route.h"
#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/wire_lanes.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

// The combination-valve class, whose side ports keep leaving sideways.
const char* CombiValveClass() { return Str(names::kStrCombiValveClass); }
// A segment must run away from a junction by more than this to block a direction (3 units).
constexpr int kTeeBlockLength = 3072;
// Module codes of the circuit model's error reports.
constexpr int kModuleA = 97;
constexpr int kModuleB = 98;

RouteBox BoxOf(const KbObject* object) {
  return {object->box[0], object->box[1], object->box[2], object->box[3]};
}

// A port that an unturned combination valve names as one of its two side ports.
bool IsCombiValveSidePort(KbObject* owner, KbObject* port) {
  if (!IsDxfObject(owner) || !InheritsFrom(owner, CombiValveClass())) return false;
  // Type 0 or kKbNone counts as no angle and skips this test; a value that does not decode as an
  // int counts as 0 degrees. Of the decoded angles just 0 and 180 pass, so 90 or 360 is refused.
  const kb::TypedWord angle = kb::ReadSlotWord(owner, Sym(names::kSymAngle));
  if (angle.type != 0 && angle.type != kKbNone) {
    const int degrees = kb::Decode<int>(angle).value_or(0);
    if (degrees != 0 && degrees != 180) return false;
  }
  for (int entry : {names::kStrCombiPortSlotA, names::kStrCombiPortSlotB}) {
    const char* slot = kb::SlotText(owner, Str(entry));
    if (slot && *slot && LinkedObject(owner, slot) == port) return true;
  }
  return false;
}

// Step 7 for one end; no direction without a live owner.
PortDirections EndDirection(KbObject* port, KbObject* owner) {
  if (!owner) return {};
  return ExitDirection(BoxOf(port), BoxOf(owner), IsCombiValveSidePort(owner, port));
}

int CountSet(PortDirections d) { return d.left + d.right + d.up + d.down; }

// Checks one end before routing. ExitDirection and both tee choices hand back at most one
// direction, so a report here means that rule was broken. An end with no direction passes.
void CheckEnd(PortDirections d, long axis_code, long direction_code) {
  if (IsHorizontalExit(d) && IsVerticalExit(d)) ReportErrorCode(axis_code, kModuleA, kModuleB);
  if (CountSet(d) > 1) ReportErrorCode(direction_code, kModuleA, kModuleB);
}

void FreeDirectionsOf(KbObject* junction, PortDirections* free) {
  int left = 0, right = 0, up = 0, down = 0;
  GetFreeTeeDirections(junction, &left, &right, &up, &down);
  *free = {left != 0, right != 0, up != 0, down != 0};
}

}  // namespace

void GetFreeTeeDirections(KbObject* junction, int* left, int* right, int* up, int* down) {
  *left = *right = *up = *down = 1;
  // The flags are set first, so a junction that is not valid comes back with all four directions
  // free.
  if (!IsValidObject(junction)) return;
  for (int slot : {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3, names::kSymTPort4}) {
    KbObject* port = LinkedObject(junction, Sym(slot));
    if (!port) continue;
    std::vector<LineSegment> away;
    // A wire's line is stored at one of its ports, so a port without one looks to its peer. Either
    // way `away` must start at the junction, because the loop below judges the wire by its first
    // stretch.
    if (LineGeometryCount(port) > 0) {
      away = ReadLineGeometry(port);
    } else if (KbObject* peer = LinkedObject(port, Sym(names::kSymPeer))) {
      // The peer's wire runs toward the junction: walk it backwards, each segment reversed.
      const std::vector<LineSegment> toward = ReadLineGeometry(peer);
      for (auto it = toward.rbegin(); it != toward.rend(); ++it) away.push_back(Reversed(*it));
    }
    // The first segment that is not a point decides and ends the walk. With y growing downward, a
    // run from (0, 0) to (0, 4096) clears `down`, while one of exactly 3072 leaves it free. A
    // slanted segment ends the walk without clearing a flag.
    for (const LineSegment& s : away) {
      if (IsPointSegment(s)) continue;
      const long long run_x = static_cast<long long>(s.x2) - s.x1;
      const long long run_y = static_cast<long long>(s.y2) - s.y1;
      if (s.x1 == s.x2) {
        if (run_y > kTeeBlockLength) *down = 0;
        if (run_y < -kTeeBlockLength) *up = 0;
      } else if (s.y1 == s.y2) {
        if (run_x > kTeeBlockLength) *right = 0;
        if (run_x < -kTeeBlockLength) *left = 0;
      }
      break;
    }
  }
}

namespace connection_pass {

void RouteNewWire(KbObject* segment_class, KbObject* holder, KbObject* peer, int sheet_row,
                  WireLanes& lanes) {
  KbObject* owner_a = LinkedObject(holder, Sym(names::kSymOwner));
  KbObject* owner_b = LinkedObject(peer, Sym(names::kSymOwner));
  RouteRequest request;
  request.a_port = BoxOf(holder);
  request.b_port = BoxOf(peer);
  request.a = EndDirection(holder, owner_a);
  request.b = EndDirection(peer, owner_b);

  // 8. T-junction ends choose again from the junction's free directions.
  const bool tee_a = owner_a && IsTriconnectionObject(owner_a);
  const bool tee_b = owner_b && IsTriconnectionObject(owner_b);
  const int ax = holder->box[0], ay = holder->box[1];
  const int bx = peer->box[0], by = peer->box[1];
  // Two junctions are settled together, since each choice depends on the other; a single one is
  // matched against the direction already found for its plain end. The result replaces the one
  // from EndDirection even when it is empty.
  if (tee_a && tee_b) {
    PortDirections free_a, free_b;
    FreeDirectionsOf(owner_a, &free_a);
    FreeDirectionsOf(owner_b, &free_b);
    ChooseTeeDirections(free_a, free_b, ax, ay, bx, by, &request.a, &request.b);
  } else if (tee_a) {
    PortDirections free_a;
    FreeDirectionsOf(owner_a, &free_a);
    request.a = ChooseTeeDirection(free_a, request.b, ax, ay, bx, by);
  } else if (tee_b) {
    PortDirections free_b;
    FreeDirectionsOf(owner_b, &free_b);
    request.b = ChooseTeeDirection(free_b, request.a, bx, by, ax, ay);
  }
  CheckEnd(request.a, kErrorAxisOfA, kErrorDirectionOfA);
  CheckEnd(request.b, kErrorAxisOfB, kErrorDirectionOfB);

  // 9 and 10.
  const CircuitOptions& options = GetCircuitHost().Options();
  request.grid_x = options.grid_step_x;
  request.grid_y = options.grid_step_y;
  const std::array<LineSegment, 3> routed = RouteThreeSegments(request);
  std::vector<LineSegment> route(routed.begin(), routed.end());
  lanes.Separate(holder, peer, route, request.grid_x, request.grid_y, true);
  for (int j = 0; j < 3; ++j) {
    KbObject* segment = MakeSegment(segment_class, holder, peer, j, sheet_row);
    // A segment that cannot be made is skipped, but the line is still stored below, so a later
    // pass can build the wire from it.
    if (!segment) continue;
    segment->box[0] = route[j].x1;
    segment->box[1] = route[j].y1;
    segment->box[2] = route[j].x2;
    segment->box[3] = route[j].y2;
    // HolderPeer turns away a port that has this link, so setting it on the peer keeps the running
    // pass from building the same wire again from the other end.
    if (j == 0) kb::SetSlot(holder, Sym(names::kSymSegmentLink), segment);
    if (j == 2) kb::SetSlot(peer, Sym(names::kSymSegmentLink), segment);
    // DeleteOldSegments follows this link to learn whether the wire is marked, and
    // StepKeptWiresAside uses it with the index to find the segment's place in the line.
    kb::SetSlot(segment, Sym(names::kSymGate), holder);
    kb::SetSlot(segment, Sym(names::kSymSegmentIndex), j);
  }
  // Storing the line makes the next pass take BuildStoredWire instead of choosing a route again;
  // adding it to `lanes` lets wires built after this one keep clear of it.
  for (const LineSegment& s : route) {
    AppendLineSegment(holder, s);
    lanes.Add(holder, s);
  }
}

}  // namespace connection_pass
