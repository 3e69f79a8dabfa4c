// The full refresh of an object's frame: everything the quick refresh takes as known (drawing
// type, icon data, order key, line colours of a running sheet) is read again.
#include <algorithm>
#include <cmath>

#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/object_frame.h"
#include "kb/object_frame_internal.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"

namespace frame_detail {
namespace {

// A pneumatic line counts as under pressure from this share of the sheet's reference value.
constexpr double kPressureShare = 0.8333333333333333;
// A pressure up to and including this value takes sim_color_p1, a higher one sim_color_p2. The
// line kind has a limit of its own, taken from the sheet's reference value.
constexpr double kNoPressure = 0.1;
constexpr double kNoCurrent = 0.01;
constexpr int kLineKindIdle = 1;
constexpr int kLineKindActive = 3;
constexpr int kBoxFillKind = 2;
constexpr int kBoxPenStyle = 2;
constexpr int kRunPenStyle = 2;

const char* Sym(int index) { return PredefinedSymbol(index); }

bool MarkerSet(KbObject* object, const char* slot) {
  return GetFacetValue(object, slot, Sym(names::kSymMarkerFacet)) != 0;
}

// Writes the run colouring of a line into its connection object.
void ColourConnection(KbObject* connection, int colour, int line_kind) {
  const char* colour_slot = names::StringTableText(names::kStrRunColorSlot);
  const char* kind_slot = Sym(names::kSymLineKind);
  const char* marker = Sym(names::kSymMarkerFacet);
  SetSlotValue(connection, colour_slot, kKbInt, colour);
  SetSlotValue(connection, kind_slot, kKbInt, line_kind);
  // Clearing both markers makes the values just written count: RefreshLineSegment uses the line
  // kind as pen width only while its marker is off.
  SetFacetValue(connection, colour_slot, marker, kKbBoolean, 0);
  SetFacetValue(connection, kind_slot, marker, kKbBoolean, 0);
}

// Leaves the colour and kind values as they are and sets only their markers, so a marked port
// state is passed on to the connection.
void MarkConnection(KbObject* connection) {
  const char* marker = Sym(names::kSymMarkerFacet);
  SetFacetValue(connection, names::StringTableText(names::kStrRunColorSlot), marker, kKbBoolean, 1);
  SetFacetValue(connection, Sym(names::kSymLineKind), marker, kKbBoolean, 1);
}

void RunColouring(KbObject* port, KbObject* connection, int sheet_row) {
  const CircuitOptions& options = GetCircuitHost().Options();
  const bool pneumatic = IsInstanceOf(port, Sym(names::kSymPneumaticPoint)) != 0;
  const bool electric = !pneumatic && IsInstanceOf(port, Sym(names::kSymElectricPoint)) != 0;
  if (!pneumatic && !electric) return;
  const char* state = Sym(pneumatic ? names::kSymPneumaticState : names::kSymElectricState);
  if (MarkerSet(port, state)) {
    MarkConnection(connection);
    return;
  }
  const double v = GetSlotReal(port, state);
  if (pneumatic) {
    // The floor of 1.0 keeps the limit above zero: a reference of 0 gives 0.833, so a pressure of
    // 0 stays idle. With a reference of 6 the limit is 5, so a value of 3 takes sim_color_p2 but
    // the idle kind.
    const double reference = std::max(1.0, GetCircuitHost().GetSheetReferenceValue(sheet_row));
    ColourConnection(connection, v <= kNoPressure ? options.sim_color_p1 : options.sim_color_p2,
                     v < reference * kPressureShare ? kLineKindIdle : kLineKindActive);
  } else if (std::fabs(v) <= kNoCurrent) {
    // The direction of the current makes no difference: -0.5 is active just as 0.5 is, while 0.01
    // itself still counts as idle.
    ColourConnection(connection, 0, kLineKindIdle);
  } else {
    ColourConnection(connection, options.sim_color_e, kLineKindActive);
  }
}

void RefreshLineSegment(DrawPrimitive* r, KbObject* segment, int sheet_row, int run_state) {
  CircuitHost& host = GetCircuitHost();
  KbObject* port = ObjectSlot(segment, Sym(names::kSymGate));
  KbObject* connection = ObjectSlot(port, Sym(names::kSymWire));
  r->has_ports = 1;
  const bool editable = host.IsLayerEditable(sheet_row, LayerOf(segment));
  if (editable) {
    r->flags |= kPrimitiveEditable;
    r->status_color = StatusFromLineColor(r->line_color);
  } else {
    r->flags &= static_cast<std::uint16_t>(~kPrimitiveEditable);
    r->status_color = kStatusNone;
  }
  // Has to precede the reading of the line kind and its marker further down, since this call may
  // write both.
  if (port != nullptr && connection != nullptr) RunColouring(port, connection, sheet_row);

  if (IsLineSegmentObject(segment)) r->order_key = kOrderKeyLineSegment;
  r->x1 = segment->box[0];
  r->y1 = segment->box[1];
  r->x2 = segment->box[2];
  r->y2 = segment->box[3];
  if (connection == nullptr) {
    if (run_state != 0) r->pen_style = kRunPenStyle;
    return;
  }
  const long width = IntSlot(connection, Sym(names::kSymLineWidth));
  // A running sheet draws with style 2 whatever the width; at rest a width of 0 also gives 2, and
  // a width of 5 gives 5.
  r->pen_style = run_state != 0 ? kRunPenStyle : (width == 0 ? kRunPenStyle : int(width));
  r->line_color = static_cast<int>(IntSlot(connection, Sym(names::kSymLineColor)));
  if (editable) r->status_color = StatusFromLineColor(r->line_color);
  SetSlotValue(segment, Sym(names::kSymLayer), kKbInt, LayerOf(connection));
  KbObject* group = ObjectSlot(connection, Sym(names::kSymGroup));
  // The connection's group is taken over only while the connection's own sheet is not running. In
  // the other cases a group value still on the segment is cleared, and a segment without one is
  // not written to.
  if (group != nullptr && host.GetSheetRunState(connection->sheet_row) == 0)
    kb::SetSlot(segment, Sym(names::kSymGroup), group);
  else if (GetSlotValueType(segment, Sym(names::kSymGroup)) != kKbNone)
    SetSlotValue(segment, Sym(names::kSymGroup), kKbObjectValue, 0);
  const char* kind_slot = Sym(names::kSymLineKind);
  const long kind = IntSlot(connection, kind_slot);
  // At rest, with the marker set or with kind 0, the record keeps its pen width. Otherwise the
  // kind is held to 1..4: 3 gives 3 and 9 gives 4.
  if (run_state != 0 && !MarkerSet(connection, kind_slot) && kind != 0)
    r->pen_width = static_cast<int>(std::clamp<long>(kind, 1, 4));
}

void RefreshBox(DrawPrimitive* r, KbObject* object, int sheet_row) {
  const int* b = object->box;
  // The key of an ordinary box falls as its area grows: 10240 by 10240 units give 10 x 10240 /
  // 1024 = 100, so the key is 99999900. The fixed keys lie above kOrderKeyBase.
  if (IsConnectionObject(object))
    r->order_key = kOrderKeyConnection;
  else if (IsInstanceOf(object, names::StringTableText(names::kStrJunctionClass)))
    r->order_key = kOrderKeyJunction;
  else
    r->order_key = BoxOrderKey(b[0], b[1], b[2], b[3]);
  if (GetCircuitHost().GetSheetType(sheet_row) == kHostSheetLibrary)
    r->flags |= kPrimitiveLibraryBox;
  r->x1 = b[0];
  r->y1 = b[1];
  r->x2 = b[2];
  r->y2 = b[3];
  // A group replaces the area key set above and keeps the fill kind already in the record.
  if (IsGroupObject(object))
    r->order_key = kOrderKeyGroup;
  else
    r->fill_kind = kBoxFillKind;
  r->pen_style = kBoxPenStyle;
  if (IsCadRectObject(object) || IsCadEllipseObject(object)) r->flags |= kPrimitiveCadFrame;
}

// The place comes from the X and Y facets of the position slot, not from the box. The record holds
// the pointer SlotText returns and makes no copy of the text.
void RefreshIcon(DrawPrimitive* r, KbObject* object) {
  r->icon_number = static_cast<int>(IntSlot(object, kb_slot::kIconNo));
  const char* text_slot = Sym(names::kSymIconText);
  // The drawer only reads the text; the record's field is not const for the files' sake.
  r->text = const_cast<char*>(kb::SlotText(object, text_slot));
  r->x1 = static_cast<int>(GetFacetValue(object, kb_slot::kPosition, Sym(names::kSymXFacet)));
  r->y1 = static_cast<int>(GetFacetValue(object, kb_slot::kPosition, Sym(names::kSymYFacet)));
}

}  // namespace

void FullRefresh(DrawPrimitive* r, KbObject* object, int sheet_row, int run_state) {
  r->sheet_row = sheet_row;
  if (GetCircuitHost().GetSheetType(sheet_row) == kHostSheetCircuit)
    r->flags |= kPrimitiveCircuitSheet;
  r->type = static_cast<DrawPrimitiveType>(IntSlot(object, Sym(names::kSymDrawType)));
  switch (r->type) {
    case DrawPrimitiveType::kIcon:
      RefreshIcon(r, object);
      break;
    case DrawPrimitiveType::kRectangle:
      RefreshBox(r, object, sheet_row);
      break;
    case DrawPrimitiveType::kLine:
      RefreshLineSegment(r, object, sheet_row, run_state);
      break;
    default:
      break;
  }
  r->mark = object->mark;
  // Comes after the switch because RefreshLineSegment sets a status colour of its own, which a
  // running sheet must not keep.
  if (run_state != 0) r->status_color = kStatusNone;
}

}  // namespace frame_detail
