#include "view/cylinder_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "view/component_state.h"
#include "view/detail_drawing.h"
#include "view/paint_reports.h"
#include "view/painter_drawing.h"
#include "view/state_diagram_layout.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {

constexpr const char* kPistonInUseSlot = "piston_obj";
constexpr const char* kPistonNameSlot = "piston";
constexpr long kNoPistonError = 683;
constexpr double kDefaultStroke = 100.0;
constexpr int kPistonThickness = 24576;
constexpr int kPistonShift = 6144;
constexpr int kSpringHeight = 24576;
constexpr int kSpringUpper = 15360;
constexpr int kSpringLower = 9216;

double FiniteReal(KbObject* o, const char* slot) {
  if (auto v = kb::ReadSlot<double>(o, slot)) return std::isfinite(*v) ? *v : 0.0;
  if (auto v = kb::ReadSlot<int>(o, slot)) return *v;
  return 0.0;
}

int Facet(KbObject* o, int facet) {
  const char* slot = Str(names::kStrPistonGeometrySlot);
  if (auto v = kb::ReadFacet<int>(o, slot, Str(facet))) return *v;
  if (auto v = kb::ReadFacet<double>(o, slot, Str(facet)); v && std::isfinite(*v))
    return ClampedUnits(*v);
  return 0;
}

platform::Point P(double x, double y) { return {ClampedUnits(x), ClampedUnits(y)}; }

}  // namespace

KbObject* CylinderPiston(KbObject* cylinder) {
  KbObject* piston = kb::SlotObject(cylinder, kPistonInUseSlot);
  if (piston && IsValidObject(piston)) return piston;
  const char* name = kb::SlotText(cylinder, kPistonNameSlot);
  piston = name ? FindObject(name) : nullptr;
  if (!piston) {
    ReportPaintError(kNoPistonError);
    piston = FindObject(Str(names::kStrDefaultPistonObject));
  }
  if (piston) kb::SetSlot(cylinder, kPistonInUseSlot, piston);
  return piston;
}

void DrawCylinder(const ComponentFrame& f) {
  KbObject* o = f.object;
  KbObject* piston = CylinderPiston(o);
  double stroke = FiniteReal(o, Str(names::kStrCylinderStrokeSlot));
  if (stroke == 0) stroke = kDefaultStroke;
  const double position =
      std::clamp(FiniteReal(o, Str(names::kStrPistonPositionSlot)), 0.0, std::max(stroke, 0.0));
  const double ox = Facet(o, names::kStrPistonXFacet) * 1024.0;
  const double oy = Facet(o, names::kStrPistonYFacet) * 1024.0;
  const double travel = Facet(o, names::kStrPistonTravelFacet) * 1024.0;
  const double d = travel * position / stroke;
  const double x = f.x, y = f.y;
  if (piston && piston != o) {
    const bool lengthwise = f.angle == 0 || f.angle == 180;
    piston->box[0] = 0;
    piston->box[1] = 0;
    piston->box[2] = lengthwise ? ClampedUnits(2.0 * f.half_width) : kPistonThickness;
    piston->box[3] = lengthwise ? kPistonThickness : ClampedUnits(2.0 * f.half_height);
    if (kb::ReadSlot<int>(piston, Sym(names::kSymAngle)) != f.angle)
      kb::SetSlot(piston, Sym(names::kSymAngle), f.angle);
    piston->mark = f.mark;
    bool placed = true;
    platform::Point at;
    switch (f.angle) {
      case 0:
        at = P(x + ox + d, y + oy);
        break;
      case 90:
        at = P(x + oy, y - d - ox);
        break;
      case 180:
        at = P(x - d - ox, y - oy + kPistonShift);
        break;
      case 270:
        at = P(x - oy + kPistonShift, y + ox + d);
        break;
      default:
        placed = false;  // a piston lies only along a quarter turn
    }
    if (placed) GetPainterDrawing().Component(f.sheet, piston, at.x, at.y);
  }
  if (!IsInstanceOf(o, Str(names::kStrSpringCylinderClass))) return;
  const double p = (stroke - position) / stroke * travel / 7;
  const double l = std::max(f.half_width, f.half_height), c = std::min(f.half_width, f.half_height);
  const bool lengthwise = f.angle == 0 || f.angle == 180;
  const platform::Point origin = lengthwise ? P(x + l, y + c) : P(x + c, y + l);
  const double s = ox + d + kPistonShift - l, y0 = oy - c;
  DetailDrawing& draw = GetDetailDrawing();
  auto line = [&](double x1, double y1, double x2, double y2) {
    draw.TurnedLine(f.sheet, f.angle, f.mark, origin, P(x1, y1), P(x2, y2), 0);
  };
  line(s, y0 + kSpringHeight, s + 0.4 * p, y0 + kSpringUpper);
  line(s + 0.6 * p, y0 + kSpringLower, s + p, y0);
  for (int k = 0; k < 3; ++k) {
    const double xk = s + p + 2 * k * p;
    line(xk, y0, xk + p, y0 + kSpringHeight);
    line(xk + p, y0 + kSpringHeight, xk + 1.4 * p, y0 + kSpringUpper);
    line(xk + 1.6 * p, y0 + kSpringLower, xk + 2 * p, y0);
  }
}

}  // namespace view
