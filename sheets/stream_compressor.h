#pragma once
// Writes a compressed stream to an open file: Start, any number of Add and Flush, Finish.
// Input is compressed in blocks of 32,760 bytes; tokens never reach across a block.
// A write that falls short sets a sticky failure: Add, Flush and Finish then return -1, so
// a save to a full disk never looks successful.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "sheets/stream_format.h"

class StreamCompressor {
 public:
  StreamCompressor() = default;
  StreamCompressor(const StreamCompressor&) = delete;
  StreamCompressor& operator=(const StreamCompressor&) = delete;

  void Start(std::FILE* file, bool short_window);
  // Appends bytes; a call of any length is split into blocks here. 1, or -1 after a failure.
  int Add(const void* data, size_t length);
  // Compresses what is pending and writes it out, the stream staying open.
  int Flush(const void* data, size_t length);
  // Flushes, then ends the stream and frees its buffers.
  int Finish(const void* data, size_t length);

  bool started() const { return started_; }
  bool failed() const { return failed_; }

 private:
  void CompressBlock(const unsigned char* in, int n);
  void Put(const unsigned char* bytes, int n);
  void PutWord(int word) {
    const unsigned char b[2] = {static_cast<unsigned char>(word >> 8),
                                static_cast<unsigned char>(word & 0xFF)};
    Put(b, 2);
  }
  void WriteOutput();
  void WritePendingLiterals();
  int LongWindowMatch(const unsigned char* in, int limit, int* offset) const;
  int ShortWindowMatch(const unsigned char* in, int limit, int* offset) const;
  // The short window's index: for every 3-byte bucket, a bit per window position whose next
  // three dictionary bytes fall in it, so candidates come out leftmost first, as a scan finds
  // them. Kept current by Reindex after every dictionary write.
  static int StartBucket(const unsigned char* p) {
    const uint32_t key = (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
    return static_cast<int>((key * 2654435761u) >> (32 - kStartBucketBits));
  }
  void IndexPosition(int s);
  void Reindex(int from, int to);  // the bytes [from, to) of the dictionary were written
  void IndexWholeWindow();
  void AppendCovered(const unsigned char* in, int length, int limit, int remaining);
  static int Hash(const unsigned char* p) {
    return static_cast<int>((static_cast<uint32_t>(p[0]) * 65536u + p[1] * 256u + p[2]) % 32750u);
  }

  static constexpr int kStartBucketBits = 12;
  static constexpr int kStartWords = stream_format::kShortWindow / 64;
  static constexpr uint16_t kNotIndexed = 0xFFFF;

  std::FILE* file_ = nullptr;
  bool started_ = false;
  bool failed_ = false;
  bool short_window_ = true;
  int window_ = stream_format::kShortWindow;
  int longest_match_ = stream_format::kShortLongestMatch;
  int offset_bits_ = stream_format::kShortOffsetBits;
  int wrap_count_ = 0;
  stream_format::StreamDictionary dictionary_;
  std::vector<uint16_t> hash_;          // long-window variant: dictionary position per 3-byte hash
  std::vector<uint64_t> starts_;        // short-window variant: kStartWords per bucket
  std::vector<uint16_t> start_bucket_;  // short-window variant: bucket per indexed position
  std::vector<unsigned char> input_;
  int input_fill_ = 0;
  std::vector<unsigned char> output_;
  int output_fill_ = 0;
  unsigned char literals_[256] = {};
  int literal_count_ = 0;
};
