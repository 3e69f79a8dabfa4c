// The installed painter services and component parts, with their inert defaults.
#include "view/component_details.h"
#include "view/component_parts.h"
#include "view/inert_sheet_painter_services.h"
#include "view/sheet_painter_services.h"

namespace {
// Before the program installs its services.
InertSheetPainterServices g_default_services;
SheetPainterServices* g_services = &g_default_services;
// The symbol painters draw the details unless a test installs its own parts.
view::ComponentDetails g_default_parts;
ComponentParts* g_parts = &g_default_parts;
}  // namespace

SheetPainterServices& GetSheetPainterServices() { return *g_services; }
void SetSheetPainterServices(SheetPainterServices* services) {
  g_services = services ? services : &g_default_services;
}

ComponentParts& GetComponentParts() { return *g_parts; }
void SetComponentParts(ComponentParts* parts) { g_parts = parts ? parts : &g_default_parts; }
