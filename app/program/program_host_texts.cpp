// What help topics, the hover text and dialogs ask the program by name: a sheet's name, a
// symbol's display text in the program's language, the component a fixed knowledge-base
// object names, and a component's drawing variant.
#include <string>

#include "app/program/program_circuit_host.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "pilgrew/pilgrew.h"
#include "sheets/sheet_table.h"
#include "view/actuating_elements.h"

std::string ProgramCircuitHost::GetSheetName(int sheet) {
  const char* name = ::GetSheetName(sheet);
  return name != nullptr ? name : std::string();
}

// The symbol library falls back on the first language itself; a name it lacks has no text.
std::string ProgramCircuitHost::GetSymbolDisplayText(const char* symbol) {
  if (symbol == nullptr || *symbol == '\0') return std::string();
  const char* text = DLLGetSymText(symbol, nullptr, language_);
  return text != nullptr ? text : std::string();
}

// The fixed object's slot `name` holds the name of the object meant.
KbObject* ProgramCircuitHost::ResolveNamedObject(const char* name) {
  if (name == nullptr || *name == '\0') return nullptr;
  KbObject* table = FindObject(circuit_slots::Str(names::kStrHelpComponentTable));
  if (table == nullptr || !IsValidObject(table)) return nullptr;
  const char* named = kb::SlotText(table, name);
  if (named == nullptr || *named == '\0') return nullptr;
  KbObject* object = FindObject(named);
  return object != nullptr && IsValidObject(object) ? object : nullptr;
}

KbObject* ProgramCircuitHost::FindVariantObject(KbObject* object, const char* variant) {
  return ::FindVariantObject(object, variant);
}
