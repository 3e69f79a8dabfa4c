#pragma once
// Dialog 143: the sheet's grid (text columns, their width, the row height, the diagram's
// columns and their width, the grid colour), and the Properties command that applies it.

#include <cstdint>

#include "wendrel/property_dialog.h"

namespace wendrel {

struct SheetDialogValues {
  int32_t columns = 0;
  double column_width = 0;
  int32_t steps = 0;  // shown: the maximum steps - 1
  double step_width = 0;
  uint32_t grid_color = 0;
  double row_height = 0;
};

class SheetDialog : public PropertyDialog {
 public:
  explicit SheetDialog(SheetDialogValues* values) : values_(values) {}
  int dialogId() const override { return 143; }
  int helpContext() const override { return 2632; }
  std::vector<ControlSpec> controls() const override;
  void init(DialogHost& host, const EditorTexts& texts) override;
  std::optional<RangeProblem> ok(DialogHost& host) override;

 private:
  SheetDialogValues* values_;
};

bool editSheetDialog(SheetDialogValues& values);

// The Properties command on the current sheet: every changed value applied, an undo step
// recorded. A width beyond the drawing area is refused with its message (the other values
// stay applied and recorded).
void editSheetProperties();

}  // namespace wendrel
