// The marker INSERTs of the DXF export: the switched position a configurable valve shows on
// either side, and the marker of any other component whose marked position is set. The marker
// objects are the knowledge base's three the painter draws; their angle slot takes the turn.
#include <climits>
#include <cstdint>
#include <cstring>

#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "view/dxf_export_context.h"

namespace {

// The right side's slot name is spelled out here, while the other slot names come from the string
// table.
constexpr char kRightMarkerPositionSlot[] = "SWITCHED_POS_R";

const char* MarkerStr(int index) { return names::StringTableText(index); }

// Marker positions are added up in 64 bits, and one beyond int is pinned to the nearest limit
// instead of wrapping to the far side of the drawing.
int MarkerCoordinate(std::int64_t v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// An unset slot and an empty text both come back as null, so callers need a single test for "no
// position".
const char* PositionText(KbObject* o, const char* slot) {
  const char* text = kb::SlotText(o, slot);
  return text && text[0] ? text : nullptr;
}

// Null matches nothing, not even another null, so an unset switched position never counts as equal
// to an unset side. Equal pointers settle the answer without reading the text.
bool SamePosition(const char* a, const char* b) {
  return a && b && (a == b || std::strcmp(a, b) == 0);
}

// The index is not checked and must be 0, 1 or 2. The lookup may find nothing, which
// WriteDxfMarkerInsert tests for.
KbObject* MarkerObject(int which) {
  static constexpr int kNames[] = {names::kStrFirstMarkerObject, names::kStrSecondMarkerObject,
                                   names::kStrThirdMarkerObject};
  return FindObject(MarkerStr(kNames[which]));
}

void InsertMarker(DxfOutput& out, DxfExportContext& c, int which, int angle, std::int64_t x,
                  std::int64_t y) {
  WriteDxfMarkerInsert(out, c, which, angle, x, y);
}

// A configurable valve drawn from DXF: the side whose position it is switched into.
void WriteValveMarkers(DxfOutput& out, DxfExportContext& c, KbObject* o, const DxfMarkerPlace& p) {
  const char* r = PositionText(o, MarkerStr(names::kStrSwitchPositionSlot));
  const char* d = PositionText(o, MarkerStr(names::kStrDefaultPositionSlot));
  const char* a = PositionText(o, MarkerStr(names::kStrPositionASlot));
  const char* b = PositionText(o, kRightMarkerPositionSlot);
  if (!d) return;
  const char* compact = MarkerStr(names::kStrCompactActuationValue);
  // Doubling with 2LL widens before multiplying, so a large extent cannot overflow int here.
  const std::int64_t x1 = p.x1, yf = p.yf, w2 = 2LL * p.w, z2 = 2LL * p.z;
  // A marker appears only when the valve stands in this side's position and that is not its
  // default. With default "b", side "a" and switched "a" it is written; switched back to "b", it
  // is not. This branch always returns, so two sides with the same text still give one marker.
  if (a && SamePosition(r, a) && !SamePosition(r, d)) {
    const bool small =
        SamePosition(kb::SlotText(o, MarkerStr(names::kStrLeftActuationSlot)), compact);
    // Compact actuation shifts the marker. At angle 0 the y offset is 28672 - 28672 = 0 when
    // compact and -28672 otherwise.
    const std::int64_t lift = small ? 28672 : 0, drop = small ? 18432 : 0;
    // The compact marker is turned by the place's rotation, but its position is still chosen by
    // the angle in the switch below.
    const int angle = small ? p.rotation : p.angle;
    switch (p.angle) {
      case 0:
        return InsertMarker(out, c, small ? 1 : 0, angle, x1 - 6144, yf + lift - 28672);
      case 90:
        return InsertMarker(out, c, small ? 1 : 0, angle, x1 - lift + 25600, yf - z2 + 5120);
      case 180:
        return InsertMarker(out, c, small ? 1 : 0, angle, x1 + w2 - 5120, yf + z2 - drop - 34816);
      case 270:
        return InsertMarker(out, c, small ? 1 : 0, angle, x1 + w2 + lift - 36864, yf + 5120);
      // Angles other than the four quarter turns get no marker.
      default:
        return;
    }
  }
  if (b && SamePosition(r, b) && !SamePosition(r, d)) {
    const bool small =
        SamePosition(kb::SlotText(o, MarkerStr(names::kStrRightActuationSlot)), compact);
    // Only the 180 case uses this: its y offset from yf - z2 is 12288 + 8192 = 20480 when compact,
    // else 8192.
    const std::int64_t drop = small ? 12288 : 0;
    // Both sides share marker 1 when compact; at full size the left side uses 0 and this one 2.
    const int which = small ? 1 : 2;
    const int angle = small ? p.rotation : p.angle;
    switch (p.angle) {
      case 0:
        return InsertMarker(out, c, which, angle, x1 + w2 - 6144, yf + 2048);
      case 90:
        return InsertMarker(out, c, which, angle, x1 - 2048, yf + 4096);
      case 180:
        return InsertMarker(out, c, which, angle, x1 - 4096, yf - z2 + drop + 8192);
      case 270:
        return InsertMarker(out, c, which, angle, x1 + w2 - 8192, yf - z2 + 6144);
      default:
        return;
    }
  }
}

// Any other component with its marked position set.
void WritePositionMarker(DxfOutput& out, DxfExportContext& c, KbObject* o,
                         const DxfMarkerPlace& p) {
  // The text only has to be present; it is not compared with a switched or default position.
  if (!PositionText(o, MarkerStr(names::kStrPositionASlot))) return;
  const bool small = IsInstanceOf(o, MarkerStr(names::kStrSmallMarkerClass)) != 0;
  // f moves the marker out along the component's axis and g across it. For the small marker at
  // angle 0, x is x1 - sx - 34816 - 5120 = x1 - sx - 39936, and y is yf - z + sy + 40960 + 5120 =
  // yf - z + sy + 46080.
  const std::int64_t f = small ? (p.angle == 180 ? 26624 : 34816) : 22528;
  const std::int64_t g = small ? (p.angle == 180 ? -5120 : 40960) : 5120;
  const int which = small ? 1 : 0;
  const int angle = small ? p.rotation : p.angle;
  const std::int64_t x1 = p.x1, yf = p.yf, w = p.w, z = p.z, sx = p.sx, sy = p.sy;
  switch (p.angle) {
    case 0:
      return InsertMarker(out, c, which, angle, x1 - f - sx - 5120, yf - z + sy + g + 5120);
    case 90:
      return InsertMarker(out, c, which, angle, x1 + w - g - sx - 5120, yf - 2 * z - f + sy + 5120);
    case 180:
      return InsertMarker(out, c, which, angle, x1 + 2 * w + f - sx - 5120, yf - z + sy - g + 5120);
    case 270:
      return InsertMarker(out, c, which, angle, x1 + w + g - sx - 5120, yf + sy + f + 5120);
    default:
      return;
  }
}

}  // namespace

void WriteDxfMarkerInsert(DxfOutput& out, DxfExportContext& c, int which, int angle, std::int64_t x,
                          std::int64_t y) {
  KbObject* marker = MarkerObject(which);
  if (!marker) return;
  // WriteDxfInsert is not handed the turn, so it must be in the slot before the call. The slot
  // keeps it afterwards, which is why each insert sets its own angle, 0 included.
  kb::SetSlot(marker, PredefinedSymbol(names::kSymAngle), angle);
  WriteDxfInsert(out, c, marker, nullptr, MarkerCoordinate(x), MarkerCoordinate(y), 100);
}

// Both conditions are needed for the valve path: a valve of that class not drawn from DXF goes to
// the other branch and needs only its position text.
void WriteDxfMarkers(DxfOutput& out, DxfExportContext& c, KbObject* object,
                     const DxfMarkerPlace& place) {
  if (IsDxfObject(object) && IsInstanceOf(object, MarkerStr(names::kStrCombiValveClass)))
    WriteValveMarkers(out, c, object, place);
  else
    WritePositionMarker(out, c, object, place);
}
