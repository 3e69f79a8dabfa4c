#include "sheets/stream_expander.h"

#include <algorithm>
#include <cstring>

using namespace stream_format;

namespace {
// Wide copies write up to 15 bytes past a token and read as far past its source.
constexpr size_t kCopySlack = 16;
// Room for a full request plus the longest token behind it (a repeat run of 4,095 bytes).
constexpr size_t kOutputCapacity = kBlockSize + kDictionarySize + kCopySlack;
// With this many bytes buffered the longest token (a literal run of 127) and the bytes its
// wide copy reads past it are all there.
constexpr size_t kBufferedToken = 1 + kMaxLiteralRun + kCopySlack;

struct TokenRules {
  int window;
  int offset_bits;
  bool short_window;
  int longest_match;
};

using Bytes16 = unsigned char __attribute__((vector_size(16)));
// Sixteen ones, then sixteen zeros: the 16 bytes from (16 - n) select the first n of 16.
constexpr unsigned char kFirstBytes[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Writes the first `count` (0..16) of the 16 bytes at `from` to `to`, without a branch on
// the count: the other bytes of the 16 at `to` are written back as they were.
inline __attribute__((always_inline)) void WriteFirst(unsigned char* to, const unsigned char* from,
                                                      int count) {
  Bytes16 bytes, old, mask;
  std::memcpy(&bytes, from, 16);
  std::memcpy(&old, to, 16);
  std::memcpy(&mask, kFirstBytes + 16 - count, 16);
  bytes = (bytes & mask) | (old & ~mask);
  std::memcpy(to, &bytes, 16);
}

// Writes exactly `count` (0..255) bytes from `from` to `to` in 16-byte pieces: `from` must
// have `count` rounded up to 16 bytes readable (at least 16), `to` as many to rewrite.
inline __attribute__((always_inline)) void WritePadded(unsigned char* to, const unsigned char* from,
                                                       int count) {
  for (; count > 16; count -= 16, to += 16, from += 16) std::memcpy(to, from, 16);
  WriteFirst(to, from, count);
}

// Expands the token at `in` into `out` and the dictionary (`dict`, `position`), moving all
// three on. Its bytes and 15 more must be readable at `in`; `out` must have room for its
// output and 15 more. Kept inline so the decoding loop holds every cursor in a register.
inline __attribute__((always_inline)) void ExpandToken(const unsigned char*& in,
                                                       unsigned char*& out, unsigned char* dict,
                                                       int& position, TokenRules rules) {
  const unsigned lead = in[0];
  if (lead >= kLiteralRunBase) {
    const int length = static_cast<int>(lead - kLiteralRunBase);
    CopyWide(out, in + 1, length);
    if (length > 0) {
      const int start = StreamDictionary::LiteralStart(position, rules.window);
      if (StreamDictionary::LiteralsFit(start, length, rules.window)) {
        WritePadded(dict + start, in + 1, length);
        position = start + length;
      } else {
        position = StreamDictionary::AppendLiteralsAt(dict, position, in + 1, length, rules.window);
      }
    }
    in += 1 + length;
    out += length;
    return;
  }
  const int word = static_cast<int>((lead << 8) | in[1]);
  const int code = word >> rules.offset_bits;
  const int low = word & (rules.window - 1);  // below the window, so below 4,096
  if (code == 0) {
    const unsigned char fill = in[2];
    std::memset(out, fill, static_cast<size_t>(low));
    if (StreamDictionary::RunFits(position, low, rules.window, rules.longest_match)) {
      position = StreamDictionary::AppendRunAt(dict, position, fill, low);
    }
    in += 3;
    out += low;
    return;
  }
  int length;
  if (code == 1 && !rules.short_window) {
    length = in[2];
    in += 3;
  } else {
    length = code + 1;  // the lead byte is below 0x80 and offset bits at least 8: 128 at most
    in += 2;
  }
  // Copied out as the dictionary stands (reads past its 4,096 bytes find the zero padding),
  // then appended from the copy.
  CopyWide(out, dict + low, length);
  if (StreamDictionary::MatchWraps(position, length, rules.window)) position = 0;
  const int fitting = std::min(length, kDictionarySize - position);  // guards the storage
  WritePadded(dict + position, out, fitting);
  position += fitting;
  out += length;
}

// Takes the XOR off stored bytes. The value comes in by copy so that the byte stores, which
// may alias anything, do not make it be read again each time round.
void Unmask(unsigned char* bytes, size_t count, unsigned char value) {
  for (size_t i = 0; i < count; ++i) bytes[i] ^= value;
}

}  // namespace

bool StreamExpander::Start(std::FILE* file, const unsigned char* handed, size_t count) {
  Finish();
  file_ = file;
  input_capacity_ = std::max<size_t>(kBlockSize, count);
  input_.assign(input_capacity_ + kCopySlack, 0);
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
  Unmask(input_.data() + input_pos_, input_fill_ - input_pos_, header_.body_xor);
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
  input_capacity_ = input_pos_ = input_fill_ = output_fill_ = 0;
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
    const size_t room = input_capacity_ - input_fill_;
    const size_t want = std::min(room, std::max(read_piece_, count - Available()));
    const size_t got = std::fread(input_.data() + input_fill_, 1, want, file_);
    if (got == 0) return false;
    if (open_) {
      Unmask(input_.data() + input_fill_, got, header_.body_xor);
    }
    input_fill_ += got;
  }
  return true;
}

void StreamExpander::ExpandBuffered(size_t goal) {
  const TokenRules rules{header_.window, header_.offset_bits, header_.short_window,
                         header_.longest_match};
  const unsigned char* in = input_.data() + input_pos_;
  const unsigned char* const in_last = input_.data() + input_fill_ - kBufferedToken;
  unsigned char* const out_begin = output_.data();
  unsigned char* out = out_begin + output_fill_;
  unsigned char* const out_goal = out_begin + goal;
  unsigned char* const dict = dictionary_.storage();
  int position = dictionary_.position();
  do {
    ExpandToken(in, out, dict, position, rules);
  } while (out < out_goal && in <= in_last);
  dictionary_.set_position(position);
  input_pos_ = static_cast<size_t>(in - input_.data());
  output_fill_ = static_cast<size_t>(out - out_begin);
}

// Learns how many bytes the next token takes, fetching them as it goes; the input is read
// again after every fetch, since a refill may move it.
bool StreamExpander::DecodeTokenFetching() {
  if (!Ensure(1)) return false;
  size_t length = 1;
  const unsigned lead = input_[input_pos_];
  if (lead >= kLiteralRunBase) {
    length += lead - kLiteralRunBase;
  } else {
    if (!Ensure(2)) return false;
    const int word = static_cast<int>((lead << 8) | input_[input_pos_ + 1]);
    const int code = word >> header_.offset_bits;
    length = code == 0 || (code == 1 && !header_.short_window) ? 3 : 2;
  }
  if (!Ensure(length)) return false;
  const TokenRules rules{header_.window, header_.offset_bits, header_.short_window,
                         header_.longest_match};
  // The wide copies may read past the buffered bytes: the input vector has room behind its
  // capacity for that, and the bytes read there are never handed out.
  const unsigned char* in = input_.data() + input_pos_;
  unsigned char* out = output_.data() + output_fill_;
  int position = dictionary_.position();
  ExpandToken(in, out, dictionary_.storage(), position, rules);
  dictionary_.set_position(position);
  input_pos_ += length;
  output_fill_ = static_cast<size_t>(out - output_.data());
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
  const size_t goal = static_cast<size_t>(size);
  while (output_fill_ < goal) {
    if (Available() >= kBufferedToken) {
      ExpandBuffered(goal);
    } else if (!DecodeTokenFetching()) {
      break;
    }
  }
  const size_t n = std::min(output_fill_, static_cast<size_t>(size));
  std::memcpy(buffer, output_.data(), n);
  std::memmove(output_.data(), output_.data() + n, output_fill_ - n);
  output_fill_ -= n;
  return static_cast<int>(n);
}
