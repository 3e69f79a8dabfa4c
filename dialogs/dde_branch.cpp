/*
 * Edits a drawn DDE object through a ParameterRecord: slot texts become dialog values, and after a
 * changed OK the values become symbols in the slots again. ReadAddress and AddressText are
 * inverses and must keep the same digit offsets. Cancel or an unchanged record leaves the object,
 * the sheet flags and the undo history alone.
 */
#include "dialogs/dde_branch.h"

#include <string>

#include "core/checked_format.h"
#include "dialogs/launchers.h"
#include "dialogs/parameter_record.h"
#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_recorders.h"

namespace {

using circuit_slots::Str;

constexpr int kDdeEditClears = 0x40;
constexpr const char* kDdeUnsetFacet = "UNKNOWN";

// A missing text becomes an empty one, as a std::string cannot be built from a null pointer.
std::string SlotTextOf(KbObject* object, const char* slot) {
  const char* text = kb::SlotText(object, slot);
  return text != nullptr ? text : "";
}

const char* AddressSlot() { return Str(names::kStrDuvLabelSlot); }
const char* ModeSlot() { return Str(names::kStrDdeModeSlot); }
const char* LabelSlot() { return Str(names::kStrDesignationSlot); }

// The address is three digits: module from 1, word and byte from 0.
void ReadAddress(const std::string& address, ParameterRecord& record) {
  // An address that is too short leaves the record's address fields at their initial values.
  if (address.size() < 3) return;
  // The record holds list indexes, not digits: "312" gives module 2, word 1 and byte 2, and
  // AddressText turns these back into "312".
  record.module_address = address[0] - '1';
  record.word_address = address[1] - '0';
  record.byte_address = address[2] - '0';
}

std::string AddressText(const ParameterRecord& record) {
  std::string text(3, '0');
  text[0] = static_cast<char>('1' + record.module_address);
  text[1] = static_cast<char>('0' + record.word_address);
  text[2] = static_cast<char>('0' + record.byte_address);
  return text;
}

}  // namespace

bool IsDdeObject(KbObject* object) {
  return object != nullptr && IsDxfObject(object) &&
         (IsInstanceOf(object, kb_class::kDdeOutput) || IsInstanceOf(object, kb_class::kDdeInput));
}

// The object must not be null; IsDdeObject returns false for null and can serve as the test
// beforehand.
bool EditDdeObject(KbObject* object, const std::string& title) {
  const int row = object->sheet_row;
  ParameterRecord record;
  ReadAddress(SlotTextOf(object, AddressSlot()), record);
  // Any text other than the normal mode's opens as inverted.
  record.flag_a = SlotTextOf(object, ModeSlot()) != Str(names::kStrDdeNormalModeText) ? 1 : 0;
  record.label = SlotTextOf(object, LabelSlot());
  const ParameterRecord snapshot = record;
  if (RunDdeInputDialog(record, title) != 1 || record == snapshot) return false;

  // Clears the kDdeEditClears bit and sets the modified bit, leaving the other flags as they were.
  SetSheetFlags(row, (GetSheetFlags(row) & ~kDdeEditClears) | kSheetModified);
  // Recorded while the object still holds its old slots.
  RecordUndoReplacedObject(row, nullptr, object);
  kb::SetSlot(object, AddressSlot(), kb::Symbol{MakeSymbol(AddressText(record).c_str(), 1)});
  kb::SetSlot(object, ModeSlot(),
              kb::Symbol{MakeSymbol(Str(record.flag_a != 0 ? names::kStrDdeInvertedModeText
                                                           : names::kStrDdeNormalModeText),
                                    1)});
  // An empty label is not written, so the slot keeps the text it had.
  if (!record.label.empty()) {
    kb::SetSlot(object, LabelSlot(), kb::Symbol{MakeSymbol(record.label.c_str(), 1)});
    // The name of the flag slot is formed from the name of the label slot, and the flag is set
    // along with the label.
    const std::string set_flag = FormatChecked(Str(names::kStrDerivedFlagFormat), {LabelSlot()});
    kb::SetSlot(object, set_flag.c_str(), true);
    kb::SetFacet(object, LabelSlot(), kDdeUnsetFacet, false);
  }
  TouchSheet(row);
  GetCircuitHost().RedrawSheetViews(row, true);
  return true;
}
