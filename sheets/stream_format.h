#pragma once
// The on-disk form of the compressed stream that circuit files and the symbol text file carry
// after their switch line: a header, then literal runs, repeat runs and matches against a
// small sliding dictionary, every byte XORed with one value. Shared by the compressor and the
// expander; plain C++ and the standard library only, so the symbol-text library can compile
// the expander from the same sources.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace stream_format {

inline constexpr int kBlockSize = 32760;      // input block, output and input buffers
inline constexpr int kMaxRequest = 30712;     // most bytes one expander read hands out
inline constexpr int kDictionarySize = 4096;  // whatever the window
inline constexpr unsigned char kStreamXor = 0x5E;
inline constexpr int kShortHeaderLength = 6;
inline constexpr int kLongHeaderLength = 14;
inline constexpr int kMaxLiteralRun = 127;
inline constexpr unsigned char kLiteralRunBase = 0x80;

// The two variants the compressor writes.
inline constexpr int kLongWindow = 2048, kLongLongestMatch = 16, kLongOffsetBits = 11;
inline constexpr int kShortWindow = 512, kShortLongestMatch = 64, kShortOffsetBits = 9;

// The preset every stream's dictionary starts from: the text with its terminating zero.
inline constexpr char kPresetText[] = "PREVIEW";
inline constexpr int kPresetPosition = 7;

struct StreamHeader {
  bool short_window = true;  // which header form, and so how code 1 reads
  int window = kShortWindow;
  int longest_match = kShortLongestMatch;  // 16-bit field, kept whole (0xFFFF is a value)
  int offset_bits = kShortOffsetBits;
  unsigned char body_xor = kStreamXor;  // XOR of everything after the header
  int length = kShortHeaderLength;      // bytes the header takes on disk
};

// Writes the plain (not yet XORed) header the compressor starts with; returns its length.
int EncodeStreamHeader(bool short_window, unsigned char* out);

// Reads a header from the stored bytes. `available` bytes are at `raw`. Returns the header
// length once it is complete and sound, 0 when more bytes are needed (*needed says how
// many in all), -1 when the header is bad. Fields are checked so that no hostile value can
// make a token reach outside the dictionary: the window lies in 2..4096 and the offset bits
// in 8..12, which also bounds every token to at most 4,095 output bytes.
int DecodeStreamHeader(const unsigned char* raw, size_t available, StreamHeader* header,
                       size_t* needed);

// Copies exactly `count` bytes (0 or more) between buffers that do not overlap, in a few
// fixed-width moves instead of a library call: tokens are mostly a few bytes long.
inline void CopyExact(unsigned char* to, const unsigned char* from, int count) {
  if (count >= 8) {
    if (count > 16) {
      int done = 0;
      for (; done + 16 < count; done += 16) std::memcpy(to + done, from + done, 16);
      std::memcpy(to + count - 16, from + count - 16, 16);  // the tail, overlapping what is done
      return;
    }
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + count - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + count - 8, &tail, 8);
  } else if (count >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + count - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + count - 4, &tail, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

// Copies `count` bytes in 16-byte pieces, so up to 15 bytes more: both sides must have room
// for `count` rounded up to 16, and the buffers must not overlap.
inline void CopyWide(unsigned char* to, const unsigned char* from, int count) {
  for (int done = 0; done < count; done += 16) std::memcpy(to + done, from + done, 16);
}

// The dictionary both sides keep byte for byte alike. Positions at or past the window are
// never addressed by offsets, but matches may read on past it (the bytes there stay zero);
// reads past the 4,096 dictionary bytes give zero, so no stream can read outside it.
//
// The append rules are static functions on the bare bytes and a position, so that the
// expander's decoding loop can keep the position in a register; the members apply the very
// same functions to the object's own state.
class StreamDictionary {
 public:
  // Storage behind the dictionary proper stays zero: a match of up to 255 bytes from the last
  // offset, read 16 bytes at a time, lands in it.
  static constexpr int kStorageSize = kDictionarySize + 256 + 16;

  void Reset();
  int position() const { return position_; }
  const unsigned char* data() const { return bytes_; }
  unsigned char At(int index) const { return index < kDictionarySize ? bytes_[index] : 0; }
  // Copies `count` bytes from `offset` as the dictionary stands now.
  void CopyOut(int offset, int count, unsigned char* out) const;

  // Literal bytes: the position never reaches window - 1; it wraps to 0 first.
  void AppendLiterals(const unsigned char* bytes, int count, int window) {
    position_ = AppendLiteralsAt(bytes_, position_, bytes, count, window);
  }
  // The bytes a match copied out; returns where they went and sets *wrapped when the
  // position went back to 0 first.
  int AppendMatch(const unsigned char* bytes, int count, int window, bool* wrapped) {
    *wrapped = MatchWraps(position_, count, window);
    if (*wrapped) position_ = 0;
    const int start = position_;
    position_ = AppendMatchAt(bytes_, position_, bytes, count);
    return start;
  }
  // A repeat run goes in only when it is short enough and fits before the window's end.
  bool AppendRun(unsigned char fill, int count, int window, int longest_match) {
    if (!RunFits(position_, count, window, longest_match)) return false;
    position_ = AppendRunAt(bytes_, position_, fill, count);
    return true;
  }

  // For a decoding loop: the storage (kStorageSize bytes) and the position, which the loop
  // hands back with set_position when it is done.
  unsigned char* storage() { return bytes_; }
  void set_position(int position) { position_ = position; }

  // The rules on bare storage. Each returns the new position.
  static int AppendLiteralsAt(unsigned char* dict, int position, const unsigned char* bytes,
                              int count, int window) {
    if (count <= 0) return position;
    position = LiteralStart(position, window);
    if (LiteralsFit(position, count, window)) {
      CopyExact(dict + position, bytes, count);
      return position + count;
    }
    return AppendLiteralsWrapping(dict, position, bytes, count, window);
  }
  // Where a literal run of one byte or more starts: at 0 once the position has reached
  // window - 1. It fits when it then ends before window - 1; otherwise it wraps part way.
  static int LiteralStart(int position, int window) {
    return position >= window - 1 ? 0 : position;
  }
  static bool LiteralsFit(int start, int count, int window) { return start + count <= window - 1; }
  static bool MatchWraps(int position, int count, int window) {
    return position + count + 1 >= window;
  }
  // After the wrap test: tokens are at most 255 bytes here, so from 0 or from below the
  // window they stay inside; the cut only guards the storage.
  static int AppendMatchAt(unsigned char* dict, int position, const unsigned char* bytes,
                           int count) {
    const int n = count < kDictionarySize - position ? count : kDictionarySize - position;
    CopyExact(dict + position, bytes, n);
    return position + n;
  }
  static bool RunFits(int position, int count, int window, int longest_match) {
    return count <= longest_match && position + count < window;
  }
  static int AppendRunAt(unsigned char* dict, int position, unsigned char fill, int count) {
    std::memset(dict + position, fill, static_cast<size_t>(count));
    return position + count;
  }

 private:
  // The rare literal run that reaches window - 1 part way: a stretch at a time, wrapping.
  static int AppendLiteralsWrapping(unsigned char* dict, int position, const unsigned char* bytes,
                                    int count, int window);

  unsigned char bytes_[kStorageSize] = {};
  int position_ = kPresetPosition;
};

}  // namespace stream_format
