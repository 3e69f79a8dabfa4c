// Slot values of one object (kinds 10, 15 and 16): each kept with its type and exact value, so
// that undo writes back what was there (a FLOAT stays a FLOAT, a SYMBOL a SYMBOL) and the
// circuit-file writer, which skips STRING slots, still saves it.
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/selection.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "sheets/circuit_file_names.h"
#include "sheets/undo_appliers.h"
#include "sheets/undo_internal.h"

namespace {

using namespace undo_detail;

constexpr int kUnrestorable = -1;  // a list or a kind of value undo does not write

UndoSlotValue Capture(KbObject* o, const std::string& slot) {
  UndoSlotValue v;
  v.slot = slot;
  if (FindOwnSlot(o, slot.c_str()) < 0) return v;
  v.present = true;
  const KbFacet* f = FindSlotValueFacet(o, slot.c_str());
  // A list (any count, one element too) is no single value.
  if (!f || GetSlotValueCount(o, slot.c_str()) >= 0) {
    v.type = kUnrestorable;
    return v;
  }
  v.type = f->type;
  switch (f->type) {
    case kKbInt:
    case kKbBoolean:
      v.integer = static_cast<long long>(f->value);
      break;
    case kKbFloat:
      v.real = kb::Decode<double>(f).value_or(0.0);
      break;
    case kKbString:
    case kKbHeapString:
    case kKbSymbolValue: {
      const char* text = kb::PointerOf<const char>(f->value);
      v.text = text ? text : "";
      break;
    }
    case kKbObjectValue: {
      const KbObject* target = kb::PointerOf<KbObject>(f->value);
      v.text = target && IsValidObject(target) ? target->name : "";
      break;
    }
    default:
      v.type = kUnrestorable;
  }
  return v;
}

void Restore(KbObject* o, const UndoSlotValue& v) {
  const char* slot = v.slot.c_str();
  if (!v.present) {
    const int own = FindOwnSlot(o, slot);
    if (own >= 0) DeleteSlot(o, own);
    return;
  }
  switch (v.type) {
    case kKbInt:
      kb::SetSlot(o, slot, static_cast<int>(v.integer));
      break;
    case kKbBoolean:
      kb::SetSlot(o, slot, v.integer != 0);
      break;
    case kKbFloat:
      kb::SetSlot(o, slot, v.real);
      break;
    case kKbString:
    case kKbHeapString:
      kb::SetSlot(o, slot, v.text.c_str());
      break;
    case kKbSymbolValue:
      kb::SetSlot(o, slot, kb::Symbol{MakeSymbol(v.text.c_str(), 1)});
      break;
    case kKbObjectValue:
      if (KbObject* target = FindNamed(v.text)) kb::SetSlot(o, slot, target);
      break;
    default:
      break;
  }
}

int RecordValues(int row, UndoEntry* entry, KbObject* object, const std::vector<std::string>& slots,
                 int kind) {
  if (!MayRecord(row) || !IsValidObject(object)) return CurrentIndex(row);
  UndoEntry e;
  e.object_name = object->name;
  for (const std::string& slot : slots) e.values.push_back(Capture(object, slot));
  return CommitEntry(row, entry, std::move(e), kind);
}

std::vector<std::string> SlotsOf(const UndoEntry& e) {
  std::vector<std::string> slots;
  for (const UndoSlotValue& v : e.values) slots.push_back(v.slot);
  return slots;
}

}  // namespace

int RecordUndoConnectionAttributes(int row, UndoEntry* entry, KbObject* object,
                                   const std::vector<std::string>& slots) {
  return RecordValues(row, entry, object, slots, kUndoConnectionAttributes);
}

int RecordUndoParameterValue(int row, UndoEntry* entry, KbObject* object, const char* slot) {
  if (!slot) return CurrentIndex(row);
  return RecordValues(row, entry, object, {slot}, kUndoParameterValue);
}

// A port's label is its own slot beside the designation: its dialog edits it, so undo keeps it.
int RecordUndoObjectTexts(int row, UndoEntry* entry, KbObject* object) {
  return RecordValues(
      row, entry, object,
      {circuit_file::Text(names::kStrDesignationSlot), circuit_file::Text(names::kStrLabelSlot1),
       circuit_file::Text(names::kStrLabelSlot2), PredefinedSymbol(names::kSymLabel)},
      kUndoObjectTexts);
}

namespace undo_detail {

int ApplySlotValues(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  KbObject* o = FindNamed(e.object_name);
  if (!o) {
    if (e.kind == kUndoConnectionAttributes) ReportInternal(kErrorAttributesObjectMissing);
    if (e.kind == kUndoParameterValue) ReportInternal(kErrorParameterObjectMissing);
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  UndoEntry opposite;
  {
    RecordingEnabled on;
    RecordValues(row, &opposite, o, SlotsOf(e), e.kind);
  }
  for (const UndoSlotValue& v : e.values) Restore(o, v);
  ReleaseDrawingCache(o);
  if (e.kind == kUndoConnectionAttributes) MarkConnectionsForUpdate(o);
  if (e.kind == kUndoObjectTexts) o->mark = kMarkSelected;
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

}  // namespace undo_detail
