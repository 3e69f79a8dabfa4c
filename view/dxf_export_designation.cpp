// A component's designation in the DXF export: where the sheet writes it for the kinds the
// painter labels (contacts past the side offset of their actuating element), else beside its
// symbol, or on the far side when it sits on a port; and the symbol of its state, with the
// marker INSERT when the state is the marked one.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "view/actuating_elements.h"
#include "view/component_state.h"
#include "view/dxf_export.h"
#include "view/dxf_export_context.h"
#include "view/dxf_export_output.h"
#include "kb/symbol_port_table.h"
#include "view/state_symbols.h"
#include "view/symbol_drawing.h"
#include "view/table_symbol.h"

namespace {

constexpr int kPlacementShift = kDxfPlacementOffset;

constexpr int kLabelHeight = 2;
constexpr int kFlagLeft = 1;
constexpr int kFlagRight = 2;
constexpr int kFlagCentred = 16;
constexpr int kFrameLineType = 1;
constexpr int kLabelBaselineDrop = 4096;
constexpr int kFrameMargin = 2048;
constexpr int kFrameHalfHeight = 6144;
constexpr int kVariantKinds[] = {kDrawKindLimitButton, kDrawKindMakeContact, kDrawKindBreakContact,
                                 kDrawKindChangeoverContact};
constexpr int kSwitchKinds[] = {kDrawKindMakeContact, kDrawKindBreakContact,
                                kDrawKindChangeoverContact};
constexpr int kRelayKinds[] = {kDrawKindRelay, kDrawKindOnDelayRelay, kDrawKindLatchingOnDelayRelay,
                               kDrawKindLatchingOffDelayRelay};

const char* Str(int index) { return names::StringTableText(index); }

int Clamp(std::int64_t v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

template <std::size_t N>
bool OfAnyKind(KbObject* o, const int (&kinds)[N]) {
  for (int kind : kinds)
    if (IsOfDrawKind(o, kind)) return true;
  return false;
}

template <std::size_t N>
bool Among(int kind, const int (&kinds)[N]) {
  for (int k : kinds)
    if (k == kind) return true;
  return false;
}

const char* FacetText(KbObject* o, const char* slot, const char* facet) {
  const KbFacet* record = FindFacetRecord(o, slot, facet);
  return record ? kb::TextOf({record->type, record->value}) : nullptr;
}

bool SwitchTypeSet(KbObject* o) {
  return kb::ReadSlot<int>(o, Str(names::kStrSwitchTypeSlot)).value_or(0) > 0;
}

// The state the component is in: the slot naming it, its value and the facet of that value.
struct ComponentState {
  const char* slot = nullptr;
  const char* value = nullptr;
  const char* marked = nullptr;
  std::string facet;
};

std::optional<ComponentState> StateOf(KbObject* o) {
  ComponentState s;
  s.slot = kb::SlotText(o, PredefinedSymbol(names::kSymSwitchSlot));
  if (!s.slot || !*s.slot) return std::nullopt;
  if (const char* holder = kb::SlotText(o, Str(names::kStrStateOverrideSlot)); holder && *holder)
    s.slot = holder;
  s.value = kb::SlotText(o, s.slot);
  s.marked = kb::SlotText(o, Str(names::kStrMarkedStateSlot));
  s.facet = std::string(Str(names::kStrStatePrefix)) + (s.value ? s.value : "");
  return s;
}

// The second marker beside a component whose state is its marked one.
// The second marker where the painter draws it beside a component in its marked state: the
// block's origin on the marker symbol's drawing origin, at every angle.
void InsertMarkedStateMarker(DxfOutput& out, DxfExportContext& c, const DxfComponentPlace& g) {
  KbObject* marker = FindObject(Str(names::kStrSecondMarkerObject));
  if (!marker || !IsValidObject(marker)) return;
  const auto corner = view::MarkedStateMarkerCorner(g.x1, g.y1, g.w, g.z, g.angle);
  if (!corner) return;
  const int angle = view::MarkedStateMarkerAngle(g.angle);
  kb::SetSlot(marker, PredefinedSymbol(names::kSymAngle), angle);
  const char* symbol = kb::SlotText(marker, PredefinedSymbol(names::kSymSymbolName));
  const SymbolPortRecord* record = symbol ? FindSymbolPortEntry(symbol) : nullptr;
  if (!record) {
    // No symbol the painter could draw: the place the format gives it.
    const std::int64_t x1 = g.x1, yf = g.yf, w = g.w, z = g.z;
    switch (g.angle) {
      case 0:
        return WriteDxfMarkerInsert(out, c, 1, g.rotation, x1 - 10240, yf + 22528 - z);
      case 90:
        return WriteDxfMarkerInsert(out, c, 1, g.rotation, x1 + w - 22528, yf - 2 * z - 10240);
      case 180:
        return WriteDxfMarkerInsert(out, c, 1, g.rotation, x1 + 2 * w + 3072, yf + 22528 - z);
      default:
        return WriteDxfMarkerInsert(out, c, 1, g.rotation, x1 + w + 22528, yf + 10240);
    }
  }
  ComponentFrame frame;
  frame.object = marker;
  frame.x = corner->x;
  frame.y = corner->y;
  frame.half_width = Clamp((static_cast<std::int64_t>(marker->box[2]) - marker->box[0]) / 2);
  frame.half_height = Clamp((static_cast<std::int64_t>(marker->box[3]) - marker->box[1]) / 2);
  frame.angle = angle;
  const platform::Point origin = view::SymbolOrigin(frame, *record, 100);
  WriteDxfInsert(out, c, marker, nullptr, Clamp(std::int64_t{origin.x} - kPlacementShift),
                 Clamp(static_cast<std::int64_t>(c.ymin) + c.ymax - origin.y + kPlacementShift),
                 100, true);
}

// A label where the painter writes it: at the centre plus its offset turned with the component,
// upright when the component is turned half round, centred across its line as on screen, and
// framed as the painter frames it. Placed in the wires' frame: the writers' half-port shift is
// taken back.
void WritePainterPlacedLabel(DxfOutput& out, const DxfExportContext& c, const DxfComponentPlace& g,
                             const DesignationPlace& place, const char* text, bool framed) {
  const std::int64_t cx = static_cast<std::int64_t>(g.x1) + g.w;
  const std::int64_t cy = static_cast<std::int64_t>(g.y1) + g.z;
  const std::int64_t ax = cx + TurnedX(g.angle, place.dx, place.dy);
  const std::int64_t ay = cy + TurnedY(g.angle, place.dx, place.dy);
  int flags = place.alignment & (kFlagLeft | kFlagRight | kFlagCentred);
  if (g.angle == 180 && (flags == kFlagLeft || flags == kFlagRight)) flags = 3 - flags;
  // The baseline half the letters' height below the line the painter centres them on.
  int down_x = 0, down_y = 0;
  RotateQuadrantOffset(g.rotation, 0, kLabelBaselineDrop, &down_x, &down_y);
  const std::int64_t flip = static_cast<std::int64_t>(c.ymin) + c.ymax;
  const int x = Clamp(ax + down_x - kDxfPlacementOffset);
  const int y = Clamp(flip - ay - down_y + kDxfPlacementOffset);
  out.Text(0, g.rotation, flags, kLabelHeight, x, y, 0, 0, text, 0.0, "TEXT");
  if (!framed) return;
  const std::int64_t length = 8LL * EstimateExportTextWidth(text, kLabelHeight);
  std::int64_t left = -kFrameMargin, right = length + kFrameMargin;
  if (flags == kFlagRight) left = -length - kFrameMargin, right = kFrameMargin;
  if (flags == kFlagCentred) left = -length / 2 - kFrameMargin, right = length / 2 + kFrameMargin;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  RotateQuadrantOffset(g.rotation, Clamp(left), -kFrameHalfHeight, &x1, &y1);
  RotateQuadrantOffset(g.rotation, Clamp(right), kFrameHalfHeight, &x2, &y2);
  out.Rectangle(0, Clamp(ax - kDxfPlacementOffset), Clamp(flip - ay + kDxfPlacementOffset), x1, y1,
                x2, y2, kFrameLineType, "0");
}

}  // namespace

DxfComponentSide DxfSideOf(KbObject* o, const char* symbol) {
  DxfComponentSide side;
  side.symbol = symbol;
  const char* designation = kb::SlotText(o, Str(names::kStrDesignationSlot));
  const bool switch_class = OfAnyKind(o, kSwitchKinds);
  if (!designation) {
    if (switch_class) {
      if (const auto state = StateOf(o))
        side.symbol = SelectSwitchTypeFacet(o, state->facet.c_str(), symbol);
    }
    return side;
  }
  // On a port, the designation goes to the far side.
  KbObject* frame = SymbolFrameObject(o);
  side.beside =
      !(frame && IsConnectionObject(frame) && IsInstanceOf(frame, Str(names::kStrPortClassKind5)));
  const int kind = ComponentDrawKind(o);
  if (!Among(kind, kVariantKinds) && !(kind == kDrawKindUnknown && OfAnyKind(o, kVariantKinds)))
    return side;
  side.beside = false;
  const bool limit_button = IsOfDrawKind(o, kDrawKindLimitButton);
  const auto state = StateOf(o);
  if (KbObject* variant = FindVariantObject(o, designation)) {
    if (OfAnyKind(variant, kRelayKinds) && !limit_button)
      side.k = 10240;
    else if (IsOfDrawKind(variant, kDrawKindPressureSwitch) && !limit_button)
      side.k = 22528;
    else if (!IsOfDrawKind(variant, kDrawKindOffDelayRelay) && switch_class && SwitchTypeSet(o))
      side.k = 18432;
    if (state) {
      const char* value = state->value;
      const char* chosen =
          SelectActuatorFacet(o, variant, state->slot, state->marked, state->facet.c_str(), &value);
      if (!chosen) chosen = FacetText(o, state->slot, state->facet.c_str());
      if (chosen) side.symbol = chosen;
      side.marked = state->marked && value && std::strcmp(state->marked, value) == 0;
    }
  } else if (switch_class && state) {
    side.symbol = SelectSwitchTypeFacet(o, state->facet.c_str(), symbol);
    if (SwitchTypeSet(o)) side.k = 18432;
  }
  return side;
}

const char* WriteDxfDesignation(DxfOutput& out, DxfExportContext& c, KbObject* o,
                                const DxfComponentPlace& g, const char* symbol,
                                bool electric_frame) {
  const DxfComponentSide side = DxfSideOf(o, symbol);
  const char* designation = kb::SlotText(o, Str(names::kStrDesignationSlot));
  if (!designation) return side.symbol;
  if (side.marked) InsertMarkedStateMarker(out, c, g);
  const int kind = ComponentDrawKind(o);
  const int contact_offset = Among(kind, kSwitchKinds) ? ContactLabelOffset(o) : 0;
  if (const auto place = KindDesignationPlace(kind, g.w, g.z, contact_offset)) {
    WritePainterPlacedLabel(out, c, g, *place, designation, electric_frame);
    return side.symbol;
  }
  // The sheet shows no designation for the other kinds (cylinders, switched positions,
  // gauges, ...): neither does the drawing, or a stray name would stand beside a neighbour.
  return side.symbol;
}
