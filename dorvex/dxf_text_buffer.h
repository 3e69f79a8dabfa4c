#pragma once
// Formats one DXF piece into the caller's buffer without ever writing past its size. Numbers
// go through std::to_chars, so the output does not depend on the locale.
#include <string_view>

namespace dorvex {

class DxfTextBuffer {
 public:
  DxfTextBuffer(char* buffer, int size);

  // Text as given; a line break inside a name or text would split the DXF line pair, so CR and
  // LF in values become blanks (Value only).
  DxfTextBuffer& Raw(std::string_view text);
  DxfTextBuffer& Value(std::string_view text);
  // "%0.12lg" of the value, then a line feed.
  DxfTextBuffer& Real(double value);
  // "%d" of the value, then a line feed.
  DxfTextBuffer& Int(long value);
  // A group-code line and its text value.
  DxfTextBuffer& Group(std::string_view code_line, std::string_view value);

  // False once something did not fit.
  bool ok() const { return !overflow_; }

  // Terminates the text and returns its length, or writes an empty text and returns 0 when
  // anything did not fit.
  int Finish();

 private:
  void Put(std::string_view text);

  char* buffer_;
  int size_;
  int length_ = 0;
  bool overflow_ = false;
};

// "%0.12lg" without the locale.
std::string_view FormatReal(double value, char (&scratch)[64]);

}  // namespace dorvex
