/*
 * Compresses data into literal runs, repeat runs and dictionary matches. Add collects input into
 * blocks, CompressBlock turns a block into tokens while keeping the dictionary in step with what a
 * decoder will hold, and Put gathers the tokens for WriteOutput, which XORs and writes them. Start
 * must come first; Finish flushes and frees the buffers, after which Add and Flush return -1 until
 * the next Start. A write failure likewise stays recorded in failed_ until then.
 */
#include "tests/sheets/tables/reference_compressor.h"

#include <algorithm>
#include <cstring>

using namespace stream_format;

namespace {
constexpr int kHashSize = 32760;
constexpr int kOutputLimit = kBlockSize - 1;  // the output buffer is written before passing it
}  // namespace

void ReferenceCompressor::Start(std::FILE* file, bool short_window) {
  file_ = file;
  started_ = true;
  failed_ = false;
  short_window_ = short_window;
  window_ = short_window ? kShortWindow : kLongWindow;
  longest_match_ = short_window ? kShortLongestMatch : kLongLongestMatch;
  offset_bits_ = short_window ? kShortOffsetBits : kLongOffsetBits;
  dictionary_.Reset();
  if (!short_window) {
    hash_.assign(kHashSize, 0);
    unsigned char preset[kPresetPosition + 2];
    for (int p = 0; p < kPresetPosition + 2; ++p) preset[p] = dictionary_.At(p);
    // The preset text can be matched from the first input byte on, so its starts are hashed here.
    // The array has two bytes more than there are starts because a hash takes three bytes.
    for (int p = 0; p < kPresetPosition; ++p) hash_[Hash(preset + p)] = static_cast<uint16_t>(p);
  } else {
    std::vector<uint16_t>().swap(hash_);
  }
  input_.assign(kBlockSize, 0);
  output_.assign(kBlockSize, 0);
  input_fill_ = output_fill_ = literal_count_ = wrap_count_ = 0;
  unsigned char header[kLongHeaderLength];
  Put(header, EncodeStreamHeader(short_window, header));
}

int ReferenceCompressor::Add(const void* data, size_t length) {
  if (!started_) return -1;
  auto* p = static_cast<const unsigned char*>(data);
  while (length > 0) {
    // A call of a block or more is cut into pieces that each fit the input block.
    const int piece = static_cast<int>(std::min<size_t>(length, kBlockSize - 1));
    // The block is compressed before a piece that would fill it, so input_fill_ stays below
    // kBlockSize. Block ends therefore depend on the sizes of the calls, and the tokens can too.
    if (input_fill_ + piece >= kBlockSize) {
      CompressBlock(input_.data(), input_fill_);
      input_fill_ = 0;
    }
    std::memcpy(input_.data() + input_fill_, p, static_cast<size_t>(piece));
    input_fill_ += piece;
    p += piece;
    length -= static_cast<size_t>(piece);
  }
  return failed_ ? -1 : 1;
}

int ReferenceCompressor::Flush(const void* data, size_t length) {
  if (!started_) return -1;
  Add(data, length);
  if (input_fill_ > 0) CompressBlock(input_.data(), input_fill_);
  input_fill_ = 0;
  // CompressBlock leaves its last literals pending so that a run can go on in the next block; here
  // they must go out before the output is written.
  WritePendingLiterals();
  WriteOutput();
  if (file_ && std::fflush(file_) != 0) failed_ = true;
  return failed_ ? -1 : 1;
}

int ReferenceCompressor::Finish(const void* data, size_t length) {
  const int result = Flush(data, length);
  started_ = false;
  std::vector<uint16_t>().swap(hash_);
  std::vector<unsigned char>().swap(input_);
  std::vector<unsigned char>().swap(output_);
  input_fill_ = output_fill_ = literal_count_ = wrap_count_ = 0;
  file_ = nullptr;
  return result;
}

void ReferenceCompressor::Put(const unsigned char* bytes, int n) {
  if (output_fill_ + n > kOutputLimit) WriteOutput();
  std::memcpy(output_.data() + output_fill_, bytes, static_cast<size_t>(n));
  output_fill_ += n;
}

void ReferenceCompressor::WriteOutput() {
  if (output_fill_ == 0) return;
  for (int i = 0; i < output_fill_; ++i) output_[i] ^= kStreamXor;
  const size_t asked = static_cast<size_t>(output_fill_);
  if (!file_ || std::fwrite(output_.data(), 1, asked, file_) != asked) failed_ = true;
  // The buffer is emptied even after a failed write, so that compression can go on without
  // overrunning it; failed_ keeps the error for the return value.
  output_fill_ = 0;
}

void ReferenceCompressor::WritePendingLiterals() {
  if (literal_count_ == 0) return;
  unsigned char token[1 + kMaxLiteralRun];
  token[0] = static_cast<unsigned char>(kLiteralRunBase + literal_count_);
  std::memcpy(token + 1, literals_, static_cast<size_t>(literal_count_));
  Put(token, 1 + literal_count_);
  literal_count_ = 0;
}

// One candidate: the position last stored under the hash of the next three bytes.
int ReferenceCompressor::LongWindowMatch(const unsigned char* in, int limit, int* offset) const {
  // The entry may be stale or belong to other bytes with the same hash, so the bytes themselves
  // are compared; at worst a match is missed. The cap keeps the comparison inside the dictionary.
  const int candidate = hash_[Hash(in)];
  const unsigned char* dict = dictionary_.data() + candidate;
  const int cap = std::min(limit, kDictionarySize - candidate);
  int n = 0;
  while (n < cap && in[n] == dict[n]) ++n;
  *offset = candidate;
  return n >= 3 ? n : 0;
}

// Every start in the searched part of the dictionary; the leftmost of the longest wins.
int ReferenceCompressor::ShortWindowMatch(const unsigned char* in, int limit, int* offset) const {
  // Before the first wrap only starts below the position count. Afterwards the bytes above it
  // count too, whether older data or zeros never written over, as a decoder holds the same ones.
  const int end = wrap_count_ > 0 ? window_ - 1 : dictionary_.position();
  const int stop = window_ - 1;  // a match never reaches this position
  int best = 0;
  const unsigned char* dict = dictionary_.data();
  const unsigned char first = in[0];
  for (int s = 0; s < end;) {
    const void* hit = std::memchr(dict + s, first, static_cast<size_t>(end - s));
    if (!hit) break;
    s = static_cast<int>(static_cast<const unsigned char*>(hit) - dict);
    int n = 1;
    const int cap = std::min(limit, stop - s);
    while (n < cap && in[n] == dict[s + n]) ++n;
    if (n > best && n >= 3) {
      best = n;
      *offset = s;
      if (best >= longest_match_ || best >= limit) break;
    }
    ++s;
  }
  return best;
}

// Puts the bytes a token covers into the dictionary and, in the long-window variant, the
// hash of each new position's next three input bytes into the table.
void ReferenceCompressor::AppendCovered(const unsigned char* in, int length, int limit,
                                        int remaining) {
  bool wrapped = false;
  const int start = dictionary_.AppendMatch(in, length, window_, &wrapped);
  if (wrapped) ++wrap_count_;
  if (!short_window_ && limit >= 3) {
    for (int k = 0; k < length && k + 2 < remaining; ++k) {
      hash_[Hash(in + k)] = static_cast<uint16_t>(start + k);
    }
  }
}

void ReferenceCompressor::CompressBlock(const unsigned char* in, int n) {
  const int max_limit = short_window_ ? longest_match_ : 255;
  int i = 0;
  while (i < n) {
    // The limit leaves the block's last byte outside any match, and the run loop below stops three
    // bytes short of the end. In the long variant 2,100 equal bytes in one block become runs of
    // 2,046 and 51, then three literals.
    const int limit = std::min(n - i - 1, max_limit);
    if (literal_count_ == kMaxLiteralRun) WritePendingLiterals();
    if (i < n - 3 && in[i] == in[i + 1]) {
      int run = 1;
      while (i + run < n - 3 && in[i + run] == in[i] && run < window_ - 2) ++run;
      if (run >= 3) {
        WritePendingLiterals();
        const unsigned char token[3] = {static_cast<unsigned char>(run >> 8),
                                        static_cast<unsigned char>(run & 0xFF), in[i]};
        Put(token, 3);
        const int start = dictionary_.position();
        // Starts inside a run see the same three bytes and so hash alike, which is why one entry
        // for the first start is enough.
        if (dictionary_.AppendRun(in[i], run, window_, longest_match_) && !short_window_) {
          hash_[Hash(in + i)] = static_cast<uint16_t>(start);
        }
        i += run;
        continue;
      }
    }
    int offset = 0, length = 0;
    if (limit >= 3) {
      length = short_window_ ? ShortWindowMatch(in + i, limit, &offset)
                             : LongWindowMatch(in + i, limit, &offset);
    }
    if (length == 0) {
      literals_[literal_count_++] = in[i];
      // A literal's wrap test counts length 0: the position wraps at window - 1.
      bool wrapped = false;
      dictionary_.AppendMatch(in + i, 0, window_, &wrapped);
      dictionary_.AppendLiterals(in + i, 1, window_);
      if (wrapped) ++wrap_count_;
      if (!short_window_ && limit >= 3) {
        hash_[Hash(in + i)] = static_cast<uint16_t>(dictionary_.position() - 1);
      }
      ++i;
      continue;
    }
    WritePendingLiterals();
    // With 11 offset bits and a longest match of 16, length 10 at offset 5 gives 5 | 9 << 11 =
    // 0x4805, while length 40 gets code 1 and a third byte of 40. Code 1 is free for this because
    // matches shorter than three are not made.
    const int code = short_window_ ? length - 1 : (length <= longest_match_ ? length - 1 : 1);
    PutWord(offset | (code << offset_bits_));
    if (!short_window_ && length > longest_match_) {
      const unsigned char third = static_cast<unsigned char>(length);
      Put(&third, 1);
    }
    // This comes after the token, whose offset refers to the dictionary as it was before the
    // match.
    AppendCovered(in + i, length, limit, n - i);
    i += length;
  }
}
