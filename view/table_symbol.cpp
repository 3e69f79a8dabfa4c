#include "view/table_symbol.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "kb/ports_slot_access.h"
#include "kb/symbol_port_table.h"
#include "kb/symbol_frame.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "view/component_ports.h"
#include "view/gauge_module.h"
#include "view/component_state.h"
#include "view/state_diagram_layout.h"
#include "view/state_symbols.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_extras.h"
#include "view/symbol_drawing.h"
#include "view/symbol_paint_options.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {

constexpr int kWidestKnowledgeBaseSymbol = 122879;
constexpr int kHighestKnowledgeBaseSymbol = 61439;
constexpr std::int64_t kWidthScaleLimit = 11059200;
constexpr std::int64_t kHeightScaleLimit = 5529600;
constexpr int kWidestLine = 4;
constexpr int kPortCentre = 5120;
// Where a T-junction's point sits in its box, as its dot is drawn.
constexpr int kJunctionPointOffset = 6144;
constexpr int kDrawKindLamp = 14;

// A coordinate of an element at scale s, held to the int range.
int Scaled(std::int32_t v, double s) { return ClampedUnits(v * s); }

// dot_colour: the fill of every dot (a colour indicator's), or -1 for the element's own;
// glass_colour: the fill of every circle (a lamp's), or -1 for none.
void DrawElement(const SymbolFrame& at, const SymbolElement& e, double s, int colour, int width,
                 int dot_colour, int glass_colour) {
  const SymbolPoint p1{Scaled(e.x1, s), Scaled(e.y1, s)};
  const SymbolPoint p2{Scaled(e.x2, s), Scaled(e.y2, s)};
  switch (e.kind) {
    case kElementLine:
      DrawSymbolLine(at, p1, p2, Stroke{colour, width, kPenStyleSolid});
      break;
    case kElementRect:
      DrawRotatedRect(at, {p1.x, p1.y, p2.x, p2.y}, Stroke{colour, width, kPenStyleSolid},
                      FillStyle{});
      break;
    case kElementCircle:
      if (glass_colour >= 0)
        DrawFilledDot(at, p1, Scaled(e.w3, s), colour, glass_colour);
      else
        DrawSymbolCircle(at, p1, Scaled(e.w3, s), colour);
      break;
    case kElementArc:
      DrawSymbolArc(at, p1, Scaled(e.w3, s), {e.w1, e.w2}, colour);
      break;
    case kElementDot:
      DrawFilledDot(at, p1, Scaled(e.w3, s), dot_colour >= 0 ? dot_colour : e.w4,
                    dot_colour >= 0 ? dot_colour : e.w4);
      break;
    case kElementPolygon:
      DrawQuadrilateral(at,
                        {p1, p2, SymbolPoint{Scaled(e.w3, s), Scaled(e.w4, s)},
                         SymbolPoint{Scaled(e.w1, s), Scaled(e.w2, s)}},
                        colour, colour);
      break;
    case kElementLineStyle3:
      DrawDashedLine(at, p1, p2, colour);
      break;
    case kElementLineStyle5:
      DrawDashDotLine(at, p1, p2, colour);
      break;
    default:
      break;  // ports are drawn with the component's ports
  }
}

// A lamp shows the colour it lights in, once one is chosen: its glass is filled with it while
// the lamp is lit (its state has a symbol of its own). Off, the glass stays empty: filled, it
// would look lit.
int GlassColour(const ComponentFrame& f) {
  if (f.kind != kDrawKindLamp) return -1;
  if (ResolveStateSymbol(f.object, f.kind, nullptr) == nullptr) return -1;
  const auto colour = kb::ReadSlot<int>(f.object, Str(names::kStrLampColourSlot));
  return colour ? *colour & 0xFFFFFF : -1;
}

// Pistons move on every frame of a run: one of the default piston's class is always cached.
bool IsDefaultPiston(KbObject* o) {
  KbObject* piston = FindObject(Str(names::kStrDefaultPistonObject));
  if (!piston || piston->parent_count == 0 || !piston->parents[0]) return false;
  return IsInstanceOf(o, piston->parents[0]->name) != 0;
}

}  // namespace

int KnowledgeBaseSymbolScale(int width, int height) {
  if (width <= kWidestKnowledgeBaseSymbol && height <= kHighestKnowledgeBaseSymbol) return 100;
  std::int64_t scale = 100;
  if (width > kWidestKnowledgeBaseSymbol) scale = std::min(scale, kWidthScaleLimit / width);
  if (height > kHighestKnowledgeBaseSymbol) scale = std::min(scale, kHeightScaleLimit / height);
  return static_cast<int>(scale);
}

platform::Point SymbolOrigin(const ComponentFrame& f, const SymbolPortRecord& record, int scale) {
  KbObject* o = f.object;
  if (KbObject* host = SymbolFrameObject(o)) {
    return {ClampedUnits(host->box[0] + double{kPortCentre}),
            ClampedUnits(host->box[1] + double{kPortCentre})};
  }
  if (IsTriconnectionObject(o)) {
    // A junction's symbol is the point its wires meet at, where its dot is drawn: the middle
    // of a junction's own box. A junction taken from a library card keeps its class's larger
    // box, so neither that box's corner nor its middle is the point.
    return {ClampedUnits(o->box[0] + double{kJunctionPointOffset}),
            ClampedUnits(o->box[1] + double{kJunctionPointOffset})};
  }
  const double s = scale / 100.0;
  const double cx = static_cast<double>(f.x) + f.half_width;
  const double cy = static_cast<double>(f.y) + f.half_height;
  const double hw = f.half_width, hh = f.half_height;
  const char* symbol_slot = Sym(names::kSymSymbolName);
  const auto fx = kb::ReadFacet<int>(o, symbol_slot, Sym(names::kSymXFacet));
  const auto fy = kb::ReadFacet<int>(o, symbol_slot, Sym(names::kSymYFacet));
  double dx, dy;
  if (fx && fy) {
    const double x = *fx * s, y = *fy * s;
    switch (f.angle) {
      case 180:
        dx = -x, dy = -y;
        break;
      case 90:
        dx = y, dy = -x;
        break;
      case 270:
        dx = -y, dy = x;
        break;
      default:
        dx = x, dy = y;
    }
  } else {
    const double ox = record.x_offset * s, oy = record.y_offset * s;
    switch (f.angle) {
      case 180:
        dx = hw - ox, dy = hh - oy;
        break;
      case 90:
        dx = oy - hw, dy = hh - ox;
        break;
      case 270:
        dx = hw - oy, dy = ox - hh;
        break;
      default:
        dx = ox - hw, dy = oy - hh;
    }
  }
  return {ClampedUnits(cx + dx), ClampedUnits(cy + dy)};
}

platform::Rect SymbolCacheRect(const SymbolPortRecord& r, platform::Point origin, int angle) {
  const double x = origin.x, y = origin.y, ox = r.x_offset, oy = r.y_offset;
  const double w = r.width, h = r.height;
  double left, top, width, height;
  switch (angle) {
    case 90:
      left = x - oy, top = y + ox - w, width = h, height = w;
      break;
    case 180:
      left = x + ox - w, top = y + oy - h, width = w, height = h;
      break;
    case 270:
      left = x + oy - h, top = y - ox, width = h, height = w;
      break;
    default:
      left = x - ox, top = y - oy, width = w, height = h;
  }
  return {ClampedUnits(left), ClampedUnits(top), ClampedUnits(left + width),
          ClampedUnits(top + height)};
}

void DrawTableSymbol(const ComponentFrame& f, const char* name) {
  if (!name) return;
  name = DrawGaugeModule(f, SwappedPicture(f, name));
  const SymbolPortRecord* record = FindSymbolPortEntry(name);
  if (!record) return;
  KbObject* o = f.object;
  int scale = 100;
  if (f.knowledge_base_sheet) {
    scale = KnowledgeBaseSymbolScale(record->width, record->height);
    if (scale != 100) kb::SetSlot(o, Str(names::kStrScaleSlot), scale);
  }
  const platform::Point origin = SymbolOrigin(f, *record, scale);
  const int colour = kb::ReadSlot<int>(o, Str(names::kStrColourSlot)).value_or(0);
  const int width =
      std::clamp(kb::ReadSlot<int>(o, Sym(names::kSymLineWidth)).value_or(0), 0, kWidestLine);
  // A colour indicator's dots change with its slot: never from the cache.
  const bool dot_colour_class = IsInstanceOf(o, Str(names::kStrDotColourClass)) != 0;
  const int dot_colour =
      dot_colour_class ? kb::ReadSlot<int>(o, Str(names::kStrDotColourSlot)).value_or(0) & 0xFFFFFF
                       : -1;
  const int glass_colour = GlassColour(f);
  const bool cached = (record->element_count >= kCachedSymbolElements || IsDefaultPiston(o)) &&
                      scale == 100 && !dot_colour_class && glass_colour < 0 &&
                      !GetSymbolPaintOptions().fixed_size_output;
  const platform::Rect box = SymbolCacheRect(*record, origin, f.angle);
  const int w = box.right - box.left, h = box.bottom - box.top;
  // One cache entry per look: the colour and the width both go into the second key.
  const int look = (colour & 0xFFFFFF) | (width << 24);
  if (!cached || !DrawCachedSymbol(name, box.left, box.top, w, h, f.angle, look, 1)) {
    const SymbolFrame at{f.sheet, f.angle, f.mark, {origin.x, origin.y}};
    const double s = scale / 100.0;
    for (int i = 0; i < record->element_count; ++i)
      DrawElement(at, record->elements[i], s, colour, width, dot_colour, glass_colour);
    if (cached && IsRenderingCachedSymbol())
      FinishCachedSymbol(name, box.left, box.top, w, h, f.angle, look);
  }
  switch (f.kind) {
    case 18:
    case 19:
    case 20:
    case 21:
    case 29:
    case 30:
      DrawValueDisplay(f);
      break;
    default:
      break;
  }
  DrawComponentPorts(o, f.mark, f.angle, f.x, f.y, f.half_width, f.half_height);
  DrawExtraPortTexts(f);
}

}  // namespace view
