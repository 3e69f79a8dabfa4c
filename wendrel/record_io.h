#pragma once
// The editor's record streams. Text: one shared line buffer that key/value records are
// appended to and that goes out as a line once it passes 2,000 characters, when the next
// object begins, and at the end; read back token by token with a hex-byte reader that crosses
// token and line ends. Binary: little-endian fields, for undo snapshots and the scratch copy,
// read back only by the same running editor.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wendrel {

inline constexpr size_t kFlushThreshold = 2000;
inline constexpr size_t kMaxLineLength = 30000;  // a read line is taken in pieces of this size

// In-place line decipher function (the text library's DLLDecryptStr2).
using DecipherFunction = char* (*)(char* line);

class LineWriter {
 public:
  // Appends formatted text to the pending line; writes it out once it passes the threshold.
  void append(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void appendText(std::string_view text);
  // Writes the pending text as one line (an empty line when nothing is pending).
  void writeLine();
  // Writes the pending text as a line only when there is some.
  void flushPending() {
    if (!pending_.empty()) writeLine();
  }
  void writeRawLine(std::string_view line);
  bool hasPending() const { return !pending_.empty(); }
  const std::string& pending() const { return pending_; }

  // Everything written so far.
  const std::string& output() const { return output_; }
  std::string takeOutput() { return std::move(output_); }

 private:
  std::string pending_;
  std::string output_;
};

class TokenReader {
 public:
  // `decipher` is applied to every line read when given; `decipher_required` with no function
  // makes the stream read as empty (an enciphered file without the cipher library).
  TokenReader(std::string_view content, DecipherFunction decipher = nullptr,
              bool decipher_required = false);

  // The next token of the stream, or nothing at its end. Separators are space, CR and LF.
  std::optional<std::string_view> nextToken();
  // Drops what is left of the current line.
  void skipRestOfLine() { line_.clear(), pos_ = 0; }
  // With `start`, moves to the beginning of the next token and returns 0 (-1 at the end).
  // Without, returns the byte of the next two upper-case hex digits, crossing token and line
  // ends; -1 at the end or at any character that is neither a hex digit nor a separator.
  int nextHexByte(bool start);

  // Integer and floating values of the next token, strictly parsed (no locale).
  std::optional<int64_t> nextInteger();
  std::optional<double> nextDouble();
  // True when the next token equals `key`.
  bool expectKey(std::string_view key);
  // Characters not yet read, of the current line and the rest of the stream: an upper bound
  // for what a count read from the stream may still describe.
  size_t remainingChars() const { return (line_.size() - pos_) + (content_.size() - content_pos_); }

 private:
  bool readLine();
  bool atSeparator() const;

  std::string_view content_;
  size_t content_pos_ = 0;
  DecipherFunction decipher_;
  bool ended_;
  std::string line_;
  size_t pos_ = 0;
};

std::optional<int64_t> parseInteger(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

class BinaryWriter {
 public:
  void putI32(int32_t value);
  void putF64(double value);
  void putBytes(const void* bytes, size_t length);
  const std::string& output() const { return output_; }

 private:
  std::string output_;
};

class BinaryReader {
 public:
  explicit BinaryReader(std::string_view content) : content_(content) {}
  bool getI32(int32_t* value);
  bool getF64(double* value);
  bool getBytes(void* bytes, size_t length);
  bool atEnd() const { return pos_ >= content_.size(); }
  size_t remaining() const { return pos_ < content_.size() ? content_.size() - pos_ : 0; }

 private:
  std::string_view content_;
  size_t pos_ = 0;
};

}  // namespace wendrel
