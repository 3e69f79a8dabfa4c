// The hover highlight the circuit model asks for while a sheet is edited: the object under the
// pointer outlined in the highlight colour a little outside its box, taken away (its area
// repainted at once) when the pointer leaves it. Lines and connection points are left to the
// view, which marks them itself in their status colour.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/program/program_circuit_host.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "view/gdi_cache.h"
#include "view/primitive_drawer.h"
#include "view/symbol_drawing.h"

namespace {

// Blue (0x0078D7 as red, green, blue; the model's colours are stored blue first).
constexpr int kHoverHighlightColour = 0xD77800;
// Drawn this far outside the box (drawing units), so that it marks the symbol without covering
// it; the repaint that takes it away reaches a unit further.
constexpr int kHoverOutline = 2048;
constexpr int kHoverRepaintMargin = kHoverOutline + 1024;

int HoverEdge(int v, int by) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} + by, INT_MIN, INT_MAX));
}

}  // namespace

void ProgramCircuitHost::ShowHoverHighlight(int sheet, KbObject* object) {
  if (!IsValidObject(object) || IsLineSegmentObject(object) || IsConnectionObject(object)) {
    ClearHoverHighlight();
    return;
  }
  const HoverHighlight now{
      sheet,
      {std::min(object->box[0], object->box[2]), std::min(object->box[1], object->box[3]),
       std::max(object->box[0], object->box[2]), std::max(object->box[1], object->box[3])}};
  if (hover_.sheet > 0 && !(hover_ == now)) ClearHoverHighlight();
  hover_ = now;
  // Drawn again on every call: a repaint of the area since the last one took it away.
  const int x1 = HoverEdge(now.box[0], -kHoverOutline), y1 = HoverEdge(now.box[1], -kHoverOutline);
  const int x2 = HoverEdge(now.box[2], kHoverOutline), y2 = HoverEdge(now.box[3], kHoverOutline);
  DrawRotatedRect(SymbolFrame{sheet, 0, 0, {x1, y1}}, {0, 0, x2 - x1, y2 - y1},
                  Stroke{kHoverHighlightColour, 0, kPenStyleSolid},
                  FillStyle{kColourNone, kFillSolid});
}

void ProgramCircuitHost::ClearHoverHighlight() {
  if (hover_.sheet <= 0) return;
  const HoverHighlight gone = hover_;
  hover_ = HoverHighlight{};
  RedrawSheetRect(gone.sheet, HoverEdge(gone.box[0], -kHoverRepaintMargin),
                  HoverEdge(gone.box[1], -kHoverRepaintMargin),
                  HoverEdge(gone.box[2], kHoverRepaintMargin),
                  HoverEdge(gone.box[3], kHoverRepaintMargin), true);
}
