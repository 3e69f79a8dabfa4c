/*
 * Cuts the expander's output into lines: Refill loads the buffer in blocks and Next takes bytes
 * from it until a line ends. The file is not closed here and must stay open while lines are read.
 */
#include "pilgrew/symbol_text_lines.h"

namespace pilgrew {
namespace {
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kBufferBytes = 32760;
constexpr int kFirstRefill = 4096;
constexpr int kLaterRefill = 16000;
}  // namespace

SymbolTextLines::SymbolTextLines(std::FILE* file) : file_(file), buffer_(kBufferBytes) {
  unsigned char header[kHeaderBytes];
  const std::size_t got = std::fread(header, 1, sizeof header, file_);
  expander_.Start(file_, header, got);
}

SymbolTextLines::~SymbolTextLines() { expander_.Finish(); }

bool SymbolTextLines::Refill() {
  if (at_end_) return false;
  const int want = first_fill_ ? kFirstRefill : kLaterRefill;
  first_fill_ = false;
  const int got = expander_.Read(file_, buffer_.data(), want);
  pos_ = 0;
  fill_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  // The end is remembered, so the expander is not read again after it.
  if (fill_ == 0) at_end_ = true;
  return fill_ > 0;
}

bool SymbolTextLines::Next(std::string& line) {
  line.clear();
  // Tells an empty line, which returns true, from the end of the data.
  bool any = false;
  for (;;) {
    if (pos_ == fill_ && !Refill()) break;
    any = true;
    const unsigned char c = buffer_[pos_];
    if (c == '\n') {
      ++pos_;
      break;
    }
    // Tested after the line feed, so 500 characters and a bare line feed leave no extra empty
    // line.
    if (line.size() == kMaxLineLength) break;  // the rest is the next line
    line.push_back(static_cast<char>(c));
    ++pos_;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

}  // namespace pilgrew
