/*
 * Keeps the drawing record cached on each object in step with the object and hands it out for
 * painting and geometry. GetObjectPrimitive is the entry: it makes the record when there is none,
 * then runs either a full refresh or the cheaper QuickRefresh. The quick one copies box, mark and
 * sheet, then updates editability, status colour, port count or order key according to the kind of
 * object. Layers are mostly judged through the outermost group, and a running sheet shows no
 * status colours.
 */
#include "kb/object_frame.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/object_frame_internal.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"

namespace frame_detail {

KbObject* ObjectSlot(KbObject* object, const char* slot_name) {
  KbObject* target = kb::SlotObject(object, slot_name);
  return IsValidObject(target) ? target : nullptr;
}

// Reals lose their fraction, so 2.9 reads as 2; a slot that holds neither a number nor a boolean
// reads as 0.
long IntSlot(KbObject* object, const char* slot_name) {
  if (object == nullptr) return 0;
  const int type = GetSlotValueType(object, slot_name);
  if (type == kKbFloat) return static_cast<long>(GetSlotReal(object, slot_name));
  if (type != kKbInt && type != kKbBoolean) return 0;
  return static_cast<long>(GetSlotValue(object, slot_name));
}

// Layers count from 1: a missing, zero or negative value means layer 1. The upper bound matters
// where long is wider than int.
int LayerOf(KbObject* object) {
  const long layer = IntSlot(object, PredefinedSymbol(names::kSymLayer));
  return layer <= 0 ? 1 : static_cast<int>(std::min<long>(layer, INT_MAX));
}

int StatusFromLineColor(int line_color) {
  return line_color == kStatusGreen ? kStatusRed : kStatusGreen;
}

}  // namespace frame_detail

using namespace frame_detail;

namespace {

// The record every new frame starts from. It is a plain value rather than a pool record, so
// that it outlives a reset of the store.
DrawPrimitive FrameTemplate() {
  DrawPrimitive t{};
  t.flags = kPrimitiveEditable;
  t.pen_style = 1;
  t.font_style = 1;
  t.fill_kind = 5;
  t.line_color = 0;
  t.fill_color = 0xFFFFFF;
  t.status_color = kStatusNone;
  return t;
}

// An existing record is returned unchanged; the template is applied only to one just allocated, so
// cached state survives repeated calls.
DrawPrimitive* NewFrame(KbObject* object) {
  if (object->drawing == nullptr) {
    object->drawing = AllocDrawPrimitive();  // out of memory goes to HandleOutOfMemory
    *object->drawing = FrameTemplate();
  }
  return object->drawing;
}

void SetEditable(DrawPrimitive* record, bool editable) {
  if (editable)
    record->flags |= kPrimitiveEditable;
  else
    record->flags &= static_cast<std::uint16_t>(~kPrimitiveEditable);
}

bool LayerEditable(KbObject* object, int sheet_row) {
  return GetCircuitHost().IsLayerEditable(sheet_row, LayerOf(object));
}

bool HasPeer(KbObject* port) { return ObjectSlot(port, PredefinedSymbol(names::kSymPeer)); }

// A negative port_count means not counted yet. The list is counted once and the number kept on the
// object, so whoever changes the port list must make it negative or correct it.
void RefreshPortCount(DrawPrimitive* record, KbObject* object) {
  if (object->port_count < 0)
    object->port_count = GetSlotValueCount(object, PredefinedSymbol(names::kSymPortList));
  record->has_ports = object->port_count > 0 ? 1 : 0;
}

// Ports out of sight keep their colour, so scrolling through a large sheet stays cheap.
bool OutsideVisibleArea(const DrawPrimitive& r, int sheet_row) {
  // A sheet that reports no visible area counts as fully visible, so its ports are refreshed. A
  // box that just touches the edge is still inside, and the sums are in 64 bits to avoid overflow.
  SheetVisibleArea area;
  if (!GetCircuitHost().GetSheetVisibleArea(sheet_row, &area)) return false;
  const std::int64_t right = std::int64_t(area.scroll_x) + area.width;
  const std::int64_t bottom = std::int64_t(area.scroll_y) + area.height;
  return r.x1 > right || r.x2 < area.scroll_x || r.y1 > bottom || r.y2 < area.scroll_y;
}

void QuickRefreshPort(DrawPrimitive* record, KbObject* port, int sheet_row) {
  if (OutsideVisibleArea(*record, sheet_row)) return;
  KbObject* owner = ObjectSlot(port, PredefinedSymbol(names::kSymOwner));
  if (owner == nullptr) return;
  // The layer of the owner's outermost group decides, not the port's own. On a locked layer the
  // port loses both its colour and its editability.
  if (!LayerEditable(OutermostGroupOf(owner), sheet_row)) {
    record->status_color = kStatusNone;
    SetEditable(record, false);
    return;
  }
  SetEditable(record, true);
  // Green marks an open port: no live peer, a zero flag and a zero reset value. Any one of these
  // failing turns it red.
  const bool open = !HasPeer(port) && IntSlot(port, PredefinedSymbol(names::kSymPortFlag)) == 0 &&
                    GetSlotReal(port, kb_slot::kResetValue) == 0.0;
  record->status_color = open ? kStatusGreen : kStatusRed;
}

// One port without a live peer is enough to make the whole junction green.
void QuickRefreshJunction(DrawPrimitive* record, KbObject* junction) {
  static constexpr int kPorts[] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3,
                                   names::kSymTPort4};
  bool any_open = false;
  for (int slot : kPorts)
    if (!HasPeer(ObjectSlot(junction, PredefinedSymbol(slot)))) any_open = true;
  record->status_color = any_open ? kStatusGreen : kStatusRed;
  RefreshPortCount(record, junction);
}

// Flags of objects that are not ports, junctions, DXF or CAD frames.
void RefreshOtherFlags(DrawPrimitive* record, KbObject* object, int sheet_row) {
  const int type = GetCircuitHost().GetSheetType(sheet_row);
  const bool protect_texts = GetCircuitHost().Options().protect_texts;
  const bool text = IsTextObject(object);
  if (type == kHostSheetKnowledgeBase || type == kHostSheetLibrary) {
    if (text) SetEditable(record, !protect_texts && LayerEditable(object, sheet_row));
    return;
  }
  if (protect_texts) {
    if (text)
      SetEditable(record, false);
    else if ((record->flags & 0x01) == 0)
      SetEditable(record, true);
    return;
  }
  if ((record->flags & 0x01) == 0) SetEditable(record, true);
  // For texts this has the last word: the layer overrides whatever the line before has set.
  if (text) SetEditable(record, LayerEditable(object, sheet_row));
}

void QuickRefresh(DrawPrimitive* record, KbObject* object, int sheet_row, int run_state) {
  record->x1 = object->box[0];
  record->y1 = object->box[1];
  record->x2 = object->box[2];
  record->y2 = object->box[3];
  record->sheet_row = sheet_row;
  record->mark = object->mark;
  if (IsConnectionObject(object)) {
    QuickRefreshPort(record, object, sheet_row);
  } else if (IsTriconnectionObject(object)) {
    QuickRefreshJunction(record, object);
  } else if (IsDxfObject(object) || IsCadRectObject(object) || IsCadEllipseObject(object)) {
    SetEditable(record, LayerEditable(OutermostGroupOf(object), sheet_row));
  } else {
    if (object->class_code == kKindFramed || object->class_code == kKindText ||
        IsFramedObject(object)) {
      // A grouped object on a sheet that is not running gets key 0, whatever its size.
      const bool grouped = ObjectSlot(object, PredefinedSymbol(names::kSymGroup)) != nullptr;
      if (grouped && run_state == 0) {
        record->order_key = 0;
      } else {
        // Each coordinate is divided first, on the normalised box.
        const std::int64_t w =
            std::abs(std::int64_t(object->box[2] / 1024) - object->box[0] / 1024);
        const std::int64_t h =
            std::abs(std::int64_t(object->box[3] / 1024) - object->box[1] / 1024);
        // Larger boxes get smaller keys: 100 by 50 units gives the base minus 5000. Because each
        // coordinate is cut to units first, edges at 1000 and 2050 count as 2 units apart,
        // although the distance is only 1050 / 1024.
        const std::int64_t key = std::int64_t(kOrderKeyBase) - w * h;
        record->order_key = static_cast<int>(std::clamp<std::int64_t>(key, INT_MIN, INT_MAX));
      }
      RefreshPortCount(record, object);
    }
    RefreshOtherFlags(record, object, sheet_row);
  }
  // This comes last because the port and junction branches above have already set a colour.
  if (run_state != 0) record->status_color = kStatusNone;
}

}  // namespace

// Only the width is cut to whole units before multiplying; the height keeps its fraction until the
// end. A box of 2560 by 2560 gives 2 * 2560 / 1024 = 5, not 4. The corners are expected in order,
// since swapping one pair makes the area negative.
int BoxOrderKey(int x1, int y1, int x2, int y2) {
  const std::int64_t area = ((std::int64_t(x2) - x1) / 1024) * (std::int64_t(y2) - y1) / 1024;
  return static_cast<int>(std::clamp<std::int64_t>(kOrderKeyBase - area, INT_MIN, INT_MAX));
}

KbObject* OutermostGroupOf(KbObject* object) {
  // Ungrouped objects (and every object of a running sheet) stand for themselves.
  if (object == nullptr) return nullptr;
  KbObject* group = GetOuterGroup(object);
  return group != nullptr ? group : object;
}

// With a null dest the caller gets the object's own cached record, which is valid only until that
// record is dropped, for instance by a slot write. With a dest it gets a copy that lasts. A null
// object gives null and leaves dest untouched.
DrawPrimitive* GetObjectPrimitive(DrawPrimitive* dest, KbObject* object) {
  if (object == nullptr) return nullptr;
  const int sheet_row = object->sheet_row;
  const int run_state = GetCircuitHost().GetSheetRunState(sheet_row);
  const int index = object->table_index;
  // The stored index is trusted only if the table still has this object there. Otherwise the table
  // is searched, and -1 is kept when the object is not found.
  const bool index_valid =
      index >= 0 && index < ObjectTableCount() && ObjectTableEntry(index) == object;
  // The refresh works on a copy: writing a slot of the object (a line segment takes its
  // layer and group from its wire) drops the cached record, which is then made again.
  const bool had_cache = object->drawing != nullptr;
  DrawPrimitive work = *NewFrame(object);
  if (!index_valid) {
    int found = -1;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (ObjectTableEntry(i) == object) {
        found = i;
        break;
      }
    object->table_index = found;
    work.object_index = found;
    FullRefresh(&work, object, sheet_row, run_state);
  } else if (had_cache && work.object_index == index) {
    // The quick path needs a record that existed before this call and was made for the same index;
    // a fresh template lacks what the full refresh fills in.
    QuickRefresh(&work, object, sheet_row, run_state);
  } else {
    work.object_index = index;
    FullRefresh(&work, object, sheet_row, run_state);
  }
  // The record is fetched again because the refresh may have dropped the earlier one; a pointer
  // kept from before could be stale.
  DrawPrimitive* record = NewFrame(object);
  *record = work;
  if (dest == nullptr) return record;
  *dest = *record;
  return dest;
}
