#include "view/view_hit_test.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "kb/circuit_host.h"
#include "kb/draw_primitive.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "view/gdi_cache.h"
#include "view/primitive_drawer.h"
#include "view/sheet_painter.h"
#include "view/symbol_drawing.h"
#include "view/symbol_values.h"
#include "view/view_host.h"

namespace {

constexpr int kUnit = 1024;
constexpr int kWiden = 1024;
constexpr int kLibraryNarrow = 4096;
constexpr int kHighlightMargin = 2048;
constexpr int kDotLimit = 6144;  // half size of the largest box shown as a dot
constexpr int kDotInset = 2048;

struct HoverHighlight {
  int sheet = 0;
  HitBox box;
};
HoverHighlight hover;

HitBox BoxOf(const DrawPrimitive& r) { return {r.x1, r.y1, r.x2, r.y2}; }

bool SameBox(const HitBox& a, const HitBox& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

int Clamp(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void RedrawBox(int sheet, const HitBox& box, int margin, bool now) {
  GetCircuitHost().RedrawSheetRect(sheet, Clamp(std::int64_t{std::min(box.x1, box.x2)} - margin),
                                   Clamp(std::int64_t{std::min(box.y1, box.y2)} - margin),
                                   Clamp(std::int64_t{std::max(box.x1, box.x2)} + margin),
                                   Clamp(std::int64_t{std::max(box.y1, box.y2)} + margin), now);
}

// An unfilled drawn rectangle (a drawing's frame, say) shows only its outline: a press well
// inside it, beyond the reach of its edge handles, lies on the empty sheet, where a band starts.
// Once selected it is grabbed anywhere inside, so that it can still be moved.
bool InsideHollowRect(const DrawPrimitive& r, int x, int y) {
  if ((r.flags & kPrimitiveCadFrame) == 0 || r.mark == 1) return false;
  KbObject* o = ObjectTableEntry(r.object_index);
  if (o == nullptr || !IsCadRectObject(o)) return false;
  const kb::TypedWord filled = kb::ReadSlotWord(o, circuit_slots::Str(names::kStrFilledSlot));
  if ((filled.type == kKbInt || filled.type == kKbBoolean) && filled.word != 0) return false;
  // A state diagram draws its plot inside its frame.
  if (IsInstanceOf(o, circuit_slots::Str(names::kStrDiagramFrameKind))) return false;
  const std::int64_t left = std::min(r.x1, r.x2), right = std::max(r.x1, r.x2);
  const std::int64_t top = std::min(r.y1, r.y2), bottom = std::max(r.y1, r.y2);
  return x >= left + kHandleReach && x <= right - kHandleReach && y >= top + kHandleReach &&
         y <= bottom - kHandleReach;
}

}  // namespace

int HandleCodeAt(const HitBox& box, int x, int y) {
  auto near = [](int a, int b) { return std::llabs(static_cast<long long>(a) - b) < kHandleReach; };
  return kHandleRight * near(x, box.x2) + kHandleLeft * near(x, box.x1) +
         kHandleTop * near(y, box.y1) + kHandleBottom * near(y, box.y2);
}

bool PointHitsBox(const HitBox& box, int x, int y, bool library_box) {
  const std::int64_t m = library_box ? -kLibraryNarrow : kWiden;
  // Lines keep their ends in drawing order: a wire drawn upwards has y1 below y2.
  const std::int64_t left = std::min(box.x1, box.x2), right = std::max(box.x1, box.x2);
  const std::int64_t top = std::min(box.y1, box.y2), bottom = std::max(box.y1, box.y2);
  return x >= left - m && x <= right + m && y >= top - m && y <= bottom + m;
}

std::int64_t HitDistance(const HitBox& box, int x, int y) {
  const std::int64_t cx = (std::int64_t{box.x1} + box.x2) / 2;
  const std::int64_t cy = (std::int64_t{box.y1} + box.y2) / 2;
  const std::int64_t dx = (cx - x) / kUnit;
  const std::int64_t dy = (cy - y) / kUnit;
  if (box.x1 == box.x2 || box.y1 == box.y2) {
    const std::int64_t d = std::min(dx, dy);
    return d * d;
  }
  return dx * dx + dy * dy;
}

bool BoxHoldsBox(const HitBox& outer, const HitBox& inner) {
  return std::min(outer.x1, outer.x2) <= std::min(inner.x1, inner.x2) &&
         std::max(outer.x1, outer.x2) >= std::max(inner.x1, inner.x2) &&
         std::min(outer.y1, outer.y2) <= std::min(inner.y1, inner.y2) &&
         std::max(outer.y1, outer.y2) >= std::max(inner.y1, inner.y2);
}

bool BandHoldsBox(const HitBox& band, const HitBox& box) {
  const std::int64_t bl = std::min(band.x1, band.x2), br = std::max(band.x1, band.x2);
  const std::int64_t bt = std::min(band.y1, band.y2), bb = std::max(band.y1, band.y2);
  const std::int64_t l = std::min(box.x1, box.x2), r = std::max(box.x1, box.x2);
  const std::int64_t t = std::min(box.y1, box.y2), b = std::max(box.y1, box.y2);
  const std::int64_t w3 = (r - l) / 3, h3 = (b - t) / 3;
  return l + w3 >= bl && br >= r - w3 && t + h3 >= bt && bb >= b - h3;
}

bool IsSheetEditable(int sheet) {
  CircuitHost& host = GetCircuitHost();
  return host.GetSheetType(sheet) != 0 && host.GetSheetRunState(sheet) == 0;
}

DrawPrimitive* FindObjectAtPoint(int sheet, int x, int y, int* handle, bool skip_selected) {
  DrawPrimitive* best = nullptr;
  int best_priority = -1;
  std::int64_t best_distance = std::numeric_limits<int>::max();
  for (DrawPrimitive* r = EnumSheetObjects(sheet, 0); r; r = EnumSheetObjects(sheet, 1)) {
    if ((r->flags & 0x001) == 0 || r->order_key < best_priority) continue;
    if (skip_selected && r->mark == 1) continue;
    if (!PointHitsBox(BoxOf(*r), x, y, (r->flags & kPrimitiveLibraryBox) != 0)) continue;
    if (InsideHollowRect(*r, x, y)) continue;
    const std::int64_t d = HitDistance(BoxOf(*r), x, y);
    // What lies wholly inside the best so far and ranks above it was drawn on top of it: a
    // component inside a frame drawn before it takes the press even where the point lies
    // nearer the frame's centre. A port on a component's edge is not inside it, so there the
    // nearer centre decides.
    const bool on_top =
        best != nullptr && r->order_key > best_priority && BoxHoldsBox(BoxOf(*best), BoxOf(*r));
    if (on_top || d < best_distance) {
      best = r;
      best_distance = d;
      best_priority = r->order_key;
    }
  }
  // The old highlight goes when the pointer left it.
  if (hover.sheet > 0 &&
      (!best || best->sheet_row != hover.sheet || !SameBox(BoxOf(*best), hover.box))) {
    RedrawBox(hover.sheet, hover.box, kHighlightMargin, true);
    hover.sheet = 0;
  }
  if (best && best->status_color != kStatusNone) {
    // Lines get an outline in their status colour, small square boxes (ports) a dot.
    const int w = best->x2 - best->x1, h = best->y2 - best->y1;
    const std::int64_t half_w = std::llabs(static_cast<long long>(w)) / 2;
    const std::int64_t half_h = std::llabs(static_cast<long long>(h)) / 2;
    bool drawn = false;
    if (half_w == 0 || half_h == 0) {
      DrawRotatedRect(SymbolFrame{best->sheet_row, 0, 0, {best->x1, best->y1}}, {0, 0, w, h},
                      Stroke{best->status_color, 0, kPenStyleSolid},
                      FillStyle{kColourNone, kFillSolid});
      drawn = true;
    } else if (half_w == half_h && half_w <= kDotLimit) {
      const SymbolPoint centre{Clamp((std::int64_t{best->x1} + best->x2) / 2),
                               Clamp((std::int64_t{best->y1} + best->y2) / 2)};
      DrawFilledDot(SymbolFrame{best->sheet_row, 0, 0, {0, 0}}, centre,
                    static_cast<int>(half_w) - kDotInset, 0x000000, best->status_color);
      drawn = true;
    }
    if (drawn) {
      hover.sheet = best->sheet_row;
      hover.box = BoxOf(*best);
    }
  }
  if (handle) {
    *handle = best && (best->flags & kPrimitiveCadFrame) != 0 && IsSheetEditable(best->sheet_row)
                  ? HandleCodeAt(BoxOf(*best), x, y)
                  : kHandleNone;
  }
  return best;
}

void ResetHoverHighlight() { hover = HoverHighlight{}; }
int HoverHighlightSheet() { return hover.sheet; }
HitBox HoverHighlightBox() { return hover.box; }

int UpdateRubberBandSelection(int sheet, int sx, int sy, int x, int y) {
  const HitBox band{sx, sy, x, y};
  int changed = 0;
  int selected = 0;
  for (DrawPrimitive* r = EnumSheetObjects(sheet, 0); r; r = EnumSheetObjects(sheet, 1)) {
    const bool inside = BandHoldsBox(band, BoxOf(*r));
    const bool toggled = r->view_toggle != 0;
    if (inside != toggled) {
      if (r->mark == 1) {
        DeselectObject(r->object_index, -1, -1);
        r->view_toggle = inside ? 1 : 0;
        ++changed;
      } else if (ClickObject(r->object_index, -1, -1, 0, 1)) {
        r->view_toggle = inside ? 1 : 0;
        ++changed;
      }
      // Shown together once the band has been worked through (one paint, not one each).
      RedrawBox(sheet, BoxOf(*r), kWiden, false);
    }
    if (r->mark == 1) ++selected;
  }
  GetViewHost().SetPaneText(1, "|" + std::to_string(selected));
  return changed;
}

void ClearRubberBandToggles(int sheet) {
  for (DrawPrimitive* r = EnumSheetObjects(sheet, 0); r; r = EnumSheetObjects(sheet, 1)) {
    r->view_toggle = 0;
  }
}

DrawPrimitive* FindFirstSelectedPrimitive(int sheet) {
  for (DrawPrimitive* r = EnumSheetObjects(sheet, 0); r; r = EnumSheetObjects(sheet, 1)) {
    if (r->mark == 1) return r;
  }
  return nullptr;
}
