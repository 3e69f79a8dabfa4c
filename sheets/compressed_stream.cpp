/*
 * Passes numbered requests on to one shared compressor and one shared expander. Each direction is
 * started, then fed or read, then finished, and its state stays in the shared object between
 * calls.
 */
#include "sheets/compressed_stream.h"

namespace {
CompressedStream*& StreamSlot() {
  static CompressedStream* stream = new CompressedStream();
  return stream;
}
}  // namespace

CompressedStream& GetCompressedStream() { return *StreamSlot(); }

// Replaces the whole object, so references from GetCompressedStream dangle afterwards.
void ResetCompressedStream() {
  delete StreamSlot();
  StreamSlot() = new CompressedStream();
}

int SetShortWindowFlag(int value) {
  const int previous = GetCompressedStream().short_window_flag;
  GetCompressedStream().short_window_flag = value;
  return previous;
}

int CompressToFile(const void* data, long length, std::FILE* file, int mode) {
  CompressedStream& s = GetCompressedStream();
  const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
  switch (mode) {
    case kStreamStart:
      // The flag is read only here, so changing it during a stream affects the next one. The later
      // modes ignore `file` and rely on the one given at the start.
      s.compressor.Start(file, s.short_window_flag != 0);
      return 1;
    case kStreamAdd:
      return s.compressor.Add(data, n);
    case kStreamFlush:
      return s.compressor.Flush(data, n);
    case kStreamFinish:
      return s.compressor.Finish(data, n);
    default:
      return -1;
  }
}

int ExpandFromFile(ExpandRequest* request) {
  // A null request gives 0, which a reading caller takes for the end of the data.
  if (!request) return 0;
  StreamExpander& x = GetCompressedStream().expander;
  switch (request->mode) {
    case 0:
      x.Start(request->stream, request->buffer,
              request->size > 0 ? static_cast<size_t>(request->size) : 0);
      return 0;
    case 1:
      return x.Read(request->stream, request->buffer, request->size);
    case 3:
      x.Finish();
      return 0;
    default:
      return 0;
  }
}
