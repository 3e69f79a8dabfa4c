#include "view/switched_positions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "view/actuating_elements.h"
#include "view/component_state.h"
#include "view/painter_drawing.h"
#include "view/state_diagram_layout.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {

constexpr int kWholeUnit = 1024;
// Beyond a moved object's box: its ports and their marks.
constexpr int kFollowRepaintMargin = 12 * kWholeUnit;
constexpr const char* kRightPositionSlot = "SWITCHED_POS_R";

struct MarkerPlace {
  KbObject* marker = nullptr;
  int a = 0, b = 0;
  int angle = 0;
};

const char* Text(KbObject* o, const char* slot) { return slot ? kb::SlotText(o, slot) : nullptr; }

bool Set(const char* text) { return text && *text; }

bool SameText(const char* a, const char* b) { return a && b && std::string(a) == b; }

const char* FacetText(KbObject* o, const char* slot, const std::string& facet) {
  const KbFacet* record = FindFacetRecord(o, slot, facet.c_str());
  return record ? kb::TextOf({record->type, record->value}) : nullptr;
}

// The small marker shows the second marker object upright; the large ones turn with the
// component.
MarkerPlace SmallMarker(const ComponentFrame& f) {
  return {f.markers[1], 8192, 12288, f.angle == 180 ? 0 : f.angle};
}
MarkerPlace LargeMarker(const ComponentFrame& f, int which) {
  return {f.markers[which], 18432, 49152, f.angle};
}

void DrawMarker(const ComponentFrame& f, const MarkerPlace& m, bool right) {
  if (m.marker == nullptr || m.marker == f.object || !IsValidObject(m.marker)) return;
  const std::int64_t x = f.x, y = f.y, w = 2 * std::int64_t{f.half_width},
                     h = 2 * std::int64_t{f.half_height};
  std::int64_t px, py;
  switch (f.angle) {
    case 0:
      px = right ? x + w : x - m.a, py = y;
      break;
    case 90:
      px = x, py = right ? y - m.b : y + h + m.a - m.b;
      break;
    case 180:
      px = right ? x - m.a : x + w, py = y + h - m.b;
      break;
    case 270:
      px = right ? x + w - m.a : x + w - m.a, py = right ? y + h : y - m.a;
      break;
    default:
      return;  // markers sit beside a quarter turn only
  }
  kb::SetSlot(m.marker, circuit_slots::Sym(names::kSymAngle), m.angle);
  m.marker->mark = f.mark;
  GetPainterDrawing().Component(f.sheet, m.marker, ClampedUnits(static_cast<double>(px)),
                                ClampedUnits(static_cast<double>(py)));
}

// How a follow moves the object: a switched-position symbol snaps to the grid as any move
// does; a valve's body moves by exactly its offsets, so that its cells meet its fixed ports.
enum class FollowMove { kSnapped, kExact };

// Resizes the symbol to the position's width kept in `width_slot`, keeping its anchored side in
// place. The area the object left and the one it came to are painted again: the paint under
// way is clipped to where the object was asked to be drawn.
void FollowWidth(ComponentFrame& f, const char* width_slot, int new_width, FollowMove how) {
  KbObject* o = f.object;
  const int old_width = kb::ReadSlot<int>(o, width_slot).value_or(0);
  if (new_width == old_width) return;
  ShiftPortsForWidth(o, f.angle, old_width, new_width);
  kb::SetSlot(o, width_slot, new_width);
  const int change = ClampedUnits(static_cast<double>(new_width) - old_width);
  int dx = 0, dy = 0;
  switch (f.angle) {
    case 0:
      dx = change;
      break;
    case 180:
      dx = ClampedUnits(-static_cast<double>(change));
      break;
    case 90:
      dy = ClampedUnits(-static_cast<double>(change));
      break;
    case 270:
      dy = change;
      break;
    default:
      return;
  }
  if (dx == 0 && dy == 0) return;
  const int before[4] = {o->box[0], o->box[1], o->box[2], o->box[3]};
  MoveObject(o, f.sheet, dx, dy, how == FollowMove::kExact ? 1 : 0);
  f.x = o->box[0];
  f.y = o->box[1];
  f.half_width = ClampedUnits((static_cast<double>(o->box[2]) - o->box[0]) / 2);
  f.half_height = ClampedUnits((static_cast<double>(o->box[3]) - o->box[1]) / 2);
  const auto grown = [](int a, int b, int by) {
    return ClampedUnits(static_cast<double>(by < 0 ? std::min(a, b) : std::max(a, b)) + by);
  };
  GetCircuitHost().RedrawSheetRect(f.sheet, grown(before[0], o->box[0], -kFollowRepaintMargin),
                                   grown(before[1], o->box[1], -kFollowRepaintMargin),
                                   grown(before[2], o->box[2], kFollowRepaintMargin),
                                   grown(before[3], o->box[3], kFollowRepaintMargin), false);
}

// A width facet of `slot` as drawing units; false when missing or not a number.
bool FacetWidth(KbObject* o, const char* slot, const char* facet, int* width) {
  if (auto v = kb::ReadFacet<int>(o, slot, facet)) {
    *width = PositionWidthUnits(*v);
    return true;
  }
  if (auto v = kb::ReadFacet<double>(o, slot, facet); v && std::isfinite(*v)) {
    *width = PositionWidthUnits(*v);
    return true;
  }
  return false;
}

// The offset of a valve's position, from the position slot's offset facet, else from the
// offset slot of its own (its name keeps the tab as the letter t).
bool ValvePositionOffset(KbObject* o, const char* position, int* offset) {
  const std::string facet = std::string(Str(names::kStrValveOffsetMarker)) + position;
  if (FacetWidth(o, Str(names::kStrValvePositionSlot), facet.c_str(), offset)) return true;
  std::string slot = facet;
  std::replace(slot.begin(), slot.end(), '\t', 't');
  if (auto v = kb::ReadSlot<int>(o, slot.c_str())) {
    *offset = PositionWidthUnits(*v);
    return true;
  }
  return false;
}

}  // namespace

int PositionWidthUnits(double width) {
  if (!std::isfinite(width)) return 0;
  return ClampedUnits(std::fabs(width) < kWholeUnit ? width * kWholeUnit : width);
}

bool SwitchedPositionWidth(KbObject* o, const char* position, int* width) {
  const std::string facet = std::string(Str(names::kStrWidthPrefix)) + position;
  return FacetWidth(o, Str(names::kStrSwitchPositionSlot), facet.c_str(), width);
}

ShownPosition ResolveShownPosition(KbObject* o, bool two_sided, bool running) {
  ShownPosition p;
  const char* position_slot = Str(names::kStrSwitchPositionSlot);
  p.position = Text(o, position_slot);
  p.position_a = Text(o, Str(names::kStrPositionASlot));
  if (!two_sided) {
    p.default_position = FacetText(o, position_slot, Str(names::kStrDefaultPositionFacet));
    if (!running && Set(p.position_a)) {
      p.position = ResolveSensorSwitchedPosition(o, p.default_position, p.position_a, nullptr,
                                                 nullptr, nullptr);
    }
  } else {
    p.default_position = Text(o, Str(names::kStrDefaultPositionSlot));
    if (SameText(Text(o, Str(names::kStrActuationTypeSlot)),
                 Str(names::kStrSensorActuationValue))) {
      p.position_b = Text(o, kRightPositionSlot);
    }
    if (!running && (Set(p.position_a) || Set(p.position_b))) {
      p.position = ResolveSensorSwitchedPosition(
          o, p.default_position, Set(p.position_a) ? p.position_a : nullptr,
          Set(p.position_b) ? p.position_b : nullptr, Text(o, Str(names::kStrPositionPortSlotA)),
          Text(o, Str(names::kStrPositionPortSlotB)));
    }
  }
  if (!Set(p.position)) p.position = Str(names::kStrCrossedPosition);
  return p;
}

const char* PositionSymbol(KbObject* o, const char* position) {
  const std::string facet = std::string(Str(names::kStrStatePrefix)) + position;
  return FacetText(o, Str(names::kStrSwitchPositionSlot), facet);
}

const char* DrawSwitchedPosition(ComponentFrame& f) {
  KbObject* o = f.object;
  const bool two_sided = f.kind == kDrawKindSecondSwitchedPosition;
  const ShownPosition shown = ResolveShownPosition(o, two_sided, f.running);
  const char* position = shown.position;
  const char* position_a = shown.position_a;
  const char* position_b = shown.position_b;
  const char* default_position = shown.default_position;
  int new_width = 0;
  if (SwitchedPositionWidth(o, position, &new_width))
    FollowWidth(f, Str(names::kStrSymbolWidthSlot), new_width, FollowMove::kSnapped);
  else
    new_width = kb::ReadSlot<int>(o, Str(names::kStrSymbolWidthSlot)).value_or(0);

  if (!two_sided) {
    if (!f.running && Set(position_a) && new_width != 0) {
      const bool small = IsInstanceOf(o, Str(names::kStrSmallMarkerClass)) != 0;
      DrawMarker(f, small ? SmallMarker(f) : LargeMarker(f, 0), false);
    }
  } else if (!f.running && Set(default_position)) {
    const char* compact = Str(names::kStrCompactActuationValue);
    if (SameText(position, position_a) && !SameText(position, default_position)) {
      const bool small = SameText(Text(o, Str(names::kStrLeftActuationSlot)), compact);
      DrawMarker(f, small ? SmallMarker(f) : LargeMarker(f, 0), false);
    } else if (SameText(position, position_b) && !SameText(position, default_position)) {
      const bool small = SameText(Text(o, Str(names::kStrRightActuationSlot)), compact);
      DrawMarker(f, small ? SmallMarker(f) : LargeMarker(f, 2), true);
    }
  }
  return PositionSymbol(o, position);
}

void FollowValvePosition(ComponentFrame& f) {
  KbObject* o = f.object;
  const char* position = kb::SlotText(o, Str(names::kStrValvePositionSlot));
  // Without the offset it is drawn at, a valve of an older file stays where it lies.
  if (!Set(position) || !kb::ReadSlot<int>(o, Sym(names::kSymRestOffset))) return;
  int offset = 0;
  if (ValvePositionOffset(o, position, &offset))
    FollowWidth(f, Sym(names::kSymRestOffset), offset, FollowMove::kExact);
}

}  // namespace view
