/*
 * Places piston objects inside cylinders by how far the stroke has run, hands them to the
 * component painter, and draws return springs as zigzag lines. DrawCylinder sizes the piston from
 * the cylinder's box, while DrawDrawnCylinder goes through PlacePistonObject, which keeps the
 * piston's own size. Both turn the position slot into a displacement in drawing units, then write
 * box, angle and mark into the piston object itself. Those writes must come before the paint call,
 * which is given just the sheet, the piston and a point.
 */
#include "view/cylinder_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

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
constexpr long kNoPlacedPistonError = 246;
constexpr int kWindowBackground = 0x2000000;
constexpr int kAlignLeft = 1;
constexpr int kValuesOfFlagged = 0x200;
constexpr int kValuesOfAll = 0x400;
constexpr int kAppendUnit = 0x8000;
constexpr double kDefaultStroke = 100.0;
constexpr int kPistonThickness = 24576;
constexpr int kPistonShift = 6144;
constexpr int kSpringHeight = 24576;
constexpr int kSpringUpper = 15360;
constexpr int kSpringLower = 9216;

// Falls back from a real to an integer slot; a missing, infinite or NaN value gives 0, so callers
// need to guard only against zero.
double FiniteReal(KbObject* o, const char* slot) {
  if (auto v = kb::ReadSlot<double>(o, slot)) return std::isfinite(*v) ? *v : 0.0;
  if (auto v = kb::ReadSlot<int>(o, slot)) return *v;
  return 0.0;
}

// Gives the facet in grid units; callers multiply by 1024.0 as a double, so a large facet does not
// overflow int. Missing or non-finite facets count as 0.
int Facet(KbObject* o, int facet, const char* slot = nullptr) {
  if (!slot) slot = Str(names::kStrPistonGeometrySlot);
  if (auto v = kb::ReadFacet<int>(o, slot, Str(facet))) return *v;
  if (auto v = kb::ReadFacet<double>(o, slot, Str(facet)); v && std::isfinite(*v))
    return ClampedUnits(*v);
  return 0;
}

platform::Point P(double x, double y) { return {ClampedUnits(x), ClampedUnits(y)}; }

// A stroke that is zero, missing or not finite becomes 100, because the callers divide by it.
double Stroke(KbObject* o, const char* slot) {
  const double stroke = FiniteReal(o, slot);
  return stroke == 0 ? kDefaultStroke : stroke;
}

// A piston of sheet row 0 named by the cylinder's slot; null when there is none (or it is
// the cylinder itself, which the painter never draws inside itself).
KbObject* NamedPiston(KbObject* cylinder, const char* slot) {
  const char* name = kb::SlotText(cylinder, slot);
  KbObject* piston = name && *name ? FindObject(name) : nullptr;
  if (!piston || !IsValidObject(piston) || piston->sheet_row != 0) return nullptr;
  return piston;
}

// The drawn cylinders' value label, under the conditions of a cylinder's.
void DrawnCylinderValue(const ComponentFrame& f) {
  if (!f.running || f.knowledge_base_sheet) return;
  KbObject* o = f.object;
  // One mask bit shows the value whatever the object says; the other shows it only where the
  // object's own show-values slot is not 0. A no-value facet on the display slot overrides both.
  const bool shown = (f.values_mask & kValuesOfAll) ||
                     ((f.values_mask & kValuesOfFlagged) &&
                      kb::ReadSlot<int>(o, Str(names::kStrShowValuesSlot)).value_or(0) != 0);
  const char* slot = Str(names::kStrDisplayValueSlot);
  if (!shown || HasFacet(o, slot, Str(names::kStrNoValueFacet))) return;
  std::optional<double> value = kb::ReadSlot<double>(o, slot);
  if (!value) {
    if (auto v = kb::ReadSlot<int>(o, slot)) value = *v;
  }
  if (!value) return;
  std::string text = CylinderValueText(std::isfinite(*value) ? *value : 0.0);
  if (f.values_mask & kAppendUnit) {
    if (const char* unit = kb::SlotText(o, Str(names::kStrUnitSlot))) {
      text += ' ';
      text += unit;
    }
  }
  // The longer half is taken as the length, so the offset is the same for a lying and an upright
  // cylinder: halves 40960 and 10240 give (46080, 4096) either way, and the angle passed along
  // does the turning.
  const double m = std::max(f.half_width, f.half_height);
  const double n = std::min(f.half_width, f.half_height);
  const platform::Point centre =
      P(static_cast<double>(f.x) + f.half_width, static_cast<double>(f.y) + f.half_height);
  GetPainterDrawing().Label(f.sheet, f.angle, f.mark, 0, kWindowBackground, centre,
                            P(m + 5120, n - 6144), kAlignLeft, text.c_str(), -1, 0);
}

}  // namespace

KbObject* KnownCylinderPiston(KbObject* cylinder) {
  KbObject* piston = kb::SlotObject(cylinder, kPistonInUseSlot);
  if (piston && IsValidObject(piston)) return piston;
  const char* name = kb::SlotText(cylinder, kPistonNameSlot);
  piston = name ? FindObject(name) : nullptr;
  return piston && IsValidObject(piston) ? piston : nullptr;
}

KbObject* CylinderPiston(KbObject* cylinder) {
  KbObject* piston = kb::SlotObject(cylinder, kPistonInUseSlot);
  if (piston && IsValidObject(piston)) return piston;
  const char* name = kb::SlotText(cylinder, kPistonNameSlot);
  piston = name ? FindObject(name) : nullptr;
  if (!piston) {
    ReportPaintError(kNoPistonError);
    piston = FindObject(Str(names::kStrDefaultPistonObject));
  }
  // Storing the result, default included, lets the next call return at the first test, so a
  // missing piston is not reported again at each paint while the stored object stays valid.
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
  // Displacement from the rest place: a travel facet of 40 is 40960 units, so position 25 of
  // stroke 100 gives 10240.
  const double d = travel * position / stroke;
  const double x = f.x, y = f.y;
  // A cylinder that is its own piston would otherwise have its box overwritten and be handed to
  // the painter again from within its own drawing.
  if (piston && piston != o) {
    const bool lengthwise = f.angle == 0 || f.angle == 180;
    piston->box[0] = 0;
    piston->box[1] = 0;
    piston->box[2] = lengthwise ? ClampedUnits(2.0 * f.half_width) : kPistonThickness;
    piston->box[3] = lengthwise ? kPistonThickness : ClampedUnits(2.0 * f.half_height);
    // Written only on a difference, so repeated paints at one angle edit no slot; a piston without
    // an angle gets one even when it is 0.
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
  // Seven strokes of width p fill what is left of the travel. With travel 35840 and position 50 of
  // 100, p is 2560; at full stroke p is 0 and the zigzag collapses to a single place.
  const double p = (stroke - position) / stroke * travel / 7;
  const double l = std::max(f.half_width, f.half_height), c = std::min(f.half_width, f.half_height);
  const bool lengthwise = f.angle == 0 || f.angle == 180;
  // Spring points are offsets from the cylinder's centre as if it lay at angle 0; TurnedLine gets
  // the real angle with them.
  const platform::Point origin = lengthwise ? P(x + l, y + c) : P(x + c, y + l);
  // The start moves with the piston by d while the seven strokes together shrink by the same
  // amount, so the far end stays at ox + travel + kPistonShift - l whatever the position.
  const double s = ox + d + kPistonShift - l, y0 = oy - c;
  DetailDrawing& draw = GetDetailDrawing();
  auto line = [&](double x1, double y1, double x2, double y2) {
    draw.TurnedLine(f.sheet, f.angle, f.mark, origin, P(x1, y1), P(x2, y2), 0);
  };
  // Each stroke running back to y0 is split in two, with a gap between 0.4 and 0.6 of its width;
  // the strokes away from y0 stay whole.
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

namespace view {

double PlacePistonObject(int sheet, KbObject* cylinder, KbObject* piston, const char* geometry_slot,
                         const char* position_slot, const char* stroke_slot, int x, int y,
                         int half_width, int half_height) {
  if (!piston) ReportPaintError(kNoPlacedPistonError);
  const double stroke = Stroke(cylinder, stroke_slot);
  const double position = std::max(FiniteReal(cylinder, position_slot), 0.0);
  const double travel = Facet(cylinder, names::kStrPistonTravelFacet, geometry_slot) * 1024.0;
  // Limited at both ends: negative positions already count as 0, and 250 on a stroke of 200 gives
  // the full travel.
  const double d = std::min(stroke, position) / stroke * travel;
  if (!piston || piston == cylinder) return d;
  const double ox = Facet(cylinder, names::kStrPistonXFacet, geometry_slot) * 1024.0;
  const double oy = Facet(cylinder, names::kStrPistonYFacet, geometry_slot) * 1024.0;
  int angle = kb::ReadSlot<int>(cylinder, Sym(names::kSymAngle)).value_or(0);
  // An angle above 1024 is taken as scaled by 1024, so 92160 becomes 90 and matches the cases
  // below.
  if (angle > 1024) angle /= 1024;
  const std::int64_t pw = std::llabs(std::int64_t{piston->box[2]} - piston->box[0]);
  const std::int64_t ph = std::llabs(std::int64_t{piston->box[3]} - piston->box[1]);
  // Sorting the sides by size, not by width and height, keeps the piston's dimensions through
  // turns, since the box may still lie as an earlier draw left it.
  const int long_side = ClampedUnits(static_cast<double>(std::max(pw, ph)));
  const int short_side = ClampedUnits(static_cast<double>(std::min(pw, ph)));
  const bool lengthwise = angle == 0 || angle == 180;
  piston->box[0] = 0;
  piston->box[1] = 0;
  piston->box[2] = lengthwise ? long_side : short_side;
  piston->box[3] = lengthwise ? short_side : long_side;
  if (kb::ReadSlot<int>(piston, Sym(names::kSymAngle)) != angle)
    kb::SetSlot(piston, Sym(names::kSymAngle), angle);
  piston->mark = cylinder->mark;
  const double hw = half_width, hh = half_height, l = long_side;
  platform::Point at;
  switch (angle) {
    case 0:
      at = P(x + ox + d, y + oy);
      break;
    case 90:
      // The point is the piston box's corner, so at 90 and 180 the piston's length is taken off
      // the far end. With half height 51200, l 40960, ox 2048 and d 10240 the corner is at y +
      // 49152, and it nears y as d grows.
      at = P(x + oy, y + 2 * hh - l - d - ox);
      break;
    case 180:
      at = P(x + 2 * hw - l - d - ox, y + double{kPistonShift});
      break;
    case 270:
      at = P(x + double{kPistonShift}, y + ox + d);
      break;
    default:
      return d;  // a piston lies only along a quarter turn
  }
  GetPainterDrawing().Component(sheet, piston, at.x, at.y);
  return d;
}

void DrawDrawnCylinder(const ComponentFrame& f) {
  KbObject* o = f.object;
  const bool double_piston = IsInstanceOf(o, Str(names::kStrDoublePistonCylinderClass)) != 0;
  if (!double_piston && !IsInstanceOf(o, Str(names::kStrDrawnCylinderClass))) return;
  const char* geometry = Str(names::kStrPistonGeometrySlot);
  const char* position = Str(names::kStrPistonPositionSlot);
  if (double_piston) {
    PlacePistonObject(f.sheet, o, NamedPiston(o, "piston1"),
                      Str(names::kStrFirstPistonGeometrySlot),
                      Str(names::kStrFirstPistonPositionSlot), Str(names::kStrFirstStrokeSlot), f.x,
                      f.y, f.half_width, f.half_height);
    PlacePistonObject(f.sheet, o, NamedPiston(o, kPistonNameSlot), geometry, position,
                      Str(names::kStrSecondStrokeSlot), f.x, f.y, f.half_width, f.half_height);
  } else {
    KbObject* piston = kb::SlotObject(o, kPistonInUseSlot);
    if (!piston || !IsValidObject(piston)) {
      piston = NamedPiston(o, kPistonNameSlot);
      // Only a piston that was found is kept; with none, no default steps in and PlacePistonObject
      // reports the null.
      if (piston) kb::SetSlot(o, kPistonInUseSlot, piston);
    }
    const char* stroke_slot = Str(names::kStrCylinderStrokeSlot);
    PlacePistonObject(f.sheet, o, piston, geometry, position, stroke_slot, f.x, f.y, f.half_width,
                      f.half_height);
    if (IsInstanceOf(o, Str(names::kStrDrawnSpringCylinderClass))) {
      const double stroke = Stroke(o, stroke_slot);
      const double travel = Facet(o, names::kStrPistonTravelFacet) * 1024.0;
      // Here the spring grows with the position, starting from the end at -l: travel 35840 at 50
      // of 100 gives seven strokes of 2560, together 17920, which equals the piston's
      // displacement.
      const double p = travel * FiniteReal(o, position) / stroke / 7;
      const double l = std::max(f.half_width, f.half_height);
      const double c = std::min(f.half_width, f.half_height);
      const bool lengthwise = f.angle == 0 || f.angle == 180;
      const double x = f.x, y = f.y;
      const platform::Point origin = lengthwise ? P(x + l, y + c) : P(x + c, y + l);
      const double y0 = Facet(o, names::kStrPistonYFacet) * 1024.0 - c;
      const double y1 = y0 + kSpringHeight;
      DetailDrawing& draw = GetDetailDrawing();
      double at = -l;
      draw.TurnedLine(f.sheet, f.angle, f.mark, origin, P(at, y1), P(at + p, y0), 0);
      at += p;
      for (int k = 0; k < 3; ++k) {
        draw.TurnedLine(f.sheet, f.angle, f.mark, origin, P(at, y0), P(at + p, y1), 0);
        draw.TurnedLine(f.sheet, f.angle, f.mark, origin, P(at + p, y1), P(at + 2 * p, y0), 0);
        at += 2 * p;
      }
    }
  }
  DrawnCylinderValue(f);
}

}  // namespace view
