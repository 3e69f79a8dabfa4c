/*
 * Appends DXF text to a buffer the caller owns, with every append passing through Put. A piece is
 * copied whole or not at all, and the first one that does not fit sets a flag that makes Put
 * ignore the rest. Callers can therefore chain appends unchecked and look only at the result of
 * Finish, which must come last because nothing before it writes the terminating NUL.
 */
#include "dorvex/dxf_text_buffer.h"

#include <charconv>
#include <cstring>

namespace dorvex {

DxfTextBuffer::DxfTextBuffer(char* buffer, int size) : buffer_(buffer), size_(size) {
  if (buffer_ == nullptr || size_ <= 0) overflow_ = true;
}

void DxfTextBuffer::Put(std::string_view text) {
  if (overflow_) return;
  // One byte stays free for the terminating NUL.
  if (text.size() >= static_cast<std::size_t>(size_ - length_)) {
    // With size 10 and length 6, a piece of three characters still fits, while one of four ends up
    // here.
    overflow_ = true;
    return;
  }
  // An empty view may carry a null pointer, which memcpy must not be given.
  if (!text.empty()) std::memcpy(buffer_ + length_, text.data(), text.size());
  length_ += static_cast<int>(text.size());
}

DxfTextBuffer& DxfTextBuffer::Raw(std::string_view text) {
  Put(text);
  return *this;
}

// Each CR and each LF becomes its own blank, so a CR LF pair gives two. An empty value still gets
// its line feed, which keeps code and value lines paired.
DxfTextBuffer& DxfTextBuffer::Value(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t brk = text.find_first_of("\r\n", begin);
    if (brk == std::string_view::npos) {
      Put(text.substr(begin));
      break;
    }
    Put(text.substr(begin, brk - begin));
    Put(" ");
    begin = brk + 1;
  }
  Put("\n");
  return *this;
}

// The returned view points into scratch and is valid only as long as that array.
std::string_view FormatReal(double value, char (&scratch)[64]) {
  const auto result =
      std::to_chars(scratch, scratch + sizeof scratch, value, std::chars_format::general, 12);
  return std::string_view(scratch, static_cast<std::size_t>(result.ptr - scratch));
}

DxfTextBuffer& DxfTextBuffer::Real(double value) {
  char scratch[64];
  Put(FormatReal(value, scratch));
  Put("\n");
  return *this;
}

DxfTextBuffer& DxfTextBuffer::Int(long value) {
  char scratch[32];
  const auto result = std::to_chars(scratch, scratch + sizeof scratch, value);
  Put(std::string_view(scratch, static_cast<std::size_t>(result.ptr - scratch)));
  Put("\n");
  return *this;
}

// The code line is written as given and must bring its own line feed.
DxfTextBuffer& DxfTextBuffer::Group(std::string_view code_line, std::string_view value) {
  Put(code_line);
  return Value(value);
}

int DxfTextBuffer::Finish() {
  if (overflow_) {
    if (buffer_ != nullptr && size_ > 0) buffer_[0] = '\0';
    return 0;
  }
  buffer_[length_] = '\0';
  return length_;
}

}  // namespace dorvex
