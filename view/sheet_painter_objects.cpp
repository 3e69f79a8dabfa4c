// The symbol pass and the drawings pass of the sheet painter.
#include <cmath>
#include <limits>

#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/object_frame.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "view/component_parts.h"
#include "view/painter_drawing.h"
#include "view/sheet_painter_internal.h"
#include "view/sheet_painter_services.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace painter {
namespace {

constexpr int kMarkNone = 0;
constexpr int kMarkSelected = 1;
constexpr int kMarkInternal = 4;
constexpr int kJunctionOffset = 6144;
constexpr int kJunctionDotRadius = 3072;
constexpr int kPointOffset = 5120;
constexpr int kPointDotRadius = 4096;
constexpr int kColourLightGrey = 0xC0C0C0;
constexpr int kNoFill = 0x1000000;
constexpr int kFillSolid = 5;
constexpr int kFullTurn = 368640;  // 360 degrees in 1/1024 degree

bool SlotSet(KbObject* object, const char* slot) {
  const kb::TypedWord word = kb::ReadSlotWord(object, slot);
  return word.type == kKbInt || word.type == kKbBoolean ? word.word != 0 : false;
}

// An angle slot in degrees, shifted by -90 and scaled to 1/1024 degree; false when the value
// does not fit an int (or is not a number).
bool ShiftedAngle(KbObject* object, const char* slot, int* out) {
  const double degrees = GetSlotReal(object, slot);
  const double scaled = (degrees - 90.0) * 1024.0;
  if (!std::isfinite(scaled) || scaled >= 2147483648.0 || scaled <= -2147483649.0) return false;
  *out = static_cast<int>(scaled);
  return true;
}

// A component's port: one with an owner that is not a T-junction (whose ports are internal
// anyway), unlike a free connection point.
bool OwnedPort(KbObject* port) {
  KbObject* owner = kb::SlotObject(port, Sym(names::kSymOwner));
  return owner != nullptr && IsValidObject(owner) && !IsTriconnectionObject(owner);
}

}  // namespace

void DrawOneSymbol(PaintCall& call, KbObject* o, bool list_format) {
  PainterDrawing& draw = GetPainterDrawing();
  const int x = o->box[0], y = o->box[1];
  bool selected = o->mark == kMarkSelected;
  const bool screen = call.mode == kPaintModeScreen;
  const bool point = o->class_code == kKindConnection;
  const bool junction = o->class_code == kKindTriconnection;
  if (point) {
    if (selected) {
      KbObject* peer = kb::SlotObject(o, Sym(names::kSymPeer));
      if (peer && IsValidObject(peer) && IsInstanceOf(peer, Str(names::kStrPortClass))) {
        peer->mark = kMarkSelected;
        // A free connection point stands for its peer from now on. A component's port stays
        // one of its component's ports: marked internal, it would lose its circle and drop out
        // of the circuit check for good once its wire is cut. Unselected, it gets no selection
        // dot either, which nothing would paint over when the selection is cleared.
        if (OwnedPort(o)) {
          o->mark = kMarkNone;
          selected = false;
        } else {
          o->mark = kMarkInternal;
        }
      }
    }
  } else if (!selected || !screen) {
    const bool mark_for_call = !screen && !call.anything_selected;
    if (mark_for_call) SetMarkForCall(call, o, kMarkSelected);
    draw.Component(call.sheet, o, x, y);
    if (junction) {
      if (screen) {
        draw.PointMarker(call.sheet, o, x, y);
      } else {
        const int mark = call.anything_selected ? o->mark : kMarkSelected;
        draw.FilledDot(
            call.sheet, mark,
            {Clamp(std::int64_t{x} + kJunctionOffset), Clamp(std::int64_t{y} + kJunctionOffset)},
            kJunctionDotRadius, 0, 0);
      }
    }
    if (mark_for_call) RestoreMarkForCall(call);
  }
  if (!((selected && screen) || list_format)) return;
  if (point) {
    draw.FilledDot(call.sheet, 0,
                   {Clamp(std::int64_t{x} + kPointOffset), Clamp(std::int64_t{y} + kPointOffset)},
                   kPointDotRadius, kColourLightGrey, 0);
  } else if (!junction) {
    if (!call.running && SlotSet(o, Str(names::kStrSecondDrawingSlot))) {
      draw.Component(call.sheet, o, x, y);
      GetObjectPrimitive(nullptr, o);  // the record's box back to the object's
    }
    draw.Component(call.sheet, o, x, y);
  }
}

void DrawShapes(PaintCall& call) {
  PainterDrawing& draw = GetPainterDrawing();
  ComponentParts& parts = GetComponentParts();
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != call.sheet) continue;
    const bool rect = IsCadRectObject(o);
    const bool ellipse = !rect && IsCadEllipseObject(o);
    if (!rect && !ellipse) continue;
    if (Culled(call, o) || !LayersShown(call, o)) continue;
    DrawPrimitive record;
    if (GetObjectPrimitive(&record, o) == nullptr) continue;
    const int mark = ForcedMark(call, o->mark);
    const std::int64_t hw = (std::int64_t{record.x2} - record.x1) / 2;
    const std::int64_t hh = (std::int64_t{record.y2} - record.y1) / 2;
    const platform::Point centre{Clamp(record.x1 + hw), Clamp(record.y1 + hh)};
    const int colour = kb::ReadSlot<int>(o, Str(names::kStrColourSlot)).value_or(0);
    const int pen = kb::ReadSlot<int>(o, Str(names::kStrPenStyleSlot)).value_or(0);
    const int fill = SlotSet(o, Str(names::kStrFilledSlot)) ? colour : kNoFill;
    draw.SelectLineWidth(o);
    if (rect) {
      draw.Rect(call.sheet, mark, centre, {Clamp(-hw), Clamp(-hh), Clamp(hw), Clamp(hh)}, colour,
                pen, fill, kFillSolid);
    } else {
      int start = 0, end = 0;
      if (!ShiftedAngle(o, Str(names::kStrStartAngleSlot), &start) ||
          !ShiftedAngle(o, Str(names::kStrEndAngleSlot), &end)) {
        continue;
      }
      if (end == 0) end = kFullTurn;
      const int angle = kb::ReadSlot<int>(o, Sym(names::kSymAngle)).value_or(0);
      draw.EllipseArc(call.sheet, angle, mark, centre, Clamp(hw), Clamp(hh), colour, start, end,
                      pen, fill);
    }
    parts.DrawComponentPorts(o, mark, 0, record.x1, record.y1, Clamp(hw), Clamp(hh));
    if (rect && IsInstanceOf(o, Str(names::kStrDiagramFrameKind))) parts.DrawStateDiagram(o, mark);
  }
}

}  // namespace painter
