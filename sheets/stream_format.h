#pragma once
// The on-disk form of the compressed stream that circuit files and the symbol text file carry
// after their switch line: a header, then literal runs, repeat runs and matches against a
// small sliding dictionary, every byte XORed with one value. Shared by the compressor and the
// expander; plain C++ and the standard library only, so the symbol-text library can compile
// the expander from the same sources.

#include <cstddef>
#include <cstdint>

namespace stream_format {

inline constexpr int kBlockSize = 32760;        // input block, output and input buffers
inline constexpr int kMaxRequest = 30712;       // most bytes one expander read hands out
inline constexpr int kDictionarySize = 4096;    // whatever the window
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
  bool short_window = true;   // which header form, and so how code 1 reads
  int window = kShortWindow;
  int longest_match = kShortLongestMatch;  // 16-bit field, kept whole (0xFFFF is a value)
  int offset_bits = kShortOffsetBits;
  unsigned char body_xor = kStreamXor;     // XOR of everything after the header
  int length = kShortHeaderLength;         // bytes the header takes on disk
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

// The dictionary both sides keep byte for byte alike. Positions at or past the window are
// never addressed by offsets, but matches may read on past it (the bytes there stay zero);
// reads past the 4,096-byte buffer give zero, so no stream can read outside it.
class StreamDictionary {
 public:
  void Reset();
  int position() const { return position_; }
  const unsigned char* data() const { return bytes_; }
  unsigned char At(int index) const {
    return index < kDictionarySize ? bytes_[index] : 0;
  }
  // Copies `count` bytes from `offset` as the dictionary stands now.
  void CopyOut(int offset, int count, unsigned char* out) const;

  // Literal bytes: the position never reaches window - 1; it wraps to 0 first.
  void AppendLiterals(const unsigned char* bytes, int count, int window);
  // The bytes a match copied out; returns where they went and sets *wrapped when the
  // position went back to 0 first.
  int AppendMatch(const unsigned char* bytes, int count, int window, bool* wrapped);
  // A repeat run goes in only when it is short enough and fits before the window's end.
  bool AppendRun(unsigned char fill, int count, int window, int longest_match);

 private:
  unsigned char bytes_[kDictionarySize] = {};
  int position_ = kPresetPosition;
};

}  // namespace stream_format
