/*
 * Writes and reads the editor's records, as text lines and as binary fields. The writer collects
 * text in a pending buffer and moves it to the output line by line; the token reader loads one
 * line at a time, deciphers it if needed, and lets its token and hex readers share one position in
 * it. Nothing in either format is looked up by name, so fields must be read in the order they were
 * written.
 */
#include "wendrel/record_io.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace wendrel {

// Formats twice: the first pass only measures, on a copy because a va_list cannot be used again
// after vsnprintf. The buffer grows by one extra char for the terminating NUL and is then trimmed:
// adding "125" to 10 chars goes to 14, then 13. An empty result or a format error adds nothing.
void LineWriter::append(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length > 0) {
    const size_t old_size = pending_.size();
    pending_.resize(old_size + static_cast<size_t>(length) + 1);
    std::vsnprintf(pending_.data() + old_size, static_cast<size_t>(length) + 1, format, args);
    pending_.resize(old_size + static_cast<size_t>(length));
  }
  va_end(args);
  // Tested after the whole piece is in, so one call's text is not split over two lines. 2000 chars
  // stay pending, 2001 go out.
  if (pending_.size() > kFlushThreshold) writeLine();
}

void LineWriter::appendText(std::string_view text) {
  pending_.append(text);
  if (pending_.size() > kFlushThreshold) writeLine();
}

void LineWriter::writeLine() {
  output_.append(pending_);
  output_.push_back('\n');
  pending_.clear();
}

void LineWriter::writeRawLine(std::string_view line) {
  // Earlier pending text has to go out first to keep its place before this line.
  flushPending();
  output_.append(line);
  output_.push_back('\n');
}

// `content` is only viewed and must outlive the reader. A function passed without
// `decipher_required` is not used.
TokenReader::TokenReader(std::string_view content, DecipherFunction decipher,
                         bool decipher_required)
    : content_(content),
      decipher_(decipher_required ? decipher : nullptr),
      ended_(decipher_required && decipher == nullptr) {}

// Replaces line_, which ends the life of views handed out by nextToken. At the end of the stream
// it leaves the line empty and returns false.
bool TokenReader::readLine() {
  line_.clear();
  pos_ = 0;
  if (ended_ || content_pos_ >= content_.size()) return false;
  // Like a fixed-size line read: up to the newline, or a piece of kMaxLineLength - 1 bytes.
  const size_t limit = std::min(content_.size(), content_pos_ + kMaxLineLength - 1);
  // A line of 40000 chars comes as 29999 and then 10001. nextHexByte reads on across such a cut,
  // while nextToken ends a token there.
  size_t end = content_pos_;
  while (end < limit && content_[end] != '\n') ++end;
  if (end < limit) ++end;  // keep the newline with the line
  line_.assign(content_.substr(content_pos_, end - content_pos_));
  content_pos_ = end;
  if (decipher_ != nullptr) {
    // The function works in place on a C string, hence the NUL-terminated copy. Its result must
    // fit in the length of the line it was given.
    std::vector<char> copy(line_.begin(), line_.end());
    copy.push_back('\0');
    decipher_(copy.data());
    line_.assign(copy.data(), std::strlen(copy.data()));
  } else {
    // A NUL in a text line ends what a C reader would see of it.
    const size_t nul = line_.find('\0');
    if (nul != std::string::npos) line_.resize(nul);
  }
  return true;
}

bool TokenReader::atSeparator() const {
  const char c = line_[pos_];
  return c == ' ' || c == '\n' || c == '\r';
}

// Blank lines are skipped by the loop. The view points into line_, so it must be used or copied
// before the next read.
std::optional<std::string_view> TokenReader::nextToken() {
  for (;;) {
    while (pos_ < line_.size() && atSeparator()) ++pos_;
    if (pos_ < line_.size()) break;
    if (!readLine()) return std::nullopt;
  }
  const size_t start = pos_;
  while (pos_ < line_.size() && !atSeparator()) ++pos_;
  return std::string_view(line_).substr(start, pos_ - start);
}

int TokenReader::nextHexByte(bool start) {
  if (start) {
    for (;;) {
      while (pos_ < line_.size() && atSeparator()) ++pos_;
      if (pos_ < line_.size()) return 0;
      if (!readLine()) return -1;
    }
  }
  // Digits may be apart: "4" at the end of one line and "F" at the start of the next give 0x4F,
  // 79.
  int value = 0;
  for (int digits = 0; digits < 2;) {
    if (pos_ >= line_.size()) {
      if (!readLine()) return -1;
      continue;
    }
    const char c = line_[pos_++];
    if (c >= '0' && c <= '9') {
      value = value * 16 + (c - '0');
      ++digits;
    } else if (c >= 'A' && c <= 'F') {
      value = value * 16 + (c - 'A' + 10);
      ++digits;
    } else if (c != ' ' && c != '\n' && c != '\r') {
      return -1;  // not hex: the data is damaged, and reading on would eat the next record
    }
  }
  return value;
}

std::optional<int64_t> parseInteger(std::string_view text) {
  int64_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars does not take a leading plus, so it is skipped here. The whole text must be a
  // number within range: "+12" gives 12, but "12x", "+" and an empty text give nothing.
  if (first != last && *first == '+') ++first;
  const auto result = std::from_chars(first, last, value);
  if (result.ec != std::errc() || result.ptr != last || first == last) return std::nullopt;
  return value;
}

std::optional<double> parseDouble(std::string_view text) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto result = std::from_chars(first, last, value);
  // from_chars also accepts "inf" and "nan"; isfinite turns those away.
  if (result.ec != std::errc() || result.ptr != last || first == last || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Nothing is returned both at the end and for a malformed number; in the second case the token is
// used up.
std::optional<int64_t> TokenReader::nextInteger() {
  const auto token = nextToken();
  if (!token) return std::nullopt;
  return parseInteger(*token);
}

std::optional<double> TokenReader::nextDouble() {
  const auto token = nextToken();
  if (!token) return std::nullopt;
  return parseDouble(*token);
}

// The token is used up even when it differs, so a caller cannot try a second key on it.
bool TokenReader::expectKey(std::string_view key) {
  const auto token = nextToken();
  return token && *token == key;
}

// Lowest byte first, whatever the machine's own order: 258 is stored as 02 01 00 00.
void BinaryWriter::putI32(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    output_.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// Stores the bit pattern, so getF64 restores the exact value with no rounding through text.
void BinaryWriter::putF64(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int shift = 0; shift < 64; shift += 8)
    output_.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

void BinaryWriter::putBytes(const void* bytes, size_t length) {
  output_.append(static_cast<const char*>(bytes), length);
}

bool BinaryReader::getI32(int32_t* value) {
  // A short read changes neither the position nor the destination.
  if (content_.size() - pos_ < 4 || pos_ > content_.size()) return false;
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<uint32_t>(static_cast<uint8_t>(content_[pos_ + i])) << (8 * i);
  pos_ += 4;
  *value = static_cast<int32_t>(bits);
  return true;
}

bool BinaryReader::getF64(double* value) {
  if (pos_ > content_.size() || content_.size() - pos_ < 8) return false;
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= static_cast<uint64_t>(static_cast<uint8_t>(content_[pos_ + i])) << (8 * i);
  pos_ += 8;
  std::memcpy(value, &bits, sizeof bits);
  return true;
}

bool BinaryReader::getBytes(void* bytes, size_t length) {
  // Comparing with the bytes left, rather than adding `length` to pos_, cannot overflow for a huge
  // length.
  if (pos_ > content_.size() || content_.size() - pos_ < length) return false;
  // An empty read may come with no destination at all (an empty array), which memcpy must
  // never see.
  if (length > 0) std::memcpy(bytes, content_.data() + pos_, length);
  pos_ += length;
  return true;
}

}  // namespace wendrel
