/*
 * Splits memory or a file into lines of at most max_chars_ characters; the rest of a longer line
 * comes back as the next line. Both sources pass the raw line to FinishLine and return false once
 * nothing is left.
 */
#include "quillon/line_source.h"

#include <cstring>

namespace quillon {

namespace {

// What a line looks like once read: up to the first NUL, without a trailing carriage return.
void FinishLine(std::string& line, bool ended_by_feed) {
  const size_t nul = line.find('\0');
  if (nul != std::string::npos) line.resize(nul);
  // Only a line that ended in a feed loses its carriage return; one cut at the length limit keeps
  // it as data.
  if (ended_by_feed && !line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

bool MemoryLineSource::NextLine(std::string& line) {
  line.clear();
  if (pos_ >= data_.size()) return false;
  const size_t limit = std::min(data_.size(), pos_ + max_chars_);
  size_t end = pos_;
  while (end < limit && data_[end] != '\n') ++end;
  line.assign(data_.data() + pos_, end - pos_);
  const bool feed = end < data_.size() && data_[end] == '\n';
  pos_ = feed ? end + 1 : end;
  FinishLine(line, feed);
  return true;
}

bool FileLineSource::Refill() {
  // Moves the unread bytes to the front so that fread can fill the space behind them.
  if (begin_ > 0) {
    std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == sizeof(buffer_)) return true;
  const size_t got = std::fread(buffer_ + end_, 1, sizeof(buffer_) - end_, file_);
  end_ += got;
  return got > 0;
}

bool FileLineSource::NextLine(std::string& line) {
  line.clear();
  if (!file_) return false;
  // Tops up the buffer when it may not hold a full line and its feed. The result is ignored
  // because bytes left at the end of the file still form a last line.
  if (end_ - begin_ < max_chars_ + 1) Refill();
  if (begin_ >= end_) return false;
  const size_t available = end_ - begin_;
  const size_t limit = std::min(available, max_chars_);
  const char* start = buffer_ + begin_;
  const void* feed_at = std::memchr(start, '\n', limit);
  size_t length = feed_at ? static_cast<const char*>(feed_at) - start : limit;
  line.assign(start, length);
  begin_ += feed_at ? length + 1 : length;
  FinishLine(line, feed_at != nullptr);
  return true;
}

}  // namespace quillon
