#pragma once
// The lines of the symbol text file, expanded from its compressed stream (or read as plain
// bytes when the stream header is not sound). A line ends at a line feed, a carriage return
// before it is dropped; a line longer than 500 characters is split and its rest read as the
// next line.
#include <cstdio>
#include <string>
#include <vector>

#include "sheets/stream_expander.h"

namespace pilgrew {

inline constexpr std::size_t kMaxLineLength = 500;

class SymbolTextLines {
 public:
  // Starts the expander on FILE with the first bytes of the file (the stream header).
  explicit SymbolTextLines(std::FILE* file);
  ~SymbolTextLines();
  SymbolTextLines(const SymbolTextLines&) = delete;
  SymbolTextLines& operator=(const SymbolTextLines&) = delete;

  // The next line without its line end; false at the end of the data.
  bool Next(std::string& line);

 private:
  bool Refill();

  std::FILE* file_;
  StreamExpander expander_;  // the library's own stream state, apart from the program's
  std::vector<unsigned char> buffer_;
  std::size_t pos_ = 0, fill_ = 0;
  bool first_fill_ = true;
  bool at_end_ = false;
};

}  // namespace pilgrew
