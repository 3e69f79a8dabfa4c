/*
 * Builds a scaled and shifted copy of a valve's drawing through the shared list builders. The
 * order is BeginDrawing, AppendScaled for each source record, then EndDrawing, which hands over
 * the head. Between these calls the list lives in the builders' global state, so no other list may
 * be built meanwhile.
 */
#include "sheets/combi_valve_services.h"

#include "sheets/drawing_list_builders.h"
#include "sheets/dxf_primitive.h"
#include "sheets/numbered_texts.h"
#include "sheets/undo_recorders.h"

namespace {

// Coordinates are scaled first and shifted after; the fraction is cut toward zero before the
// shift. With scale 0.5 and dx 10, x = 3 gives 1 + 10 = 11 and x = -3 gives -1 + 10 = 9. Lengths
// take no shift.
struct Place {
  double scale;
  int dx, dy;
  int X(int x) const { return static_cast<int>(x * scale) + dx; }
  int Y(int y) const { return static_cast<int>(y * scale) + dy; }
  int L(int length) const { return static_cast<int>(length * scale); }
};

}  // namespace

std::string SheetsCombiValveServices::ResourceText(int number) {
  const char* text = GetResourceText(number);
  // A std::string must not be built from a null pointer, so an absent text becomes an empty one.
  return text ? text : "";
}

void SheetsCombiValveServices::RecordUndoReplacedObject(int sheet, KbObject* valve) {
  ::RecordUndoReplacedObject(sheet, nullptr, valve);
}

// The tail must be cleared along with the head: if nothing is appended, closing the list would
// otherwise write through the link of an earlier list.
void SheetsCombiValveServices::BeginDrawing() {
  ResetDxfPrimitiveListBuilder();
  SetDxfPrimitiveListHead(nullptr);
  SetDxfPrimitiveListTail(nullptr);
}

void SheetsCombiValveServices::AppendScaled(const DxfPrimitive& record, double scale, int dx,
                                            int dy) {
  const Place p{scale, dx, dy};
  switch (record.type) {
    case kDxfPrimitiveLine: {
      const auto& r = static_cast<const DxfLinePrimitive&>(record);
      AddLinePrimitive(p.X(r.x1), p.Y(r.y1), p.X(r.x2), p.Y(r.y2));
      break;
    }
    case kDxfPrimitiveStyledLine: {
      const auto& r = static_cast<const DxfStyledLinePrimitive&>(record);
      AddStyledLinePrimitive(p.X(r.x1), p.Y(r.y1), p.X(r.x2), p.Y(r.y2), r.width, r.colour,
                             r.style);
      break;
    }
    case kDxfPrimitiveCircle: {
      const auto& r = static_cast<const DxfCirclePrimitive&>(record);
      // A null layer and flag 0 make the builder add a record here; it can't turn the circle into
      // a connection point.
      AddCirclePrimitive(p.X(r.cx), p.Y(r.cy), p.L(r.radius), r.colour, r.style, nullptr, 0);
      break;
    }
    case kDxfPrimitiveArc: {
      const auto& r = static_cast<const DxfArcPrimitive&>(record);
      // Only the centre and radius are scaled. The angles don't depend on size, and the line width
      // keeps its source value.
      AddArcPrimitive(p.X(r.cx), p.Y(r.cy), p.L(r.radius), r.start, r.end, r.width, r.colour,
                      r.style);
      break;
    }
    case kDxfPrimitiveSolid: {
      const auto& r = static_cast<const DxfSolidPrimitive&>(record);
      AddSolidPrimitive(p.X(r.x1), p.Y(r.y1), p.X(r.x2), p.Y(r.y2), p.X(r.x3), p.Y(r.y3), p.X(r.x4),
                        p.Y(r.y4), r.colour);
      break;
    }
    case kDxfPrimitiveDot: {
      const auto& r = static_cast<const DxfDotPrimitive&>(record);
      AddDotPrimitive(p.X(r.cx), p.Y(r.cy), p.L(r.size), r.colour, r.style, nullptr, 0);
      break;
    }
    case kDxfPrimitiveText: {
      const auto& r = static_cast<const DxfTextPrimitive&>(record);
      AddTextPrimitive(p.X(r.x), p.Y(r.y), p.L(r.height), r.h_justify, r.v_align, r.colour,
                       r.rotation, r.text);
      break;
    }
    default:
      break;
  }
}

void* SheetsCombiValveServices::EndDrawing() {
  TerminateDxfPrimitiveList(nullptr);
  // The head must be read before the reset, which forgets it without freeing the records. It is
  // null when nothing was appended; otherwise the records now belong to the caller.
  DxfPrimitive* head = GetDxfPrimitiveListHead();
  ResetDxfPrimitiveListBuilder();
  return head;
}
