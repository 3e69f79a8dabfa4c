/*
 * Seats attachable objects beside cylinders and finds them again through a link slot stored on the
 * attached object. AlignWithNearestCylinder keeps a link that is still in reach; otherwise it
 * drops the link, scores the sheet's cylinders with CylinderDistance, then turns, resizes and
 * moves the object beside the best one and stores the new link. ObjectsAttachedToCylinder and
 * FindNextAttachedObject follow that link backwards by walking the object table. The latter keeps
 * its position in the shared geometry context, so two such walks cannot be interleaved.
 */
#include "kb/cylinders.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/move_objects_internal.h"
#include "kb/object_frame.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr std::int64_t kUnit = 1024;
constexpr int kNoScore = 1000000;

int Clamp(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

int Orientation(KbObject* object) {
  return move_detail::NormalizedDegrees(
      kb::ReadSlot<int>(object, Sym(names::kSymAngle)).value_or(0));
}

bool OnQuarterTurn(int degrees) { return degrees % 90 == 0; }

const char* AttachmentSlot() { return Str(names::kStrAttachmentSlot); }

std::int64_t PlacementValue(KbObject* cylinder, int facet) {
  return kb::ReadFacet<int>(cylinder, Str(names::kStrCylinderPlacementSlot), Str(facet))
      .value_or(0);
}

}  // namespace

// Measures from the side of the cylinder that its angle selects: top at 0, left at 90, bottom at
// 180, right at 270. The three points are that side's two ends and its middle. For a cylinder (0,
// 0, 102400, 20480) at angle 0 and a box at (0, -10240) sized 20480 by 5120, the gaps in units are
// (-20, 5), (100, 5) and (40, 5), so the result is 400 + 25 = 425. An invalid cylinder or an odd
// angle gives 0, which reads as very near, so callers must rule those out first.
int CylinderDistance(KbObject* cylinder, int x, int y, int w, int h) {
  if (!IsValidObject(cylinder)) return 0;
  const std::int64_t X1 = cylinder->box[0], Y1 = cylinder->box[1];
  const std::int64_t X2 = cylinder->box[2], Y2 = cylinder->box[3];
  const std::int64_t px = x, py = y, pw = w, ph = h;
  std::int64_t pairs[3][2] = {};
  switch (Orientation(cylinder)) {
    case 0:
      pairs[0][0] = X1 - px - pw, pairs[0][1] = Y1 - py - ph;
      pairs[1][0] = X2 - px, pairs[1][1] = Y1 - py - ph;
      pairs[2][0] = X1 + (X2 - X1) / 2 - pw / 2 - px, pairs[2][1] = Y1 - py - ph;
      break;
    case 90:
      pairs[0][0] = Y2 - py, pairs[0][1] = X1 - px - pw;
      pairs[1][0] = Y1 - py - ph, pairs[1][1] = X1 - px - pw;
      pairs[2][0] = Y1 + (Y2 - Y1) / 2 - ph / 2 - py, pairs[2][1] = X1 - px - pw;
      break;
    case 180:
      pairs[0][0] = X2 - px, pairs[0][1] = Y2 - py;
      pairs[1][0] = X1 - px - pw, pairs[1][1] = Y2 - py;
      pairs[2][0] = X1 + (X2 - X1) / 2 - pw / 2 - px, pairs[2][1] = Y2 - py;
      break;
    case 270:
      pairs[0][0] = Y1 - py - ph, pairs[0][1] = X2 - px;
      pairs[1][0] = Y2 - py, pairs[1][1] = X2 - px;
      pairs[2][0] = Y1 + (Y2 - Y1) / 2 - ph / 2 - py, pairs[2][1] = X2 - px;
      break;
    default:
      return 0;
  }
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (const auto& pair : pairs) {
    // Gaps are cut to whole units before squaring, so one of 1023 counts as 0.
    const std::int64_t a = pair[0] / kUnit, b = pair[1] / kUnit;
    best = std::min(best, a * a + b * b);
  }
  return Clamp(best);
}

KbObject* AlignWithNearestCylinder(int sheet_row, KbObject* object) {
  if (!IsValidObject(object)) return nullptr;
  CircuitHost& host = GetCircuitHost();
  auto score_of = [&](KbObject* cylinder) {
    const int* b = object->box;
    return CylinderDistance(cylinder, b[0], b[1], Clamp(std::int64_t{b[2]} - b[0]),
                            Clamp(std::int64_t{b[3]} - b[1]));
  };

  KbObject* attached = LinkedObject(object, AttachmentSlot());
  // An object still within reach keeps its cylinder and is not moved again. The quarter-turn test
  // must come before the score, which is 0 for an odd angle and would pass as near.
  if (attached && move_detail::IsCylinder(attached) && OnQuarterTurn(Orientation(attached)) &&
      score_of(attached) < kCylinderReach)
    return attached;
  circuit_slots::DeleteOwnSlotNamed(object, AttachmentSlot());

  KbObject* best = nullptr;
  int best_score = kNoScore;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* candidate = ObjectTableEntry(i);
    if (candidate == object || candidate->sheet_row != sheet_row) continue;
    if (!move_detail::IsCylinder(candidate) || !OnQuarterTurn(Orientation(candidate))) continue;
    const int score = score_of(candidate);
    // Strictly smaller, so of equal scores the earlier table entry wins.
    if (score < best_score) {
      best = candidate;
      best_score = score;
    }
  }

  int* box = object->box;
  if (!best || best_score >= kCylinderReach) {
    // If either side already has the default length, nothing is changed, which also spares a
    // redraw on repeated calls.
    if (std::int64_t{box[2]} - box[0] == kAttachableDefaultLength ||
        std::int64_t{box[3]} - box[1] == kAttachableDefaultLength)
      return nullptr;
    const int angle = Orientation(object);
    if (angle == 90 || angle == 270)
      box[3] = Clamp(std::int64_t{box[1]} + kAttachableDefaultLength);
    else
      box[2] = Clamp(std::int64_t{box[0]} + kAttachableDefaultLength);
    GetObjectPrimitive(nullptr, object);
    host.RedrawSheetViews(sheet_row, false);
    return nullptr;
  }
  // With this flag set the cylinder is reported but the object is neither moved nor linked to it;
  // its former link is already gone.
  if (host.NoAlignFlag()) return best;

  const int d = Orientation(best);
  const std::int64_t X1 = best->box[0], Y1 = best->box[1], X2 = best->box[2], Y2 = best->box[3];
  const std::int64_t L = PlacementValue(best, names::kStrPlacementLengthFacet) * kUnit;
  const std::int64_t Q = PlacementValue(best, names::kStrPlacementOffsetFacet) * kUnit;
  const std::int64_t E = PlacementValue(best, names::kStrPlacementEndOffsetFacet) * kUnit;
  const bool side = PlacementValue(best, names::kStrPlacementSideFacet) != 0;
  const bool reach = PlacementValue(best, names::kStrPlacementReachFacet) != 0;

  // Which side and end the object goes to, from where it was dropped.
  bool s = true, v = true;
  // While s holds, the object is centred along the cylinder; otherwise v picks one of the two
  // ends. A non-zero side facet skips these tests and keeps the centred place.
  if (!side) {
    const std::int64_t x1 = box[0], y1 = box[1], x2 = box[2], y2 = box[3];
    const std::int64_t w = x2 - x1, h = y2 - y1, l2 = L / 2;
    switch (d) {
      case 0:
        s = X2 - l2 >= x1;
        break;
      case 90:
        s = y1 + h >= Y1 + l2;
        break;
      case 180:
        s = x1 + w >= X1 + l2;
        break;
      default:
        s = Y2 - l2 >= y1;
        break;
    }
    if (reach) {
      bool out = false;
      switch (d) {
        case 0:
          out = x2 < X1 + l2;
          break;
        case 90:
          out = Y2 - l2 < y1;
          break;
        case 180:
          out = X2 - l2 < x1;
          break;
        default:
          out = y2 < Y1 + l2;
          break;
      }
      if (out) s = v = false;
    }
  }

  // An orientation off the quarter turns never meets the cylinder's: three turns at most.
  for (int turns = 0; turns < 3 && Orientation(object) != d; ++turns) RotateObject(object, 90);

  std::int64_t dx = 0, dy = 0;
  // A grouped object on a sheet whose run state is 0 keeps its size and place here, yet it still
  // gets the link.
  const bool grouped = host.GetSheetRunState(object->sheet_row) == 0 &&
                       LinkedObject(object, Sym(names::kSymGroup)) != nullptr;
  if (!grouped) {
    // Read after the turns, because the shift must start from the box as RotateObject left it.
    const std::int64_t x1 = box[0], y1 = box[1];
    switch (d) {
      case 0:
        // The s case centres the length L and shifts it by E: with X1 = 0, X2 = 102400, L = 40960
        // and E = 0 the left edge goes to 102400 - 30720 - 40960 = 30720, leaving 30 units at both
        // ends.
        dx = (s ? X2 + E - (X2 - X1 - L) / 2 - L : (v ? X1 + Q : X2 - Q - L)) - x1;
        dy = (s ? Y1 - 28 * kUnit : Y1 - 20 * kUnit) - y1;
        box[2] = Clamp(x1 + L);
        break;
      case 90:
        dx = (s ? X1 - 28 * kUnit : X1 - 20 * kUnit) - x1;
        dy = (s ? Y1 + (Y2 - Y1 - L) / 2 + L - E : (v ? Y2 - Q : Y1 + Q + L)) - y1;
        // The old top becomes the bottom edge and the box extends upward by L, so dy is worked out
        // for the bottom edge. The 180 case does the same with the right edge.
        box[3] = box[1];
        box[1] = Clamp(y1 - L);
        break;
      case 180:
        dx = (s ? X1 + (X2 - X1 - L) / 2 + L - E : (v ? X2 - Q : X1 + Q + L)) - x1;
        dy = (s ? Y2 + 19 * kUnit : Y2 + 9 * kUnit) - y1;
        box[2] = box[0];
        box[0] = Clamp(x1 - L);
        break;
      default:
        dx = (s ? X2 + 19 * kUnit : X2 + 9 * kUnit) - x1;
        dy = (s ? E + Y2 - (Y2 - Y1 - L) / 2 - L : (v ? Y1 + Q : Y2 - Q - L)) - y1;
        box[3] = Clamp(y1 + L);
        break;
    }
  }
  if (dx != 0 || dy != 0) {
    MoveObject(object, sheet_row, Clamp(dx), Clamp(dy), 0);
    host.RedrawSheetViews(sheet_row, false);
  }
  kb::SetSlot(object, AttachmentSlot(), best);
  return best;
}

bool IsAttachableObject(KbObject* object) {
  return IsInstanceOf(object, Str(names::kStrSixLabelClass)) ||
         IsInstanceOf(object, Str(names::kStrSensorRailClass));
}

std::vector<KbObject*> ObjectsAttachedToCylinder(KbObject* object) {
  std::vector<KbObject*> attached;
  if (!IsValidObject(object) || !move_detail::IsCylinder(object)) return attached;
  // Read straight from the table: the walk's position is shared with the painter's walk.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* other = ObjectTableEntry(i);
    if (other == nullptr || other == object || other->sheet_row != object->sheet_row) continue;
    if (!IsFramedObject(other) || !IsAttachableObject(other)) continue;
    if (LinkedObject(other, AttachmentSlot()) == object) attached.push_back(other);
  }
  return attached;
}

KbObject* FindNextAttachedObject(int sheet_row, KbObject* cylinder, int continue_walk) {
  int& position = GeometryContext().attached_walk_position;
  if (!continue_walk || position < 2) position = 2;
  if (!IsValidObject(cylinder)) return nullptr;
  while (position < ObjectTableCount()) {
    // The position moves on before the object is tested, so a continued call starts behind the
    // last one returned.
    KbObject* object = ObjectTableEntry(position++);
    if (object->sheet_row != sheet_row || !IsFramedObject(object)) continue;
    if (!IsAttachableObject(object)) continue;
    if (LinkedObject(object, AttachmentSlot()) == cylinder) return object;
  }
  return nullptr;
}
