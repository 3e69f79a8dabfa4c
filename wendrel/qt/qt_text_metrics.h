#pragma once
// Text widths measured with the fonts the canvas draws with, so fitted record texts match the
// screen. Texts are code-page bytes.

#include "platform/text_metrics.h"

namespace wendrel::qt {

class QtTextMetrics : public platform::TextMetrics {
 public:
  explicit QtTextMetrics(int code_page) : code_page_(code_page) {}
  int TextWidth(std::string_view text, const platform::Font& font) const override;

 private:
  int code_page_;
};

}  // namespace wendrel::qt
