#pragma once
// Dialog 137: a text object's text, size, font size, alignment, frame and colour; and the
// double-click on a text that opens it.

#include <cstdint>
#include <string>

#include "wendrel/property_dialog.h"

namespace wendrel {

// The most characters the dialog gives a text when the user edits it.
inline constexpr size_t kMaxDialogTextLength = 1000;

struct TextDialogValues {
  std::string text;
  uint32_t color = 0;
  int32_t attributes = 0;
  int32_t position = -1;
  double width = 0;
  double height = 0;
  int32_t font_size = 14;
  int32_t font_attributes = 0;
};

class TextDialog : public PropertyDialog {
 public:
  explicit TextDialog(TextDialogValues* values) : values_(values) {}
  int dialogId() const override { return 137; }
  int helpContext() const override { return 24584; }
  std::vector<ControlSpec> controls() const override;
  void init(DialogHost& host, const EditorTexts& texts) override;
  std::optional<RangeProblem> ok(DialogHost& host) override;

 private:
  TextDialogValues* values_;
  std::string shown_text_;
};

bool editTextDialog(TextDialogValues& values);

}  // namespace wendrel
