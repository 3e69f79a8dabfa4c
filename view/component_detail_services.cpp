/*
 * Keeps the one services object that the component details ask for units, texts and measures, and
 * converts values by its answers. The unit is asked for anew on every call, so a changed setting
 * shows at the next drawing. A value and its unit text come from separate calls and agree only
 * while the setting stays the same between them.
 */
#include "view/component_detail_services.h"

#include "view/inert_component_detail_services.h"
#include "view/paint_state_services.h"

namespace view {
namespace {
// Before the shell installs its services.
InertComponentDetailServices g_default_services;
// Never null, so callers use the reference unchecked. The installed object is not owned here and
// must outlive its use.
ComponentDetailServices* g_services = &g_default_services;
}  // namespace

int MeasurePartsListTextAsLabel(int sheet_row, const char* text) {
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

namespace view {

// 10 bar is shown as 1 MPa or 147 psi.
double DisplayPressure(double bar) {
  switch (GetComponentDetailServices().DisplayPressureUnit()) {
    case PressureUnit::kMegapascal:
      return bar * 0.1;
    case PressureUnit::kPsi:
      return bar * 14.7;
    default:
      return bar;
  }
}

double DisplayFlow(double litres_per_minute) {
  // 100 l/min is shown as 26.4172 US or 21.9969 UK gallons.
  switch (GetComponentDetailServices().DisplayFlowUnit()) {
    case FlowUnit::kUsGallonsPerMinute:
      return litres_per_minute * 0.264172;
    case FlowUnit::kUkGallonsPerMinute:
      return litres_per_minute * 0.219969;
    default:
      return litres_per_minute;
  }
}

const char* PressureUnitText() {
  switch (GetComponentDetailServices().DisplayPressureUnit()) {
    case PressureUnit::kMegapascal:
      return "MPa";
    case PressureUnit::kPsi:
      return "psi";
    default:
      return "bar";
  }
}

const char* FlowUnitText() {
  // Both gallon units share one text.
  return GetComponentDetailServices().DisplayFlowUnit() == FlowUnit::kLitresPerMinute ? "l/min"
                                                                                      : "gal/min";
}

const char* LengthUnitText() { return GetComponentDetailServices().InchLengths() ? "in" : "mm"; }

}  // namespace view
