#pragma once
// The component details' services for a test that answers only what it looks at: bar, l/min
// and millimetres, names as they are, folder pictures shown, parts-list texts measured as
// labels.
#include "view/component_detail_services.h"

class ComponentDetailServicesDefaults : public view::ComponentDetailServices {
 public:
  view::PressureUnit DisplayPressureUnit() override { return view::PressureUnit::kBar; }
  view::FlowUnit DisplayFlowUnit() override { return view::FlowUnit::kLitresPerMinute; }
  bool InchLengths() override { return false; }
  const char* SymbolText(const char* name) override {
    (void)name;
    return nullptr;
  }
  bool DisplayFolderPictures() override { return true; }
  int MeasurePartsListText(int sheet_row, const char* text, int height) override {
    (void)height;
    return view::MeasurePartsListTextAsLabel(sheet_row, text);
  }
};
