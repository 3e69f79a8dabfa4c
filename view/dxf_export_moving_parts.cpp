#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "kb/object_kind.h"
#include "kb/objects.h"
#include "view/component_state.h"
#include "view/cylinder_drawing.h"
#include "view/dxf_export_context.h"
#include "view/dxf_export_output.h"
#include "view/outline_list.h"
#include "view/paint_state.h"
#include "view/paint_state_hold.h"
#include "view/symbol_paint_options.h"

namespace {

constexpr int kMovingPartsShift = kDxfPlacementOffset;
constexpr int kSolidLine = 2;

// What the cylinder painter draws for the component (its piston with the rod, its spring), in
// sheet units as the drawing routines' outline records them; nothing reaches a screen or page:
// the draw target takes marked objects only and the component is drawn unmarked.
std::vector<std::string> PaintedMovingParts(int row, KbObject* o, int angle) {
  if (IsOutlineRecording()) return {};  // one recording at a time: the outline's own is first
  ComponentFrame f;
  f.sheet = row;
  f.object = o;
  f.x = o->box[0];
  f.y = o->box[1];
  f.half_width = static_cast<int>((static_cast<long long>(o->box[2]) - o->box[0]) / 2);
  f.half_height = static_cast<int>((static_cast<long long>(o->box[3]) - o->box[1]) / 2);
  f.angle = angle;
  f.mark = 0;
  f.circuit_sheet = true;
  view::PaintStateHold hold;
  ResetPaintState();
  SetDrawTarget(kDrawTargetMarkedCopy);
  SymbolPaintOptions& options = GetSymbolPaintOptions();
  // Every symbol drawn element by element, never blitted from the rendered-symbol cache.
  const bool fixed = options.fixed_size_output;
  options.fixed_size_output = true;
  const int mark = o->mark;
  o->mark = 0;
  BeginOutlineRecording(0, 0, 1);
  if (IsDxfObject(o))
    view::DrawDrawnCylinder(f);
  else
    view::DrawCylinder(f);
  std::vector<std::string> lines = OutlineLines();
  EndOutlineRecording();
  o->mark = mark;
  options.fixed_size_output = fixed;
  return lines;
}

}  // namespace

void WriteDxfMovingParts(DxfOutput& out, const DxfExportContext& c, KbObject* o, int angle,
                         const std::string& layer) {
  // Only a cylinder that names its piston: one that does not is reported by the sheet, and an
  // export is no place to report it again (a piston itself is such an object).
  const bool table_cylinder =
      ComponentDrawKind(o) == kDrawKindCylinder && view::KnownCylinderPiston(o) != nullptr;
  if (!table_cylinder && !IsDxfObject(o)) return;
  const std::vector<std::string> lines = PaintedMovingParts(c.row, o, angle);
  // Sheet points are handed to the writers at a position that turns their placement into the
  // wires' own: x - 10,240 and (ymin + ymax - y) + 10,240.
  const long long flip = static_cast<long long>(c.ymin) + c.ymax + kMovingPartsShift;
  if (flip > INT_MAX || flip < INT_MIN) return;
  const int x = -kMovingPartsShift, y = static_cast<int>(flip);
  const char* l = layer.c_str();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int v[6] = {};
    const int n = std::sscanf(lines[i].c_str(), "%d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3],
                              &v[4], &v[5]);
    switch (v[0]) {
      case kOutlineLine:
      case kOutlineStyledLine:
        if (n >= 5) out.Line(0, x, y, v[1], v[2], v[3], v[4], kSolidLine, l);
        break;
      case kOutlineCircle:
        if (n >= 4) out.Circle(0, x, y, v[1], v[2], v[3], kSolidLine, l);
        break;
      case kOutlineArc:
        if (n >= 6) out.Arc(0, x, y, v[1], v[2], v[3], v[4], v[5], kSolidLine, l);
        break;
      case kOutlineDot:
        if (n >= 4) out.FilledDot(0, x, y, v[1], v[2], v[3], l);
        break;
      case kOutlineRectangle:
        if (n >= 5) out.Rectangle(0, x, y, v[1], v[2], v[3], v[4], kSolidLine, l);
        break;
      case kOutlineQuadrilateral: {
        int w[4] = {};
        if (i + 1 < lines.size() && n >= 5 &&
            std::sscanf(lines[i + 1].c_str(), "%d %d %d %d", &w[0], &w[1], &w[2], &w[3]) == 4)
          out.Solid(0, x, y, v[1], v[2], v[3], v[4], w[0], w[1], w[2], w[3], l);
        ++i;
        break;
      }
      case kOutlineText:
      case kOutlineEllipseArc:
        ++i;  // two lines; the value label is the sheet's reading, not a part
        break;
      default:
        break;
    }
  }
}
