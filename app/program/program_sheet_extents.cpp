#include "app/program/program_sheet_extents.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/connection_pass.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/string_table.h"
#include "view/measure_primitive.h"
#include "view/number_format.h"
#include "view/switched_positions.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr int kExtentsCylinderKind = 2;
constexpr int kExtentsSwitchedKind = 24;
constexpr int kExtentsSecondSwitchedKind = 38;
constexpr int kValueBarPrecision = 2;

// A real slot that may be stored as an integer; none when missing or not finite.
std::optional<double> RealSlot(KbObject* object, const char* slot) {
  if (auto value = kb::ReadSlot<double>(object, slot)) {
    if (std::isfinite(*value)) return *value;
    return std::nullopt;
  }
  if (auto value = kb::ReadSlot<int>(object, slot)) return *value;
  return std::nullopt;
}

bool IsDrawnCylinder(KbObject* object) {
  return object->class_code == kKindDxf && (IsInstanceOf(object, kb_class::kCylDxf) != 0 ||
                                            IsInstanceOf(object, kb_class::kCylAdvup) != 0);
}

}  // namespace

// Labels are measured as the painter draws them: at the sheet's zoom for the positive shift,
// unscaled for zoom to fit.
ProgramSheetExtentsServices::ProgramSheetExtentsServices() {
  sheet_label_width = &MeasureSheetLabelWidth;
  label_width = &MeasureLabelWidth;
}

int ProgramSheetExtentsServices::Layer(KbObject* object) {
  return kb::ReadSlot<int>(object, Sym(names::kSymLayer)).value_or(0);
}

int ProgramSheetExtentsServices::RotationAngle(KbObject* object) {
  const int angle = kb::ReadSlot<int>(object, Sym(names::kSymAngle)).value_or(0);
  return ((angle % 360) + 360) % 360;
}

// What a component shows beside itself is its designation; other objects their own label.
const char* ProgramSheetExtentsServices::LabelText(KbObject* object) {
  const char* designation = kb::SlotText(object, Str(names::kStrDesignationSlot));
  if (designation != nullptr && *designation != '\0') return designation;
  return kb::SlotText(object, Sym(names::kSymLabel));
}

KbObject* ProgramSheetExtentsServices::AttachedObject(KbObject* object) {
  KbObject* attached = LinkedObject(object, Sym(names::kSymAttachedTo));
  return attached != nullptr && IsValidObject(attached) ? attached : nullptr;
}

// A switched-position component reaches as far as its present position is wide, beyond the
// width its symbol is drawn with.
bool ProgramSheetExtentsServices::RodValues(KbObject* object, double* stroke, double* rod) {
  const int kind = object->circuit_word_b;
  if (kind != kExtentsSwitchedKind && kind != kExtentsSecondSwitchedKind) return false;
  const char* position = kb::SlotText(object, Str(names::kStrSwitchPositionSlot));
  if (position == nullptr || *position == '\0') position = Str(names::kStrCrossedPosition);
  int width = 0;
  if (!view::SwitchedPositionWidth(object, position, &width)) return false;
  const std::optional<double> drawn = RealSlot(object, Str(names::kStrSymbolWidthSlot));
  if (!drawn) return false;
  *stroke = width;
  *rod = *drawn;
  return true;
}

// A cylinder's piston rod reaches out by its position along the stroke, its value beside it.
bool ProgramSheetExtentsServices::ValueBar(KbObject* object, double* s, double* v, double* w,
                                           bool* far_side) {
  if (object->circuit_word_b != kExtentsCylinderKind && !IsDrawnCylinder(object)) return false;
  *s = RealSlot(object, Str(names::kStrPistonPositionSlot)).value_or(0.0);
  *v = RealSlot(object, Str(names::kStrCylinderStrokeSlot)).value_or(0.0);
  *w = RealSlot(object, Str(names::kStrDisplayValueSlot)).value_or(0.0);
  *far_side = false;
  return true;
}

std::string ProgramSheetExtentsServices::FormatValue(double value) {
  return view::FormatNumberTrimmed("", value, kValueBarPrecision);
}

void ProgramSheetExtentsServices::SnapGridPitch(int* x, int* y) {
  const CircuitOptions& options = GetCircuitHost().Options();
  *x = options.grid_step_x;
  *y = options.grid_step_y;
}

void ProgramSheetExtentsServices::ShowStatusText(int number) {
  GetCircuitHost().ShowStatusText(number);
}

void ProgramSheetExtentsServices::ClearStatusText() { GetCircuitHost().ShowStatusText(0); }

// A wire between two objects that are not selected moves with the drawing: moving its ends'
// owners moves only lines whose far end is selected.
void ProgramSheetExtentsServices::ShiftConnectionLine(KbObject* point, int dx, int dy) {
  if (LineGeometryCount(point) == 0) return;
  KbObject* owner = LinkedObject(point, Sym(names::kSymOwner));
  KbObject* peer = LinkedObject(point, Sym(names::kSymPeer));
  KbObject* peer_owner = peer != nullptr ? LinkedObject(peer, Sym(names::kSymOwner)) : nullptr;
  if ((owner != nullptr && owner->mark == 1) || (peer_owner != nullptr && peer_owner->mark == 1))
    return;
  // In 64 bits: a damaged file's line may lie at the ends of int.
  const auto moved = [](int value, int by) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + by, INT_MIN, INT_MAX));
  };
  std::vector<LineSegment> line = ReadLineGeometry(point);
  for (LineSegment& segment : line) {
    segment.x1 = moved(segment.x1, dx);
    segment.x2 = moved(segment.x2, dx);
    segment.y1 = moved(segment.y1, dy);
    segment.y2 = moved(segment.y2, dy);
  }
  DeleteLineGeometry(point);
  for (const LineSegment& segment : line) AppendLineSegment(point, segment);
}

// A shifted drawing moves each object as the circuit model moves it.
void ProgramSheetExtentsServices::MoveObject(KbObject* object, int sheet_row, int dx, int dy) {
  ::MoveObject(object, sheet_row, dx, dy, 0);
}

void ProgramSheetExtentsServices::UpdateConnections(int sheet_row, bool force) {
  ::UpdateConnections(sheet_row, force ? 1 : 0);
}
