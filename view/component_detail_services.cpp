#include "view/component_detail_services.h"

#include "view/paint_state_services.h"

namespace view {
namespace {
ComponentDetailServices g_default_services;
ComponentDetailServices* g_services = &g_default_services;
}  // namespace

int ComponentDetailServices::MeasurePartsListText(int sheet_row, const char* text, int height) {
  (void)height;
  return text ? GetPaintServices().MeasureTextLength(sheet_row, text) : 0;
}

ComponentDetailServices& GetComponentDetailServices() { return *g_services; }
void SetComponentDetailServices(ComponentDetailServices* services) {
  g_services = services ? services : &g_default_services;
}

const char* SymbolTextOrName(const char* name) {
  if (!name) return nullptr;
  const char* text = GetComponentDetailServices().SymbolText(name);
  return text ? text : name;
}

}  // namespace view
