#pragma once
// Dialog 138: a diagram row's states, numbering, flags, texts and line colour; and the
// double-click on a row that opens it.

#include <cstdint>

#include "wendrel/property_dialog.h"

namespace wendrel {

struct RowDialogValues {
  int32_t states = 3;
  int32_t base_state = 0;  // shown as base_state + 1
  int32_t start_step = 1;
  int32_t start_number = 0;
  int32_t numbers = 0;
  int32_t numbering_step = 2;
  bool loop = false;
  uint32_t line_color = 0;
  bool text1_shown = false;
  bool text2_shown = false;
  bool arrows = false;
  bool grid = true;
};

class RowDialog : public PropertyDialog {
 public:
  explicit RowDialog(RowDialogValues* values) : values_(values) {}
  int dialogId() const override { return 138; }
  int helpContext() const override { return 29500; }
  std::vector<ControlSpec> controls() const override;
  void init(DialogHost& host, const EditorTexts& texts) override;
  std::optional<RangeProblem> ok(DialogHost& host) override;

 private:
  RowDialogValues* values_;
};

bool editRowDialog(RowDialogValues& values);

}  // namespace wendrel
