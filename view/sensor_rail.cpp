/*
 * Draws a sensor rail from the slots of the rail object and the stroke of its cylinder. For each
 * named mark it finds the object bearing that name, places the mark along the rail in proportion
 * to the stroke, and draws a tick, a label and, for a port of a side-actuated valve, an arrow. All
 * shapes are laid out around the rail's centre as if it lay flat, and the detail drawing turns
 * them by the frame's angle.
 */
#include "view/sensor_rail.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "view/actuating_elements.h"
#include "view/component_state.h"
#include "view/detail_drawing.h"
#include "view/state_diagram_layout.h"
#include "view/symbol_paint_options.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {

constexpr int kMarkInternal = 4;
constexpr int kWindowBackground = 0x2000000;
constexpr int kCentred = 16;
constexpr double kDefaultStroke = 100.0;
// Ticks run from 16384 to 20480 across the rail, and the arrow's axis lies halfway, at 18432.
constexpr int kTickTop = 16384, kTickBottom = 20480, kArrowAxis = 18432;
constexpr int kRulerTicks = 16;

// Builds a slot name from a string-table format and the mark's index; a result longer than 63
// characters is cut off.
std::string Numbered(int format_entry, int i) {
  char name[64];
  std::snprintf(name, sizeof name, Str(format_entry), i);
  return name;
}

// Reads a slot that may hold a real or an integer. A missing value, an infinity or a NaN gives 0,
// so none of them reaches the coordinates.
double FiniteReal(KbObject* o, const char* slot) {
  if (auto v = kb::ReadSlot<double>(o, slot)) return std::isfinite(*v) ? *v : 0.0;
  if (auto v = kb::ReadSlot<int>(o, slot)) return *v;
  return 0.0;
}

platform::Point P(double x, double y) { return {ClampedUnits(x), ClampedUnits(y)}; }

// The live object that the link slot names, when it still bears the designation.
KbObject* LinkedBearer(KbObject* rail, const char* link_slot, const char* designation) {
  // The link holds a name, not a pointer, so the object may have been removed, marked internal or
  // given another designation since; each of these gives null.
  const char* name = kb::SlotText(rail, link_slot);
  KbObject* o = name ? FindObject(name) : nullptr;
  if (!o || !IsValidObject(o) || o->mark == kMarkInternal) return nullptr;
  const char* own = kb::SlotText(o, Str(names::kStrDesignationSlot));
  return own && CompareNames(own, designation) == 0 ? o : nullptr;
}

// 'L' or 'R' when the object is a mechanical port of a configurable valve actuated on a side.
char ValveSide(KbObject* port) {
  if (!IsInstanceOf(port, Str(names::kStrPortClassKind5))) return 0;
  KbObject* valve = kb::SlotObject(port, Sym(names::kSymOwner));
  if (!valve || !IsValidObject(valve)) return 0;
  if (!IsInstanceOf(valve, Str(names::kStrCombiValveClass)) &&
      !IsInstanceOf(valve, Str(names::kStrOtherValveClass)))
    return 0;
  // The valve's first mechanical port reads the first side slot, the others the second.
  bool first = true;
  const char* ports = Sym(names::kSymPortList);
  const int count = GetSlotValueCount(valve, ports);
  // Entries that are invalid or of another class are skipped, so the first mechanical port need
  // not be entry 0 of the list. The first match settles the question.
  for (int i = 0; i < count; ++i) {
    KbObject* p = kb::ReadSlotElement<KbObject*>(valve, ports, i).value_or(nullptr);
    if (!p || !IsValidObject(p) || !IsInstanceOf(p, Str(names::kStrPortClassKind5))) continue;
    first = p == port;
    break;
  }
  const char* side =
      kb::SlotText(valve, Str(first ? names::kStrValveSideSlot : names::kStrSecondValveSideSlot));
  if (side && (side[0] == 'L' || side[0] == 'R')) return side[0];
  return 0;
}

}  // namespace

// A mark at 25 of a stroke of 100 on a rail of half length 40960 lands at 40960 * 0.25 * 2 - 40960
// = -20480. The stroke must not be 0.
double SensorMarkPlace(double q, double stroke, double half_length) {
  return half_length * (q / stroke) * 2 - half_length;
}

void DrawSensorRail(const ComponentFrame& f, KbObject* cylinder) {
  KbObject* rail = f.object;
  if (!cylinder) return;
  double stroke = FiniteReal(cylinder, Str(names::kStrCylinderStrokeSlot));
  // Also covers a missing or non-finite stroke, and keeps the division in SensorMarkPlace away
  // from 0.
  if (stroke == 0) stroke = kDefaultStroke;
  const bool lengthwise = f.angle == 0 || f.angle == 180;
  const double l = lengthwise ? f.half_width : f.half_height;
  const platform::Point origin =
      P(static_cast<double>(f.x) + f.half_width, static_cast<double>(f.y) + f.half_height);
  const bool fixed = GetSymbolPaintOptions().fixed_size_output;
  DetailDrawing& draw = GetDetailDrawing();
  auto line = [&](double x1, double y1, double x2, double y2, int mark) {
    draw.TurnedLine(f.sheet, f.angle, mark, origin, P(x1, y1), P(x2, y2), 0);
  };
  for (int i = 0; i < kSensorMarkCount; ++i) {
    const std::string name_slot = Numbered(names::kStrMarkNameFormat, i);
    const char* name = kb::SlotText(rail, name_slot.c_str());
    if (!name || !*name) continue;
    const double q = FiniteReal(rail, Numbered(names::kStrMarkPositionFormat, i).c_str());
    const double xq = SensorMarkPlace(q, stroke, l);
    const std::string link = Numbered(names::kStrMarkLinkFormat, i);
    // The search remembers the bearer's name in the link slot.
    const int bearer_kind = FindObjectByDesignation(rail, f.sheet, name, link.c_str());
    KbObject* bearer = bearer_kind ? LinkedBearer(rail, link.c_str(), name) : nullptr;
    // In a running circuit a mark that no object bears is left out; while editing it is still
    // shown by its name.
    if (f.running && !bearer) continue;
    // A position beyond the stroke loses its tick and label; the arrow below does not depend on
    // this test.
    if (q <= stroke) {
      int frame = 0;
      // A mechanical bearer (kind 1) is framed by the mechanical flag and an electrical one (kind
      // 2) by the electrical flag; without a bearer there is no frame.
      if (f.mark_mechanical || f.mark_electrical)
        frame = bearer_kind == 1 ? f.mark_mechanical : bearer_kind == 2 ? f.mark_electrical : 0;
      line(xq, kTickTop, xq, kTickBottom, f.mark);
      draw.TurnedLabel(f.sheet, f.angle, f.mark, origin, P(xq, fixed ? 4096 : 8192), name, kCentred,
                       kWindowBackground, frame != 0, 0);
    }
    const char side = bearer ? ValveSide(bearer) : 0;
    if (side) {
      // The arrow comes from the named side with its tip on the mark: for 'L' the shaft starts at
      // xq - 8192 and the head's base is at xq - 4096.
      const double dir = side == 'L' ? -1.0 : 1.0;
      draw.TurnedTriangle(
          f.sheet, f.angle, f.mark, origin,
          {P(xq + dir * 4096, kTickTop), P(xq, kArrowAxis), P(xq + dir * 4096, kTickBottom)}, 0);
      line(xq + dir * 8192, kArrowAxis, xq, kArrowAxis, f.mark);
    }
  }
  if (f.running || fixed) return;
  const double m = std::max(f.half_width, f.half_height);
  const double n = std::min(f.half_width, f.half_height);
  for (int k = 0; k < kRulerTicks; ++k) {
    // Sixteen ticks span 15 gaps: k = 0 gives -m and k = 15 gives +m. Ticks 0, 5, 10 and 15 are
    // the long ones.
    const double x = k * 2 * m / 15 - m;
    line(x, -n, x, (k % 5 == 0 ? 8192 : 5120) - n, 0);
  }
  line(-m, -n, m, -n, 0);
}

}  // namespace view
