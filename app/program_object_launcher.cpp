#include "app/program_object_launcher.h"

#include <string>

#include "dialogs/launchers.h"
#include "dialogs/parameter_record.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "sheets/file_header_readers.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_recorders.h"

namespace {

using circuit_slots::Str;
using circuit_slots::Sym;

// What the dialog's title shows: the object's dialog name, else its display name, each looked
// up as a symbol text in the program's language.
std::string DialogTitle(KbObject* object, int language) {
  for (const char* slot : {Str(names::kStrDisplayNameSlot), "display_name"}) {
    const char* name = kb::SlotText(object, slot);
    if (name == nullptr || *name == '\0') continue;
    const char* text = GetSymTextOrName(name, nullptr, language);
    if (text != nullptr && *text != '\0') return text;
  }
  return std::string();
}

// A relay: its designation label. Undo records the texts, and only when the label changed.
bool EditRelay(KbObject* object, const std::string& title) {
  const char* label_slot = Sym(names::kSymLabel);
  const char* old_label = kb::SlotText(object, label_slot);
  ParameterRecord record;
  record.label = old_label != nullptr ? old_label : "";
  const ParameterRecord snapshot = record;
  if (RunRelayDialog(record, title) != 1 || record == snapshot) return false;
  std::string label = record.label;
  NormalizeName(label.data());
  label.resize(std::char_traits<char>::length(label.c_str()));
  if (old_label != nullptr && label == old_label) return false;
  RecordUndoObjectTexts(object->sheet_row, nullptr, object);
  if (label.empty()) {
    const int own = FindOwnSlot(object, label_slot);
    if (own >= 0) DeleteSlot(object, own);
  } else {
    kb::SetSlot(object, label_slot, label.c_str());
  }
  return true;
}

// A lamp: the colour it lights in.
bool EditLamp(KbObject* object, const std::string& title) {
  ParameterRecord record;
  record.colour = static_cast<unsigned>(kb::ReadSlot<int>(object, "sig_color").value_or(0));
  const ParameterRecord snapshot = record;
  if (RunLampDialog(record, title) != 1 || record == snapshot) return false;
  RecordUndoReplacedObject(object->sheet_row, nullptr, object);
  kb::SetSlot(object, "sig_color", static_cast<int>(record.colour));
  return true;
}

}  // namespace

bool ProgramObjectLauncher::EditObjectProperties(KbObject* object) {
  if (object == nullptr) return false;
  // Objects of the knowledge-base sheet are edited in its own commands, not by dialogs.
  const SheetRow* sheet = GetSheetRow(object->sheet_row);
  if (sheet != nullptr && sheet->type == kSheetKnowledgeBase) return false;
  const std::string title = DialogTitle(object, language_);
  // The relay and lamp classes are the drawing kinds' classes of the same names.
  if (IsInstanceOf(object, Str(names::kStrDrawKind7Class))) return EditRelay(object, title);
  if (IsInstanceOf(object, Str(names::kStrDrawKind14Class))) return EditLamp(object, title);
  return false;
}
