/*
 * Draws one gauge module on its sheet and returns the symbol name to show for it. DrawGaugeModule
 * reads the module's letters and values, moves one shared gauge object onto the module, and has
 * that object drawn eight times, each time with another picture and reading. The symbol and the
 * lamp are worked out afterwards and do not depend on the shared object being found. The small
 * readers above it turn absent slots and dead ports into a reading marked none, so incomplete data
 * needs no special path.
 */
#include "view/gauge_module.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "kb/symbol_frame.h"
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

constexpr int kLampColour = 0xFFFF;
constexpr double kLampLit = 0.1;
constexpr int kLampRadius = 6144;
constexpr int kNoFill = 0x1000000;

// A default Reading means no value; value counts only when none is false.
struct Reading {
  double value = 0.0;
  bool none = true;
};

// The string table entry must be a format with one int in it. Results longer than 63 characters
// are cut.
std::string Numbered(int format_entry, int i) {
  char name[64];
  std::snprintf(name, sizeof name, Str(format_entry), i);
  return name;
}

// A value slot; one with its no-value facet (or of another type) is none.
Reading Value(KbObject* o, const char* slot) {
  // The facet wins over any number still stored in the slot.
  if (HasFacet(o, slot, Str(names::kStrNoValueFacet))) return {};
  // An infinite or NaN number is shown as 0 but still counts as a reading.
  if (auto v = kb::ReadSlot<double>(o, slot)) return {std::isfinite(*v) ? *v : 0.0, false};
  if (auto v = kb::ReadSlot<int>(o, slot)) return {static_cast<double>(*v), false};
  return {};
}

// The pressure at element `n` (1-based) of the module's port list; a dead link is none.
Reading PortPressure(KbObject* o, int n) {
  KbObject* port =
      kb::ReadSlotElement<KbObject*>(o, Sym(names::kSymPortList), n - 1).value_or(nullptr);
  if (!port || !IsValidObject(port)) return {};
  return Value(port, Str(names::kStrPortPressureSlot));
}

// A missing text gives a zero character, which matches neither 'B' nor 'O' in the tests below.
char Letter(KbObject* o, int n) {
  const char* text = kb::SlotText(o, Numbered(names::kStrGaugeLetterFormat, n).c_str());
  return text ? text[0] : '\0';
}

}  // namespace

const char* DrawGaugeModule(const ComponentFrame& f, const char* name) {
  KbObject* o = f.object;
  if (f.knowledge_base_sheet) return name;
  const bool first_class = IsInstanceOf(o, Str(names::kStrGaugeClass1)) != 0;
  if (!first_class && !IsInstanceOf(o, Str(names::kStrGaugeClass2))) return name;
  const char first = Letter(o, 1), second = Letter(o, 2), third = Letter(o, 3);
  Reading values[4];
  for (int i = 0; i < 4; ++i)
    values[i] = Value(o, Numbered(names::kStrGaugeValueFormat, i + 1).c_str());
  const bool b2 = second == 'B';

  // Found by name on every call: a knowledge-base reload replaces it.
  KbObject* gauge = FindObject(Str(names::kStrGaugeObject));
  if (gauge && IsValidObject(gauge) && gauge != o) {
    // The shared gauges sit where the module sits; one module's seat is not left for the next.
    if (KbObject* seat = SymbolFrameObject(o))
      kb::SetSlot(gauge, Str(names::kStrSymbolFrameSlot), seat);
    else
      DropSymbolFrame(gauge);
    // The draw calls below get the gauge and not the module, so seat, angle, mark and box must all
    // be copied before the loop.
    kb::SetSlot(gauge, Sym(names::kSymAngle), f.angle);
    gauge->mark = f.mark;
    for (int i = 0; i < 4; ++i) gauge->box[i] = o->box[i];
    const char* pictures[8];
    pictures[0] = Str(names::kStrGaugePicture1);
    pictures[1] = first == 'B' ? "pg1_g10.pic" : "pg1_g10r.pic";
    if (first_class) {
      pictures[2] = Str(names::kStrGaugePicture2);
      pictures[3] = Str(names::kStrGaugePicture3);
      pictures[4] = Str(names::kStrGaugePicture4);
      pictures[5] = b2 ? "pg1_l15.pic" : "pg1_l15r.pic";
      pictures[6] = Str(names::kStrGaugePicture5);
      pictures[7] = b2 ? "pg1_g2.pic" : "pg1_g2r.pic";
    } else {
      pictures[2] = Str(names::kStrGaugePicture6);
      pictures[3] = Str(names::kStrGaugePicture7);
      pictures[4] = Str(names::kStrGaugePicture8);
      // For this class the second letter 'B' picks the names ending in r, the reverse of the first
      // class.
      pictures[5] = b2 ? "pg2_l15r.pic" : "pg2_l15.pic";
      pictures[6] = b2 ? "pg2_g7r.pic" : "pg2_g7.pic";
      pictures[7] = Str(names::kStrGaugePicture9);
    }
    // Paired with pictures by index, so both arrays must keep the same order: pictures[5] shows
    // values[3] and pictures[1] the pressure of port 9.
    const Reading order[8] = {values[0],          PortPressure(o, 9), values[1],
                              PortPressure(o, 2), values[2],          values[3],
                              PortPressure(o, 6), PortPressure(o, 1)};
    for (int i = 0; i < 8; ++i) {
      DrawHelperObjectInState(f.sheet, f.running, gauge, order[i].value, order[i].none, pictures[i],
                              f.x, f.y);
    }
  }

  const char* chosen = name;
  if ((second == 'B' || second == 'O') && (third == 'B' || third == 'O')) {
    // The letters form a three-bit number with 'B' as 1, so B, O, B gives 4 + 0 + 1 = 5. The first
    // letter may be anything; what is not 'B' counts as 0.
    const int index = (first == 'B' ? 4 : 0) + (second == 'B' ? 2 : 0) + (third == 'B' ? 1 : 0);
    const char* symbol = kb::SlotText(o, Numbered(names::kStrGaugeSymbolFormat, index).c_str());
    // A module without text in that slot keeps the name passed in.
    if (symbol) chosen = symbol;
  }

  // The sums are made in double, where large coordinates cannot overflow an int, and are then
  // limited by ClampedUnits.
  const platform::Point lamp{ClampedUnits(static_cast<double>(f.x) + f.half_width + 67584),
                             ClampedUnits(static_cast<double>(f.y) + f.half_height - 39936)};
  PainterDrawing& draw = GetPainterDrawing();
  // Lit only while running and strictly above 0.1. A first value that is none, or a stopped run,
  // gives the unfilled ellipse of the same radius.
  if (f.running && !values[0].none && values[0].value > kLampLit)
    draw.FilledDot(f.sheet, f.mark, lamp, kLampRadius, kLampColour, 0);
  else
    draw.EllipseArc(f.sheet, 0, f.mark, lamp, kLampRadius, kLampRadius, 0, 0, 0, 2, kNoFill);
  return chosen;
}

}  // namespace view
