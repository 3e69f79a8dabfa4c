#include "view/paint_state_services.h"

#include <cstring>

int PaintServices::MeasureTextLength(int sheet_row, const char* text) {
  (void)sheet_row;
  // Without a window: the average advance of the default label font, 11 units a character.
  return text == nullptr ? 0 : static_cast<int>(std::strlen(text)) * 11 * 1024;
}

namespace {
PaintServices g_default_services;
PaintServices* g_services = &g_default_services;
}  // namespace

PaintServices& GetPaintServices() { return *g_services; }
void SetPaintServices(PaintServices* services) { g_services = services ? services : &g_default_services; }
