#pragma once
// The program's one compressed stream: the circuit-file writer and the line reader reach it
// through CompressToFile and ExpandFromFile. Its state lives in one object that tests reset.

#include <cstdio>

#include "sheets/stream_compressor.h"
#include "sheets/stream_expander.h"

struct CompressedStream {
  StreamCompressor compressor;
  StreamExpander expander;
  // Set by the savers before a save: non-zero selects the short-window variant.
  int short_window_flag = 1;
};

CompressedStream& GetCompressedStream();
// Ends any stream and puts every value back to its start-up state.
void ResetCompressedStream();

// Selects the variant of the next stream the compressor starts; returns the previous value.
int SetShortWindowFlag(int value);

enum CompressMode { kStreamStart = 0, kStreamAdd = 1, kStreamFlush = 2, kStreamFinish = 3 };

// Mode 0 starts a stream on `file` (the variant from the short-window flag); 1 adds
// `length` bytes; 2 writes out all that is pending; 3 does so and ends the stream. Returns 1,
// or -1 once any write of this stream fell short.
int CompressToFile(const void* data, long length, std::FILE* file, int mode);

struct ExpandRequest {
  std::FILE* stream;
  unsigned char* buffer;
  int size;
  int mode;
};

// Mode 0 starts expanding: `buffer`/`size` are the bytes already read past the switch point;
// returns 0. Mode 1 fills `buffer` with up to `size` (at most 30,712) expanded bytes, 0 at
// the end; with no valid stream open it reads plain bytes. Mode 3 ends the stream.
int ExpandFromFile(ExpandRequest* request);
