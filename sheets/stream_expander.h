#pragma once
// Expands a compressed stream read from a file. Plain C++ and the standard library only:
// the symbol-text library compiles these same sources for its own expander.
//
//   StreamExpander x;
//   x.Start(file, bytes_already_read, count);   // header from those bytes, then the file
//   while (int n = x.Read(buffer, size)) ...;   // at most min(size, 30,712) bytes a call
//   x.Finish();
//
// Until a sound header has been read (never started, or a bad header) the expander is not
// open and Read hands out plain bytes: first any bytes it was given or had read, then the
// file's own.

#include <cstdio>
#include <vector>

#include "sheets/stream_format.h"

class StreamExpander {
 public:
  StreamExpander() = default;
  StreamExpander(const StreamExpander&) = delete;
  StreamExpander& operator=(const StreamExpander&) = delete;

  // Takes the header from `handed` (the bytes the caller already read past the switch
  // point) and, where they are too few, from `file`. Returns whether the stream is open.
  bool Start(std::FILE* file, const unsigned char* handed, size_t count);
  // Up to `size` expanded bytes (cut to 30,712); 0 at the end of the data. Bytes decoded
  // beyond `size` are kept for the next call.
  int Read(std::FILE* file, unsigned char* buffer, int size);
  // Ends the stream and frees the buffers; reads are plain again.
  void Finish();

  bool is_open() const { return open_; }
  const stream_format::StreamHeader& header() const { return header_; }

 private:
  bool Ensure(size_t count);
  size_t Available() const { return input_fill_ - input_pos_; }
  // Decodes tokens while their bytes are surely buffered, until `goal` bytes are out.
  void ExpandBuffered(size_t goal);
  // One token whose bytes may still have to be read from the file; false when they are not
  // there (the end of the data).
  bool DecodeTokenFetching();
  int ReadPlain(unsigned char* buffer, int size);

  std::FILE* file_ = nullptr;
  bool open_ = false;
  stream_format::StreamHeader header_;
  stream_format::StreamDictionary dictionary_;
  std::vector<unsigned char> input_;  // the usable bytes, then room for wide copies
  size_t input_capacity_ = 0;
  size_t input_pos_ = 0, input_fill_ = 0;
  size_t read_piece_ = 1;  // half the request, at least 1 byte
  std::vector<unsigned char> output_;
  size_t output_fill_ = 0;
};
