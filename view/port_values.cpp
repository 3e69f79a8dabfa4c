/*
 * Draws what belongs to one port: designation, marks, flow arrow and up to two values.
 * DrawPortStateValue takes the running state and the value mask from the sheet's row, computes a
 * place relative to the symbol's centre before the turn, then follows the flow branch or the
 * electrical one. A value appears only while the sheet runs, when the mask asks for it and when
 * LeavesValueToJoinedPort does not hand it to the joined port. Whether the first value was drawn
 * decides if the second moves aside.
 */
#include "view/port_values.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_table.h"
#include "view/component_detail_services.h"
#include "view/detail_drawing.h"
#include "view/number_format.h"
#include "view/port_marks.h"
#include "view/state_diagram_layout.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {

constexpr int kWindowBackground = 0x2000000;
constexpr int kGrey = 0xC0C0C0;
constexpr int kAlignLeft = 1;
constexpr int kAlignRight = 2;
constexpr int kCentred = 16;
constexpr int kDesignationGap = 4096;
constexpr int kSecondValueGap = 12288;
constexpr int kJointReach = 49152;
constexpr int kArrowHalfWidth = 3072;
constexpr int kArrowLength = 10240;
constexpr int kPortReach = 9216;

// Bits of the kViewValues option, a pair for each value: one for all ports, one for ports whose
// own show flag is set. A mask of 0x8012 shows the flow at all ports (0x10), the pressure at
// flagged ports (0x02) and the units (0x8000).
constexpr int kFlowOfAll = 0x10, kFlowOfFlagged = 0x08;
constexpr int kPressureOfAll = 0x04, kPressureOfFlagged = 0x02;
constexpr int kFirstOfAll = 0x40, kFirstOfFlagged = 0x20;
constexpr int kSecondOfAll = 0x100, kSecondOfFlagged = 0x80;
constexpr int kAppendUnit = 0x8000;

// Units of the electrical values: the first is the current, the second the voltage, as the
// view's I and U keys name them.
constexpr const char* kFirstElectricUnit = "A";
constexpr const char* kSecondElectricUnit = "V";

// A missing or empty slot is not set, and an int or boolean is set when nonzero. A value of
// another type counts as set whatever it holds.
bool FlagSet(KbObject* object, const char* slot) {
  const KbFacet* facet = FindSlotValueFacet(object, slot);
  if (!facet || facet->type == kKbNone) return false;
  if (facet->type == kKbInt || facet->type == kKbBoolean) return facet->value != 0;
  return true;
}

bool HasNoValueFacet(KbObject* object, const char* slot) {
  return HasFacet(object, slot, Str(names::kStrNoValueFacet)) != 0;
}

std::string WithUnit(std::string text, const char* unit, bool append) {
  if (append && unit) {
    text += ' ';
    text += unit;
  }
  return text;
}

// Whether the mask asks for a value here: for every port, or for ports with their own flag.
bool Asked(int mask, int all, int flagged, KbObject* port, const char* flag_slot) {
  return (mask & all) || ((mask & flagged) && FlagSet(port, flag_slot));
}

}  // namespace

bool IsFlowPort(KbObject* port) {
  return IsConnectionObject(port) && (IsInstanceOf(port, Sym(names::kSymHydraulicPoint)) ||
                                      IsInstanceOf(port, Sym(names::kSymPneumaticPoint)));
}

bool IsElectricPort(KbObject* port) { return IsInstanceOf(port, Sym(names::kSymElectricPoint)); }

double PortValue(KbObject* port, const char* slot) {
  // A double settles the result even when it is not finite; the int read is tried only when there
  // is no double. A slot with neither gives 0.
  if (auto real = kb::ReadSlot<double>(port, slot)) return std::isfinite(*real) ? *real : 0.0;
  if (auto whole = kb::ReadSlot<int>(port, slot)) return *whole;
  return 0.0;
}

double PortFlow(KbObject* port) { return PortValue(port, Str(names::kStrPortFlowSlot)); }

std::string FlowText(double litres_per_minute, bool unit) {
  // The limits below apply to the converted value, not the stored one. A v of 0.005 gives the
  // small positive text and -0.005 the negative one, while 0.01 and 0.00005 are formatted as
  // numbers.
  const double v = DisplayFlow(litres_per_minute);
  std::string text;
  // Between a ten-thousandth and a hundredth the two decimals would show 0: say which side.
  if (std::fabs(v) <= 0.0001 || std::fabs(v) >= 0.01)
    text = FormatNumberTrimmed("", v, 2);
  else
    text = Str(v > 0 ? names::kStrSmallPositiveText : names::kStrSmallNegativeText);
  return WithUnit(text, FlowUnitText(), unit);
}

std::string PressureText(double bar, bool unit) {
  // The limit comes after the conversion, so it acts on the pressure in display units.
  const double v = SoftLimitBelow(DisplayPressure(bar));
  return WithUnit(FormatNumberTrimmed("", v, 2), PressureUnitText(), unit);
}

bool LeavesValueToJoinedPort(KbObject* port, const char* own_flag_slot) {
  // A request through the mask's flagged bit alone implies this flag, so handing a value over
  // matters only when the mask asks for all ports.
  if (FlagSet(port, own_flag_slot)) return false;
  KbObject* joined = kb::SlotObject(port, Sym(names::kSymPeer));
  if (!joined || !IsValidObject(joined)) return false;
  // The reach is tested on each axis separately, and exactly 49152 still counts as close. The
  // 64-bit difference cannot overflow for boxes far apart.
  if (std::llabs(std::int64_t{joined->box[0]} - port->box[0]) > kJointReach ||
      std::llabs(std::int64_t{joined->box[1]} - port->box[1]) > kJointReach)
    return false;
  // The order in the table lets just one of two joined ports give way. With ports at 10 and 14,
  // port 10 leaves its value, while port 14 finds 10 < 14 and keeps its own.
  if (LocateObject(joined) < LocateObject(port)) return false;
  KbObject* owner = kb::SlotObject(joined, Sym(names::kSymOwner));
  if (owner && IsValidObject(owner) && IsInstanceOf(owner, Str(names::kStrJunctionClass)))
    return false;
  return true;
}

void DrawPortStateValue(const PortPlace& place) {
  KbObject* port = place.port;
  KbObject* component = place.component;
  const SheetRow* row = GetSheetRow(place.sheet);
  const bool running = row && row->run_state != 0;
  // Without a sheet row the mask is 0 and nothing counts as running, so no values or arrow are
  // drawn; the designation and the closed or outlet marks still can be.
  const int mask = row ? row->view_options[kViewValues] : 0;
  const bool units = (mask & kAppendUnit) != 0;
  DetailDrawing& draw = GetDetailDrawing();
  // Starting from double{0} makes the whole sum a double, so large offsets cannot overflow an int
  // before clamping.
  const int vx = ClampedUnits(double{0} + place.rx + place.sx);
  const int vy = ClampedUnits(double{0} + place.ry + place.sy);
  auto label = [&](int x, int y, const std::string& text, int flags, int background, bool framed) {
    draw.TurnedLabel(place.sheet, place.angle, place.mark, place.centre, {x, y}, text.c_str(),
                     flags, background, framed, 0);
  };

  if (const char* designation = kb::SlotText(port, Str(names::kStrDesignationSlot));
      designation && *designation) {
    const bool electric_frame = IsInstanceOf(port, Str(names::kStrPortClassKind4)) != 0;
    const int option =
        row ? row->view_options[electric_frame ? kViewMarkElectrical : kViewMarkMechanical] : 0;
    // The designation is pulled 4096 back toward the centre: a vx of 20480 gives 16384, and -20480
    // gives -16384. A vx of 0 is handled as the left side.
    if (vx < 1)
      label(ClampedUnits(double{0} + vx + kDesignationGap), vy, designation, kAlignRight,
            kWindowBackground, option != 0);
    else
      label(ClampedUnits(double{0} + vx - kDesignationGap), vy, designation, kAlignLeft,
            kWindowBackground, option != 0);
  }

  // Values keep only a fifth of the side offset: with rx 10240 and sx 5120, vx is 15360 and tx is
  // 15360 - 4096 = 11264.
  const int tx = ClampedUnits(vx - 0.8 * place.sx);
  const int flags = place.sx < 1 ? kAlignRight : kAlignLeft;
  const bool downward = place.sy < 0;
  // The second value of a port sits beside the first, by the symbol's turn.
  auto second = [&](const std::string& text, bool first_drawn) {
    // The gap applies only when the first value is there; otherwise the second is not shifted.
    // With vy -8192, a negative sy and the first value drawn, up is -12288: y becomes -20480 at
    // angle 0 and 4096 at 180. At 90 and 270 the shift goes along x instead, and other angles draw
    // no second value.
    const int m = first_drawn ? kSecondValueGap : 0;
    const int up = downward ? -m : m;
    switch (place.angle) {
      case 0:
        label(tx, ClampedUnits(double{0} + vy + up), text, flags, kWindowBackground, false);
        break;
      case 180:
        label(vx, ClampedUnits(double{0} + vy - up), text, kCentred, kWindowBackground, false);
        break;
      case 90:
        label(ClampedUnits(double{0} + vx + up), vy, text, kCentred, kWindowBackground, false);
        break;
      case 270:
        label(ClampedUnits(double{0} + vx - up), vy, text, kCentred, kWindowBackground, false);
        break;
      default:
        break;
    }
  };

  if (IsFlowPort(port)) {
    const char* flow_slot = Str(names::kStrPortFlowSlot);
    const char* pressure_slot = Str(names::kStrPortPressureSlot);
    const double flow = PortFlow(port);
    // The plug takes precedence over the outlet mark, and neither depends on the sheet running or
    // on the flow's no-value facet.
    if (FlagSet(port, Str(names::kStrPortClosedSlot)))
      DrawPortPlug(place);
    else if (flow > 0)
      DrawPortOutletMark(place);
    const bool flow_shown = !HasNoValueFacet(port, flow_slot);
    if (running && row && row->view_options[kViewFlowDirection] && flow_shown &&
        std::fabs(flow) > 0.001) {
      const std::int64_t px = port->box[0], py = port->box[1];
      int d = 0;
      // The first matching side wins, in the order bottom, top, right, left, and d stays 0 when
      // none matches. The tests take box[0], box[1] as the component's lower coordinates. With its
      // bottom at 20480 and the port's box starting at 15360, 15360 + 9216 = 24576 lies past the
      // bottom, so d is 0.
      if (component->box[3] < py + kPortReach)
        d = 0;
      else if (py + 1024 < component->box[1])
        d = 180;
      else if (component->box[2] < px + kPortReach)
        d = 90;
      else if (px + 1024 < component->box[0])
        d = 270;
      const platform::Point at{ClampedUnits(px + 5120.0), ClampedUnits(py + 5120.0)};
      // Positive flow puts the tip at the port's centre and the base 10240 away. The other branch
      // can only be a flow below -0.001 and puts the base at the centre, reversing the arrow.
      if (flow > 0.001)
        draw.TurnedTriangle(
            place.sheet, d, place.mark, at,
            {{{0, 0}, {-kArrowHalfWidth, kArrowLength}, {kArrowHalfWidth, kArrowLength}}}, kGrey);
      else
        draw.TurnedTriangle(place.sheet, d, place.mark, at,
                            {{{-kArrowHalfWidth, 0}, {kArrowHalfWidth, 0}, {0, kArrowLength}}},
                            kGrey);
    }
    bool flow_drawn = false;
    const char* show_flow = Str(names::kStrPortShowFlowSlot);
    if (Asked(mask, kFlowOfAll, kFlowOfFlagged, port, show_flow) && running && flow_shown &&
        !LeavesValueToJoinedPort(port, show_flow)) {
      label(tx, vy, FlowText(flow, units), flags, kWindowBackground, false);
      flow_drawn = true;
    }
    const char* show_pressure = Str(names::kStrPortShowPressureSlot);
    if (Asked(mask, kPressureOfAll, kPressureOfFlagged, port, show_pressure) && running &&
        !HasNoValueFacet(port, pressure_slot) && !LeavesValueToJoinedPort(port, show_pressure)) {
      second(PressureText(PortValue(port, pressure_slot), units), flow_drawn);
    }
    // A port that is of both kinds is treated as a flow port only.
    return;
  }
  if (IsElectricPort(port)) {
    bool first_drawn = false;
    const char* first_slot = Str(names::kStrPortFirstElectricSlot);
    const char* show_first = Str(names::kStrPortShowFirstElectricSlot);
    if (Asked(mask, kFirstOfAll, kFirstOfFlagged, port, show_first) && running &&
        !LeavesValueToJoinedPort(port, show_first)) {
      // Electrical values are formatted as stored, without a display conversion, which is why
      // their units are fixed texts.
      label(tx, vy,
            WithUnit(FormatNumberTrimmed("", PortValue(port, first_slot), 2), kFirstElectricUnit,
                     units),
            flags, kWindowBackground, false);
      first_drawn = true;
    }
    const char* second_slot = Str(names::kStrPortSecondElectricSlot);
    const char* show_second = Str(names::kStrPortShowSecondElectricSlot);
    if (Asked(mask, kSecondOfAll, kSecondOfFlagged, port, show_second) && running &&
        !HasNoValueFacet(port, second_slot) && !LeavesValueToJoinedPort(port, show_second)) {
      second(WithUnit(FormatNumberTrimmed("", PortValue(port, second_slot), 2), kSecondElectricUnit,
                      units),
             first_drawn);
    }
  }
}

}  // namespace view
