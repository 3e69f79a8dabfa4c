#include "sheets/stream_expander.h"

#include <algorithm>
#include <cstring>

using namespace stream_format;

namespace {
// Room for a full request plus the longest token behind it (a repeat run of 4,095 bytes).
constexpr size_t kOutputCapacity = kBlockSize + kDictionarySize;
}  // namespace

bool StreamExpander::Start(std::FILE* file, const unsigned char* handed, size_t count) {
  Finish();
  file_ = file;
  input_.assign(std::max<size_t>(kBlockSize, count), 0);
  if (count > 0) std::memcpy(input_.data(), handed, count);
  input_fill_ = count;
  read_piece_ = kLongHeaderLength;
  size_t needed = kShortHeaderLength;
  int length = 0;
  while ((length = DecodeStreamHeader(input_.data(), input_fill_, &header_, &needed)) == 0) {
    if (!Ensure(needed)) break;
  }
  if (length <= 0) return false;  // bad or cut header: the bytes stay, read as plain
  input_pos_ = static_cast<size_t>(length);
  for (size_t i = input_pos_; i < input_fill_; ++i) input_[i] ^= header_.body_xor;
  dictionary_.Reset();
  output_.assign(kOutputCapacity, 0);
  output_fill_ = 0;
  open_ = true;
  return true;
}

void StreamExpander::Finish() {
  open_ = false;
  std::vector<unsigned char>().swap(input_);
  std::vector<unsigned char>().swap(output_);
  input_pos_ = input_fill_ = output_fill_ = 0;
  file_ = nullptr;
}

// Makes `count` unread bytes available, reading from the file behind those held. Bytes read
// once a stream is open are un-XORed on arrival.
bool StreamExpander::Ensure(size_t count) {
  while (Available() < count) {
    if (input_pos_ > 0) {
      std::memmove(input_.data(), input_.data() + input_pos_, Available());
      input_fill_ -= input_pos_;
      input_pos_ = 0;
    }
    if (!file_) return false;
    const size_t room = input_.size() - input_fill_;
    const size_t want = std::min(room, std::max(read_piece_, count - Available()));
    const size_t got = std::fread(input_.data() + input_fill_, 1, want, file_);
    if (got == 0) return false;
    if (open_) {
      for (size_t i = input_fill_; i < input_fill_ + got; ++i) input_[i] ^= header_.body_xor;
    }
    input_fill_ += got;
  }
  return true;
}

bool StreamExpander::DecodeToken() {
  // With a longest token's bytes at hand (a literal run: 128) the checks can be skipped.
  if (Available() >= 1 + kMaxLiteralRun) return DecodeTokenFrom<false>();
  return DecodeTokenFrom<true>();
}

// One token. kChecked: the token may reach past the buffered input, so each of its parts is
// fetched first; the input pointer is read again after every fetch, since a refill may move it.
template <bool kChecked>
bool StreamExpander::DecodeTokenFrom() {
  auto fetched = [this](size_t count) { return !kChecked || Ensure(count); };
  if (!fetched(1)) return false;
  const unsigned char* in = input_.data() + input_pos_;
  unsigned char* out = output_.data() + output_fill_;
  const int window = header_.window;
  int length = 0;
  if (in[0] >= kLiteralRunBase) {
    length = in[0] - kLiteralRunBase;
    if (!fetched(1 + static_cast<size_t>(length))) return false;
    in = input_.data() + input_pos_;
    std::memcpy(out, in + 1, static_cast<size_t>(length));
    dictionary_.AppendLiterals(in + 1, length, window);
    input_pos_ += 1 + static_cast<size_t>(length);
  } else {
    if (!fetched(2)) return false;
    in = input_.data() + input_pos_;
    const int word = (in[0] << 8) | in[1];
    const int code = word >> header_.offset_bits;
    const int low = word & (window - 1);
    if (code == 0) {
      if (!fetched(3)) return false;
      in = input_.data() + input_pos_;
      length = low;
      std::memset(out, in[2], static_cast<size_t>(length));
      dictionary_.AppendRun(in[2], length, window, header_.longest_match);
      input_pos_ += 3;
    } else {
      if (code == 1 && !header_.short_window) {
        if (!fetched(3)) return false;
        in = input_.data() + input_pos_;
        length = in[2];
        input_pos_ += 3;
      } else {
        length = code + 1;
        input_pos_ += 2;
      }
      dictionary_.CopyOut(low, length, out);
      bool wrapped = false;
      dictionary_.AppendMatch(out, length, window, &wrapped);
    }
  }
  output_fill_ += static_cast<size_t>(length);
  return true;
}

int StreamExpander::ReadPlain(unsigned char* buffer, int size) {
  size_t done = std::min(Available(), static_cast<size_t>(size));
  if (done > 0) {
    std::memcpy(buffer, input_.data() + input_pos_, done);
    input_pos_ += done;
  }
  if (done < static_cast<size_t>(size) && file_ == nullptr) return static_cast<int>(done);
  if (done < static_cast<size_t>(size)) {
    done += std::fread(buffer + done, 1, static_cast<size_t>(size) - done, file_);
  }
  return static_cast<int>(done);
}

int StreamExpander::Read(std::FILE* file, unsigned char* buffer, int size) {
  if (size <= 0) return 0;
  size = std::min(size, kMaxRequest);
  if (file) file_ = file;
  if (!open_) return ReadPlain(buffer, size);
  read_piece_ = std::max<size_t>(1, static_cast<size_t>(size) / 2);
  while (output_fill_ < static_cast<size_t>(size) && DecodeToken()) {
  }
  const size_t n = std::min(output_fill_, static_cast<size_t>(size));
  std::memcpy(buffer, output_.data(), n);
  std::memmove(output_.data(), output_.data() + n, output_fill_ - n);
  output_fill_ -= n;
  return static_cast<int>(n);
}
