#pragma once
// Measuring text the way a device would draw it. Kept apart from Canvas so layout code (fitting
// a text into a box) runs without a surface; the window layer measures with its own fonts and
// tests use a fixed advance.

#include <string_view>

#include "platform/canvas.h"

namespace platform {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width in device units of one line of `text` drawn in `font`.
  virtual int TextWidth(std::string_view text, const Font& font) const = 0;
};

// Every byte advances by `advance` units: predictable widths for tests and for headless use.
class FixedAdvanceMetrics : public TextMetrics {
 public:
  explicit FixedAdvanceMetrics(int advance) : advance_(advance) {}
  int TextWidth(std::string_view text, const Font&) const override {
    return static_cast<int>(text.size()) * advance_;
  }

 private:
  int advance_;
};

}  // namespace platform
