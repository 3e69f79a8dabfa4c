/*
 * Draws line marks at a port by turning fixed segment tables to an edge of its component. The plug
 * and outlet functions each choose an angle, from PortEdgeAngle unless the plug has its special
 * turn, and a table. DrawSegments then places every segment with the same angle and port centre,
 * so the mark turns as one piece. The tables are constants with static storage, so the returned
 * spans stay valid.
 */
#include "view/port_marks.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/string_table.h"
#include "view/detail_drawing.h"
#include "view/state_diagram_layout.h"

using circuit_slots::Str;

namespace view {
namespace {

constexpr int kPlugTurningPort = 3;

using Segment = PortMarkSegment;

constexpr Segment kPlug[] = {{{0, 0}, {0, 5120}}, {{-4096, 5120}, {4096, 5120}}};
constexpr Segment kFirstOutlet[] = {
    {{-3072, 0}, {-3072, 12288}},    {{3072, 0}, {3072, 12288}},   {{-3072, 0}, {3072, 0}},
    {{-3072, 12288}, {3072, 12288}}, {{3072, 3072}, {0, 3072}},    {{-3072, 6144}, {0, 6144}},
    {{3072, 9216}, {0, 9216}},       {{-1536, 12288}, {0, 14848}}, {{1536, 12288}, {0, 14848}}};
constexpr Segment kSecondOutlet[] = {
    {{-5120, 0}, {0, 8192}}, {{5120, 0}, {0, 8192}}, {{-5120, 0}, {5120, 0}}};
// Unlike the other two outlets, this triangle straddles the port's centre: its base lies 6144
// before it and its tip 1024 past it.
constexpr Segment kSmallOutlet[] = {
    {{-4096, -6144}, {0, 1024}}, {{4096, -6144}, {0, 1024}}, {{-4096, -6144}, {4096, -6144}}};

// The sums are done in double so that a box near the int limits cannot overflow before
// ClampedUnits sees it.
platform::Point PortCentre(KbObject* port) {
  return {ClampedUnits(port->box[0] + 5120.0), ClampedUnits(port->box[1] + 5120.0)};
}

void DrawSegments(const PortPlace& place, int angle, std::span<const Segment> segments) {
  DetailDrawing& draw = GetDetailDrawing();
  const platform::Point at = PortCentre(place.port);
  for (const Segment& s : segments)
    draw.TurnedLine(place.sheet, angle, place.mark, at, s.from, s.to, 0);
}

}  // namespace

std::span<const PortMarkSegment> PortPlugSegments() { return kPlug; }

std::span<const PortMarkSegment> PortOutletSegments(const char* ex_type) {
  if (ex_type && std::strcmp(ex_type, Str(names::kStrFirstOutletType)) == 0) return kFirstOutlet;
  if (ex_type && std::strcmp(ex_type, Str(names::kStrSecondOutletType)) == 0) return kSecondOutlet;
  return kSmallOutlet;
}

// A port centred on the bottom right corner of a component 20480 wide and 40960 high has bottom 0
// and right 0. Without the preference the table order gives angle 0; with it right drops to -1 and
// the result is 90. A square counts as wide, so bottom and top gain there.
int PortEdgeAngle(KbObject* component, KbObject* port, bool prefer_long_sides) {
  const std::int64_t x1 = std::min(component->box[0], component->box[2]);
  const std::int64_t x2 = std::max(component->box[0], component->box[2]);
  const std::int64_t y1 = std::min(component->box[1], component->box[3]);
  const std::int64_t y2 = std::max(component->box[1], component->box[3]);
  const std::int64_t px = std::int64_t{port->box[0]} + 5120, py = std::int64_t{port->box[1]} + 5120;
  std::int64_t bottom = std::llabs(y2 - py), top = std::llabs(py - y1);
  std::int64_t left = std::llabs(px - x1), right = std::llabs(x2 - px);
  if (prefer_long_sides) {
    // The longer sides count one less, so they win a tie.
    if (x2 - x1 >= y2 - y1) {
      --bottom;
      --top;
    } else {
      --left;
      --right;
    }
  }
  // Ties: bottom, top, right, left.
  struct Side {
    std::int64_t distance;
    int angle;
  };
  const Side sides[] = {{bottom, 0}, {top, 180}, {right, 90}, {left, 270}};
  // The strict comparison below keeps the earlier entry, so reordering the table changes which
  // side wins a tie.
  Side best = sides[0];
  for (const Side& s : sides)
    if (s.distance < best.distance) best = s;
  return best.angle;
}

void DrawPortPlug(const PortPlace& place) {
  int angle = PortEdgeAngle(place.component, place.port, false);
  // This port number of this class follows the symbol's turn instead of the nearest edge: a
  // place.angle of 270 gives (270 + 90) % 360 = 0.
  if (place.number == kPlugTurningPort && !IsDxfObject(place.component) &&
      IsInstanceOf(place.component, Str(names::kStrPlugTurningClass)))
    angle = (place.angle + 90) % 360;
  DrawSegments(place, angle, PortPlugSegments());
}

void DrawPortOutletMark(const PortPlace& place) {
  const int angle = PortEdgeAngle(place.component, place.port, true);
  DrawSegments(place, angle,
               PortOutletSegments(kb::SlotText(place.port, Str(names::kStrPortExTypeSlot))));
}

}  // namespace view
