/*
 * Writes and reads the stream's header and does the dictionary work that the inline members leave
 * out. The dictionary routines rely on the window range that DecodeStreamHeader enforces. Reset
 * has to run before a stream is decoded, even on a new object, whose bytes are all zero and lack
 * the preset text.
 */
#include "sheets/stream_format.h"

#include <algorithm>
#include <cstring>

namespace stream_format {
namespace {

uint16_t Word(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutWord(unsigned char* p, int value) {
  p[0] = static_cast<unsigned char>(value & 0xFF);
  p[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// Short headers name only the window; the offset bits follow from it.
int OffsetBitsForWindow(int window) {
  switch (window) {
    case 128:
      return 8;
    case 1024:
      return 10;
    case 2048:
      return 11;
    case 4096:
      return 12;
    default:
      return 9;
  }
}

}  // namespace

int EncodeStreamHeader(bool short_window, unsigned char* out) {
  PutWord(out, 1);
  if (short_window) {
    PutWord(out + 2, kShortWindow);
    PutWord(out + 4, kShortLongestMatch);
    return kShortHeaderLength;
  }
  PutWord(out + 2, 0);
  PutWord(out + 4, kLongHeaderLength);
  PutWord(out + 6, kLongWindow);
  PutWord(out + 8, kLongLongestMatch);
  PutWord(out + 10, kLongOffsetBits);
  out[12] = kStreamXor;
  out[13] = 0;
  return kLongHeaderLength;
}

// Given 3 bytes it returns 0 with *needed at 6; given 6 bytes of a long header, 0 with *needed at
// 14. *header is written only once the checks have passed.
int DecodeStreamHeader(const unsigned char* raw, size_t available, StreamHeader* header,
                       size_t* needed) {
  *needed = kShortHeaderLength;
  if (available < kShortHeaderLength) return 0;
  // A stream whose first word is stored as 1 was written without the XOR.
  const unsigned char x = Word(raw) == 1 ? 0 : kStreamXor;
  unsigned char plain[kLongHeaderLength];
  for (int i = 0; i < kShortHeaderLength; ++i) plain[i] = raw[i] ^ x;
  if (Word(plain) != 1) return -1;
  StreamHeader h;
  if (Word(plain + 2) != 0) {
    h.short_window = true;
    h.window = Word(plain + 2);
    h.longest_match = Word(plain + 4);
    h.offset_bits = OffsetBitsForWindow(h.window);
    // The short form has no field for the body's XOR, so the value that opened the header serves
    // the body too.
    h.body_xor = x;
    h.length = kShortHeaderLength;
  } else {
    *needed = kLongHeaderLength;
    if (available < kLongHeaderLength) return 0;
    for (int i = kShortHeaderLength; i < kLongHeaderLength; ++i) plain[i] = raw[i] ^ x;
    h.short_window = false;
    h.window = Word(plain + 6);
    h.longest_match = Word(plain + 8);
    h.offset_bits = Word(plain + 10);
    h.body_xor = plain[12];
    h.length = kLongHeaderLength;
  }
  // A window of 1 would leave AppendLiteralsWrapping a room of 0 at position 0, and its loop would
  // never end.
  if (h.window < 2 || h.window > kDictionarySize) return -1;
  if (h.offset_bits < 8 || h.offset_bits > 12) return -1;
  *header = h;
  return h.length;
}

void StreamDictionary::Reset() {
  std::memset(bytes_, 0, sizeof bytes_);
  std::memcpy(bytes_, kPresetText, sizeof kPresetText);
  position_ = kPresetPosition;
}

void StreamDictionary::CopyOut(int offset, int count, unsigned char* out) const {
  if (offset + count <= kDictionarySize) {
    std::memcpy(out, bytes_ + offset, static_cast<size_t>(count));
    return;
  }
  // From offset 4090, 10 bytes become 6 copied and 4 zeros; an offset past the end clamps to
  // nothing copied.
  const int inside = std::clamp(kDictionarySize - offset, 0, count);
  std::memcpy(out, bytes_ + offset, static_cast<size_t>(inside));
  std::memset(out + inside, 0, static_cast<size_t>(count - inside));
}

// With window 512, 10 bytes at position 505 go 6 to 505..510 and 4 to 0..3, and 4 is returned.
int StreamDictionary::AppendLiteralsWrapping(unsigned char* dict, int position,
                                             const unsigned char* bytes, int count, int window) {
  // Byte by byte this is: wrap when the position has reached window - 1, then write. The
  // loop does the same a stretch at a time.
  while (count > 0) {
    if (position >= window - 1) position = 0;
    const int room = window - 1 - position;
    const int n = std::min(count, room);
    std::memcpy(dict + position, bytes, static_cast<size_t>(n));
    position += n;
    bytes += n;
    count -= n;
  }
  return position;
}

}  // namespace stream_format
