/*
 * Draws a component whose symbol is a linked list of drawing records held in its knowledge-base
 * object. EmbeddedDrawingList picks the list for the present switching state, and
 * DrawEmbeddedDrawing walks it from head to tail, handing each record to the matching symbol
 * drawing call. Record coordinates count from the symbol's top-left corner; they are shifted to
 * count from its centre, and the frame passed along carries the centre and the angle. Sums and
 * differences of coordinates are formed in wider types and clamped on the way back to int, so
 * extreme values do not wrap.
 */
#include "view/embedded_drawing.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kb/kb_value.h"
#include "kb/ports_slot_access.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/dxf_primitive.h"
#include "view/actuating_elements.h"
#include "view/component_detail_services.h"
#include "view/component_state.h"
#include "view/state_diagram_layout.h"
#include "view/symbol_drawing.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {

// Present on drawings of the function-diagram editor: circles stay circles, texts always show.
constexpr const char* kEditorDrawingSlot = "dsd_prim_list";
constexpr int kGreyCircle = 0xC0C0C0;
// One above 0xFFFFFF, the largest 24-bit colour, so no real background colour can be equal to it.
constexpr int kNoBackground = 0x1000000;
constexpr int kTextBoxPad = 3072;

// Accepts a null or empty slot name and answers null, so callers can pass a failed lookup straight
// in.
DxfPrimitive* ListIn(KbObject* o, const char* slot) {
  if (!slot || !*slot) return nullptr;
  const KbFacet* facet = FindSlotValueFacet(o, slot);
  // Lists are kept as bare words; a value of any type is no list.
  if (!facet || facet->type != kKbNone || !facet->value) return nullptr;
  return kb::PointerOf<DxfPrimitive>(facet->value);
}

// Adds a horizontal code (1, 2 or 16) and a vertical one (4, 8 or 16) into the label's flags:
// h_justify 2 with v_align 3 gives 2 + 4 = 6. The three outputs are zeroed first, so a branch sets
// only what it needs.
int TextFlags(const DxfTextPrimitive& t, int* dx, int* dy, int* box_width, int sheet) {
  int horizontal;
  switch (t.h_justify) {
    case 0:
      horizontal = 1;
      break;
    case 2:
      horizontal = 2;
      break;
    case 1:
    case 3:
    case 4:
    case 5:
      horizontal = 16;
      break;
    default:
      horizontal = 1;
  }
  *dx = *dy = *box_width = 0;
  if (t.v_align == 3) return horizontal + 4;
  if (t.v_align == 2) {
    if (t.rotation == 0) {
      // Only unturned text gets a box width. The sum is made in 64 bits because the measured width
      // plus the pad could pass the int range before it is clamped.
      const std::int64_t width = std::int64_t{GetComponentDetailServices().MeasurePartsListText(
                                     sheet, t.text, t.height + 1)} +
                                 kTextBoxPad;
      *box_width = ClampedUnits(static_cast<double>(width));
      return horizontal + 16;
    }
    return horizontal + 16;
  }
  if (t.v_align == 0) {
    // A fifth of the text height, scaled by 1024: height 5 gives a shift of 1024. The floating
    // factor keeps the product from overflowing an integer.
    const int shift = ClampedUnits(t.height * 1024.0 / 5);
    *dy = t.rotation == 180 ? -shift : shift;
    if (t.rotation == 90) *dx = shift;
    if (t.rotation == 270) *dx = -shift;
  }
  return horizontal + 8;
}

}  // namespace

// Tries the most specific list first: for push buttons the one chosen by element or switch type,
// then the one named by the state's facet, last the default slot. A step that finds no list falls
// through to the next.
DxfPrimitive* EmbeddedDrawingList(KbObject* o) {
  if (const char* state_slot = kb::SlotText(o, Sym(names::kSymSwitchSlot))) {
    if (const char* state = kb::SlotText(o, state_slot)) {
      // Built before the actuator selection, which gets the address of state; the lookup further
      // down therefore still uses the facet of the state first read.
      const std::string facet = std::string(Str(names::kStrStatePrefix)) + state;
      // Push buttons take the list their actuating element or their switch type names.
      if (IsOfDrawKind(o, kDrawKindMakePushButton) || IsOfDrawKind(o, kDrawKindBreakPushButton)) {
        const char* designation = kb::SlotText(o, Str(names::kStrDesignationSlot));
        KbObject* element =
            designation && *designation ? FindVariantObject(o, designation) : nullptr;
        const char* chosen =
            element ? SelectActuatorFacet(o, element, state_slot,
                                          kb::SlotText(o, Str(names::kStrMarkedStateSlot)),
                                          facet.c_str(), &state)
                    : SelectSwitchTypeFacet(o, facet.c_str(), nullptr);
        if (DxfPrimitive* list = ListIn(o, chosen)) return list;
      }
      // The facet does not hold the list itself: its value is the name of another slot, which
      // ListIn then reads.
      if (const KbFacet* named = FindFacetRecord(o, state_slot, facet.c_str())) {
        if (DxfPrimitive* list = ListIn(o, kb::TextOf({named->type, named->value}))) return list;
      }
    }
  }
  return ListIn(o, Str(names::kStrDrawingListSlot));
}

void DrawEmbeddedDrawing(const ComponentFrame& f) {
  KbObject* o = f.object;
  const DxfPrimitive* p = EmbeddedDrawingList(o);
  if (!p) return;
  const bool editor = FindSlotValueFacet(o, kEditorDrawingSlot) != nullptr;
  // On a quarter turn the frame's width is the drawing's own height, so the halves swap. With
  // half_width 10, half_height 30 and angle 90, a is 30 and b is 10, and the record point (60, 0)
  // becomes (30, -10).
  const bool quarter = f.angle == 90 || f.angle == 270;
  const std::int64_t a = quarter ? f.half_height : f.half_width;
  const std::int64_t b = quarter ? f.half_width : f.half_height;
  const SymbolFrame at{f.sheet,
                       f.angle,
                       f.mark,
                       {ClampedUnits(static_cast<double>(f.x) + f.half_width),
                        ClampedUnits(static_cast<double>(f.y) + f.half_height)}};
  auto point = [&](int x, int y) -> SymbolPoint {
    return {ClampedUnits(static_cast<double>(x - a)), ClampedUnits(static_cast<double>(y - b))};
  };
  for (; p; p = p->next) {
    switch (p->type) {
      case kDxfPrimitiveLine: {
        const auto& l = static_cast<const DxfLinePrimitive&>(*p);
        // Plain lines carry no style of their own and are drawn in colour 0, one unit wide.
        DrawSymbolLine(at, point(l.x1, l.y1), point(l.x2, l.y2), Stroke{0, 1, kPenStyleSolid});
        break;
      }
      case kDxfPrimitiveStyledLine: {
        const auto& l = static_cast<const DxfStyledLinePrimitive&>(*p);
        const SymbolPoint from = point(l.x1, l.y1), to = point(l.x2, l.y2);
        // The patterned styles pass only the colour on; the record's width counts for solid lines
        // alone.
        if (l.style == kDxfStyleDashed)
          DrawDashedLine(at, from, to, l.colour);
        else if (l.style == kDxfStyleDotted)
          DrawDottedLine(at, from, to, l.colour);
        else if (l.style == kDxfStyleDashDot)
          DrawDashDotLine(at, from, to, l.colour);
        else
          DrawSymbolLine(at, from, to, Stroke{l.colour, l.width, kPenStyleSolid});
        break;
      }
      case kDxfPrimitiveCircle: {
        const auto& c = static_cast<const DxfCirclePrimitive&>(*p);
        // The sign is dropped in double, where negating the lowest int cannot overflow.
        const int radius = ClampedUnits(std::fabs(static_cast<double>(c.radius)));
        // Grey circles of converted drawings stand for connection dots.
        if (c.colour == kGreyCircle && !editor)
          DrawFilledDot(at, point(c.cx, c.cy), radius, 0, 0);
        else
          DrawSymbolCircle(at, point(c.cx, c.cy), radius, c.colour);
        break;
      }
      case kDxfPrimitiveArc: {
        const auto& c = static_cast<const DxfArcPrimitive&>(*p);
        // A negative radius (a mirrored insertion) draws where the export writes it.
        const DxfArcSweep arc = PositiveDxfArc(c.radius, c.start, c.end);
        DrawSymbolArc(at, point(c.cx, c.cy), arc.radius, {arc.start, arc.end}, c.colour);
        break;
      }
      case kDxfPrimitiveSolid: {
        const auto& s = static_cast<const DxfSolidPrimitive&>(*p);
        DrawQuadrilateral(
            at, {point(s.x1, s.y1), point(s.x2, s.y2), point(s.x3, s.y3), point(s.x4, s.y4)},
            s.colour, s.colour);
        break;
      }
      case kDxfPrimitiveDot: {
        const auto& d = static_cast<const DxfDotPrimitive&>(*p);
        DrawFilledDot(at, point(d.cx, d.cy), d.size, d.colour, d.colour);
        break;
      }
      case kDxfPrimitiveText: {
        const auto& t = static_cast<const DxfTextPrimitive&>(*p);
        // This break leaves the switch, not the loop: a text that is hidden or null is skipped and
        // the records after it are still drawn.
        if (!(f.port_labels || editor) || !t.text) break;
        int dx, dy, width;
        const int flags = TextFlags(t, &dx, &dy, &width, f.sheet);
        const SymbolPoint anchor = point(t.x, t.y);
        DrawSymbolLabel(at,
                        {ClampedUnits(static_cast<double>(anchor.x) + dx),
                         ClampedUnits(static_cast<double>(anchor.y) + dy)},
                        t.text, TextStyle{t.height, flags},
                        LabelStyle{t.colour, kNoBackground, t.rotation, false, width});
        break;
      }
      default:
        return;  // an unknown record ends the list
    }
  }
}

}  // namespace view
