#pragma once
// The component details' services of a program without a shell: bar, l/min and millimetres,
// names as they are, folder pictures shown, parts-list texts measured as labels. It stands in
// before the shell installs its own, and test services derive from it to answer only what they
// look at.
#include "view/component_detail_services.h"

namespace view {

class InertComponentDetailServices : public ComponentDetailServices {
 public:
  PressureUnit DisplayPressureUnit() override { return PressureUnit::kBar; }
  FlowUnit DisplayFlowUnit() override { return FlowUnit::kLitresPerMinute; }
  bool InchLengths() override { return false; }
  const char* SymbolText(const char* name) override {
    (void)name;
    return nullptr;
  }
  bool DisplayFolderPictures() override { return true; }
  int MeasurePartsListText(int sheet_row, const char* text, int height) override {
    (void)height;
    return MeasurePartsListTextAsLabel(sheet_row, text);
  }
};

}  // namespace view
