/*
 * Formats lines into one shared buffer and writes them enciphered, raw or into the compressed
 * stream. The CircuitLineIo object made here also holds the reader's state. A failed write leaves
 * a mark there that later calls keep reporting, so a caller can write a whole file and ask once at
 * the end.
 */
#include <cstdarg>
#include <cstring>

#include "core/error_report.h"
#include "sheets/circuit_lines.h"
#include "sheets/compressed_stream.h"
#include "sheets/line_cipher.h"

namespace {
// Returns the pointer itself by reference, so that a reset can put a new object in its place.
CircuitLineIo*& Slot() {
  static CircuitLineIo* io = new CircuitLineIo();
  return io;
}

// The result covers the whole file: after an earlier failure the bytes are still written, but the
// answer stays false. With n at 0 nothing is written, yet a null stream still counts as a failure.
bool WriteAll(const char* bytes, size_t n, std::FILE* stream) {
  CircuitLineIo& io = GetCircuitLineIo();
  if (!stream || (n > 0 && std::fwrite(bytes, 1, n, stream) != n) || std::ferror(stream)) {
    io.write_failed = true;
  }
  return !io.write_failed;
}
}  // namespace

CircuitLineIo& GetCircuitLineIo() { return *Slot(); }

// References from GetCircuitLineIo and pointers from FormatBuffer dangle after this call.
void ResetCircuitLineIo() {
  delete Slot();
  Slot() = new CircuitLineIo();
  ResetCompressedStream();
}

void SetReadMode(int mode) { GetCircuitLineIo().read_mode = mode; }
int GetReadMode() { return GetCircuitLineIo().read_mode; }
void SetCompressingFlag(bool on) { GetCircuitLineIo().compressing = on; }
bool LineWriteFailed() { return GetCircuitLineIo().write_failed; }
void ClearLineWriteError() { GetCircuitLineIo().write_failed = false; }
char* FormatBuffer() { return GetCircuitLineIo().format_buffer; }

int FormatLine(const char* format, ...) {
  char* buffer = FormatBuffer();
  va_list args;
  va_start(args, format);
  const int wanted = std::vsnprintf(buffer, kFormatBufferSize, format, args);
  va_end(args);
  if (wanted < 0) {
    buffer[0] = '\0';
    return 0;
  }
  if (wanted > kLongestFormattedLine) {
    ReportErrorCode(kOverlongLineError, kKbModuleA, kKbModuleB);
  }
  // vsnprintf returns the length the line would have had. A wanted length of 16,100 is reported
  // but fits whole; 17,000 is reported and cut to 16,299 characters plus the terminator.
  return wanted < kFormatBufferSize ? wanted : kFormatBufferSize - 1;
}

char* WriteEncipheredLine(char* text, std::FILE* stream) {
  if (!text) return nullptr;
  GetLineCipher().encipher(text);
  return WriteAll(text, std::strlen(text), stream) ? text : nullptr;
}

char* WriteCircuitChunk(char* text, long length, std::FILE* stream) {
  CircuitLineIo& io = GetCircuitLineIo();
  // Kept apart because length is overwritten below, and only text is enciphered, not raw runs.
  const bool as_text = length <= 0;
  if (as_text) {
    if (!text) {
      length = 0;
    } else if (text == io.format_buffer) {
      length = static_cast<long>(strnlen(text, kFormatBufferSize - 1));
      if (length > kLongestFormattedLine) {
        ReportErrorCode(kOverlongLineError, kKbModuleA, kKbModuleB);
      }
    } else {
      length = static_cast<long>(std::strlen(text));
    }
  }
  if (io.compress_option && io.compressing) {
    // Inside the compressed part the bytes go in as they are, not enciphered.
    if (length > 0 && CompressToFile(text, length, stream, kStreamAdd) < 0) {
      io.write_failed = true;
    }
    return io.write_failed ? nullptr : text;
  }
  if (as_text && text) GetLineCipher().encipher(text);
  return WriteAll(text, static_cast<size_t>(length), stream) ? text : nullptr;
}

char* CopyStringTo(const char* source, char* dest) { return std::strcpy(dest, source); }
