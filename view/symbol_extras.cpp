/*
 * Adds to a component's symbol what depends on its slots: a swapped picture name, the text of a
 * measured value, and up to two extra port texts. The functions share no state of their own; each
 * reads the ComponentFrame and the slots of its object. DrawValueDisplay gets its text from
 * ValueDisplayText and takes an empty one as nothing to draw. On a knowledge base sheet the
 * picture name stays as given and neither drawing function draws.
 */
#include "view/symbol_extras.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "kb/symbol_frame.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "view/component_detail_services.h"
#include "view/component_state.h"
#include "view/detail_drawing.h"
#include "view/number_format.h"
#include "view/painter_drawing.h"
#include "view/state_diagram_layout.h"
#include "view/symbol_paint_options.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {

constexpr int kWindowBackground = 0x2000000;
constexpr int kNoBackground = 0x1000000;
constexpr int kCentred = 16;
constexpr int kAppendUnit = 0x8000;
// The position must be above this to swap the picture: 0.9 itself keeps it, 0.95 swaps it.
constexpr double kSwapPosition = 0.9;

// A null name matches nothing, not even another null.
bool SameName(const char* a, const char* b) { return a && b && CompareNames(a, b) == 0; }

bool NoValue(KbObject* o, const char* slot) {
  return HasFacet(o, slot, Str(names::kStrNoValueFacet)) != 0;
}

// A number slot; NaN or infinite counts 0, another type none.
std::optional<double> Real(KbObject* o, const char* slot) {
  if (auto v = kb::ReadSlot<double>(o, slot)) return std::isfinite(*v) ? *v : 0.0;
  if (auto v = kb::ReadSlot<int>(o, slot)) return *v;
  return std::nullopt;
}

// The table entry must be a format for exactly one double. The number is cut at 127 characters,
// but the unit is added afterwards and is not cut. It needs both the mask bit and a unit text.
std::string Formatted(int format_entry, double value, const char* unit, int mask) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, Str(format_entry), value);
  std::string text = buffer;
  if ((mask & kAppendUnit) && unit) {
    text += ' ';
    text += unit;
  }
  return text;
}

// Label offsets from the component's centre in drawing units, 1024 to the whole unit: 21504 is 21
// units. The default serves kind 21, the one other kind that ValueDisplayText gives a text.
platform::Point Offset(int kind) {
  switch (kind) {
    case 18:
      return {21504, 0};
    case 29:
      return {28672, 0};
    case 19:
      return {0, -1024};
    case 20:
      return {-64512, -35840};
    case 30:
      return {9216, -19456};
    default:
      return {39936, -34816};
  }
}

}  // namespace

// Returns the given pointer or a string literal, so the caller has nothing to free. The first two
// symbols swap on the switch value, where a missing or non-integer slot counts as not switched;
// the third swaps on a position.
const char* SwappedPicture(const ComponentFrame& f, const char* name) {
  if (!name || f.knowledge_base_sheet) return name;
  KbObject* o = f.object;
  const bool switched = [&] {
    const auto value = kb::ReadSlot<int>(o, Str(names::kStrSwitchValueSlot));
    return value && *value == std::atoi(Str(names::kStrSwappingSwitchValue));
  }();
  if (SameName(name, Str(names::kStrSwapSymbol1))) return switched ? "152859u.pic" : name;
  if (SameName(name, Str(names::kStrSwapSymbol2))) return switched ? "152859v.pic" : name;
  if (SameName(name, Str(names::kStrSwapSymbol3))) {
    const char* first = Str(names::kStrPistonPositionSlot);
    const char* second = Str(names::kStrSecondPositionSlot);
    // The second position slot is read only when the first is marked as having no value. A missing
    // number counts 0, which keeps the picture.
    const double at =
        NoValue(o, first) ? Real(o, second).value_or(0.0) : Real(o, first).value_or(0.0);
    return at > kSwapPosition ? "par1u.pic" : name;
  }
  return name;
}

// Does not look at f.running, so the text can be had at other times too. Except for the
// attached-object kinds, a slot that is marked as having no value or holds no number gives an
// empty text, not a zero.
std::string ValueDisplayText(const ComponentFrame& f) {
  KbObject* o = f.object;
  const char* flow = Str(names::kStrFlowDisplaySlot);
  const char* pressure = Str(names::kStrPressureDisplaySlot);
  const int mask = f.values_mask;
  switch (f.kind) {
    case 18: {
      if (NoValue(o, flow)) return {};
      const auto v = Real(o, flow);
      if (!v) return {};
      // The magnitude is shown, so a flow of -5 reads the same as one of 5.
      return Formatted(names::kStrDisplayFormat, DisplayFlow(std::fabs(*v)), FlowUnitText(), mask);
    }
    case 29: {
      const char* slot = Str(names::kStrValueSlot);
      if (NoValue(o, slot)) return {};
      const auto v = Real(o, slot);
      if (!v) return {};
      // The null unit keeps this text a bare number even when the mask asks for units.
      return Formatted(names::kStrSecondDisplayFormat, std::fabs(*v), nullptr, mask);
    }
    case 19:
    case 21: {
      if (NoValue(o, pressure)) return {};
      const auto v = Real(o, pressure);
      if (!v) return {};
      double shown = DisplayPressure(*v);
      // Limited after the conversion to the display unit, so the floor of 0 applies to the number
      // shown: -0.3 becomes 0.
      shown = f.kind == kDrawKindFlowDisplay ? SoftLimitBelow(shown) : std::max(shown, 0.0);
      return Formatted(names::kStrDisplayFormat, shown, PressureUnitText(), mask);
    }
    case 20:
    case 30: {
      // These kinds show the pressure of the object attached to them, not their own. With none
      // attached, kDrawKindTemperatureDisplay shows nothing while kDrawKindPressureDisplay goes on
      // with a pressure of 0; an attached object marked as having no value silences both.
      KbObject* attached = SymbolFrameObject(o);
      if (f.kind == kDrawKindTemperatureDisplay && (!attached || NoValue(attached, pressure)))
        return {};
      if (f.kind == kDrawKindPressureDisplay && attached && NoValue(attached, pressure)) return {};
      const double v = attached ? Real(attached, pressure).value_or(0.0) : 0.0;
      const double shown = std::max(DisplayPressure(v), 0.0);
      return Formatted(f.kind == kDrawKindPressureDisplay ? names::kStrDisplayFormat
                                                          : names::kStrThirdDisplayFormat,
                       shown, PressureUnitText(), mask);
    }
    default:
      return {};
  }
}

void DrawValueDisplay(const ComponentFrame& f) {
  if (!f.running || f.knowledge_base_sheet) return;
  const std::string text = ValueDisplayText(f);
  if (text.empty()) return;
  // Added as doubles, so a corner near the integer limits cannot overflow before it is clamped.
  const platform::Point centre{ClampedUnits(static_cast<double>(f.x) + f.half_width),
                               ClampedUnits(static_cast<double>(f.y) + f.half_height)};
  GetPainterDrawing().Label(f.sheet, f.angle, f.mark, 0, kWindowBackground, centre, Offset(f.kind),
                            kCentred, text.c_str(), -1, 0);
}

void DrawExtraPortTexts(const ComponentFrame& f, ExtraPortTexts which) {
  if (!f.port_labels || f.knowledge_base_sheet || GetSymbolPaintOptions().preview_mode) return;
  KbObject* o = f.object;
  const platform::Point centre{ClampedUnits(static_cast<double>(f.x) + f.half_width),
                               ClampedUnits(static_cast<double>(f.y) + f.half_height)};
  const double width = kb::ReadSlot<int>(o, Str(names::kStrSymbolWidthSlot)).value_or(0);
  // Completes the component's angle to a full turn: 90 gives 270 and 270 gives 90. Other angles
  // give 0.
  const int text_angle = f.angle == 90 || f.angle == 270 ? 360 - f.angle : 0;
  for (int slot : {names::kStrPortTextSlot1, names::kStrPortTextSlot2}) {
    if (slot == names::kStrPortTextSlot2 && which == ExtraPortTexts::kFirstOnly) break;
    const char* text = kb::SlotText(o, Str(slot));
    // An empty first text does not keep the second from being drawn.
    if (!text || !*text) continue;
    const double fx = kb::ReadFacet<int>(o, Str(slot), Sym(names::kSymXFacet)).value_or(0);
    const double fy = kb::ReadFacet<int>(o, Str(slot), Sym(names::kSymYFacet)).value_or(0);
    // The facets hold whole units, while the width slot is already in drawing units: an x of 10
    // with a width of 2048 gives 10240 - 2048 = 8192. Missing facets and a missing width count 0.
    GetDetailDrawing().TurnedLabel(f.sheet, f.angle, f.mark, centre,
                                   {ClampedUnits(fx * 1024 - width), ClampedUnits(fy * 1024)}, text,
                                   kCentred, kNoBackground, false, text_angle);
  }
}

}  // namespace view
