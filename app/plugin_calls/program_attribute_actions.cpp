/*
 * Connects the attribute actions to the program's functions that do the work. Most methods only
 * forward, adding what this object holds: the sheet services, the settings path and the plug-in
 * search. Catalogue use takes two steps: the caller gets the library path here and puts it into
 * the query it then passes back.
 */
#include "app/plugin_calls/program_attribute_actions.h"

#include "app/command_switch/sheet_services/sheet_services.h"
#include "app/plugin_calls/parts_catalogue.h"
#include "app/file_commands/run_commands.h"
#include "core/error_report.h"
#include "dialogs/catalogue_map.h"
#include "kb/class_names.h"
#include "kb/combi_valve.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"

namespace {

constexpr char kCombiValveClass[] = "CombiValve";
constexpr char kDescriptionSlot[] = "description";
constexpr char kSymbolNameSlot[] = "sym_name";

std::string SlotTextOrEmpty(KbObject* object, const char* slot) {
  // A null slot text becomes an empty string, so callers cannot tell a slot without text from an
  // empty one.
  const char* text = kb::SlotText(object, slot);
  return text ? text : "";
}

}  // namespace

bool ProgramAttributeActionServices::IsConfigurableValve(KbObject* object) {
  // Both tests must hold; an object of another kind is turned down before its class is looked at.
  return IsObjectOfKind(object, kKindDxf) && IsInstanceOf(object, kCombiValveClass);
}

int ProgramAttributeActionServices::ConfigureCombiValve(KbObject* object) {
  // The leading :: picks the free function. Without it the name would find this method again and
  // the call would recurse without end; the same holds for the other forwards to a function of the
  // same name.
  return ::ConfigureCombiValve(object);
}

int ProgramAttributeActionServices::GetSheetFlags(int sheet) {
  return sheets_.GetSheetFlags(sheet);
}

void ProgramAttributeActionServices::SetSheetFlags(int sheet, int flags) {
  sheets_.SetSheetFlags(sheet, flags);
}

void ProgramAttributeActionServices::DropCachedFrame(KbObject* object) {
  ReleaseDrawingCache(object);
}

std::string ProgramAttributeActionServices::Description(KbObject* object) {
  return SlotTextOrEmpty(object, kDescriptionSlot);
}

void ProgramAttributeActionServices::StopSimulation(int sheet) { ::StopSimulation(sheet); }

void ProgramAttributeActionServices::RedrawSheetViews(int sheet) {
  sheets_.RedrawSheetViews(sheet, 1);
}

bool ProgramAttributeActionServices::IsTextObject(KbObject* object) {
  return ::IsTextObject(object);
}

std::string ProgramAttributeActionServices::SymbolName(KbObject* object) {
  return SlotTextOrEmpty(object, kSymbolNameSlot);
}

long ProgramAttributeActionServices::CatalogueLanguage() { return ::CatalogueLanguage(ini_path_); }

std::string ProgramAttributeActionServices::CatalogueLibraryPath() {
  // The library name is chosen from the settings first, then searched for; the result is a path
  // even when no such file was found.
  return FindCatalogueLibrary(ini_path_, search_);
}

std::optional<std::string> ProgramAttributeActionServices::QueryPartsCatalogue(
    const PartsCatalogueQuery& query) {
  // The query shows its status text and messages through the sheet services passed here.
  return ::QueryPartsCatalogue(sheets_, query);
}

std::string ProgramAttributeActionServices::LookupCatalogueMap(const std::string& key) {
  return ::LookupCatalogueMap(key);
}

void ProgramAttributeActionServices::ReportErrorCode(int code) {
  ::ReportErrorCode(code, kKbModuleA, kKbModuleB);
}
