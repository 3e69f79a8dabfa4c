#pragma once
// Line-by-line reading as the converter's files are read: a line ends at a line feed or after
// `max_chars` characters (the rest of a longer line arrives as the next line), a carriage
// return before the line feed is dropped, and text after an embedded NUL byte is cut off.
// One source reads a file through its own buffer, the other a block of memory, so the readers
// and their fuzz targets share every rule.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace quillon {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // Fills `line` with the next line (without its line feed); false at the end of the input.
  virtual bool NextLine(std::string& line) = 0;
};

class MemoryLineSource final : public LineSource {
 public:
  MemoryLineSource(std::string_view data, size_t max_chars) : data_(data), max_chars_(max_chars) {}
  bool NextLine(std::string& line) override;

 private:
  std::string_view data_;
  size_t pos_ = 0;
  size_t max_chars_;
};

class FileLineSource final : public LineSource {
 public:
  FileLineSource(std::FILE* file, size_t max_chars) : file_(file), max_chars_(max_chars) {}
  bool NextLine(std::string& line) override;

 private:
  bool Refill();
  std::FILE* file_;
  size_t max_chars_;
  char buffer_[1 << 16];
  size_t begin_ = 0;
  size_t end_ = 0;
};

// Owns an open file and closes it on every path out.
class OpenedFile {
 public:
  explicit OpenedFile(const char* path) : file_(path ? std::fopen(path, "rb") : nullptr) {}
  ~OpenedFile() {
    if (file_) std::fclose(file_);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

}  // namespace quillon
