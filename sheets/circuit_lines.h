#pragma once
// The layer through which circuit, knowledge-base, settings and workspace files are written
// and read line by line: enciphered lines, raw runs, and from the switch line on the
// compressed stream. One file is written or read at a time; the state is one object.

#include <cstdio>
#include <vector>

inline constexpr int kFormatBufferSize = 16300;
inline constexpr int kLongestFormattedLine = 16000;
inline constexpr int kExpansionBufferSize = 32760;
inline constexpr long kOverlongLineError = 128;

enum ReadMode { kReadOldCipher = 1, kReadEnciphered = 2, kReadPlain = 3 };

// Where the reading of a file stands with its compressed stream. A file has one stream: a
// switch line inside it is damage, and the expanded bytes fed back as a new stream's input
// would let a few bytes make endless work.
enum class StreamSwitch { kNotYet, kInStream, kRefused };

struct CircuitLineIo {
  int read_mode = kReadEnciphered;
  bool compress_option = true;  // no command turns it off
  bool compressing = false;     // set by the circuit-file writer for a body
  bool write_failed = false;    // sticky: a short write anywhere in the file
  long last_raw_count = 0;      // bytes the last raw read delivered
  char format_buffer[kFormatBufferSize] = {};
  std::vector<unsigned char> expansion;  // empty when no file is being read
  int fill = 0;
  int position = 0;
  StreamSwitch stream_switch = StreamSwitch::kNotYet;  // back to kNotYet when reading ends
};

CircuitLineIo& GetCircuitLineIo();
// Back to the start-up state (and the compressed stream's with it).
void ResetCircuitLineIo();

void SetReadMode(int mode);
int GetReadMode();
void SetCompressingFlag(bool on);
// Whether a write of the current file fell short; cleared when a writer begins a file.
bool LineWriteFailed();
void ClearLineWriteError();

// The shared 16,300-byte buffer the writers format each line into.
char* FormatBuffer();
// Formats into the shared buffer, never past its end, and reports internal error 128 when
// the line is longer than 16,000 characters or had to be cut. Returns the length written.
int FormatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Enciphers `text` in place and writes it (it carries its own line feed). Returns `text`, or
// null when this or an earlier write of the file fell short.
char* WriteEncipheredLine(char* text, std::FILE* stream);
// One piece of a circuit-file body: into the compressed stream while compressing, else
// `length` raw bytes, else (length 0) the text enciphered. Returns `text` or null on failure.
char* WriteCircuitChunk(char* text, long length, std::FILE* stream);

// One line of at most size - 1 characters straight from the file, converted by the read mode;
// null at the end of the file.
char* ReadCircuitLine(char* buffer, int size, std::FILE* stream);

// The buffered reader.
//   (dest, length, stream, 1): one line of at most `length` characters into dest, which must
//       hold length + 2 bytes; the line feed and a carriage return before it are dropped.
//   (dest, length, stream, 0): `length` raw bytes (fewer at the end: see last_raw_count).
//   (null, 0, stream, 0): switch into compressed reading at the current byte. A second switch
//       in the same file is refused: the data ends there (every later read gives null) and
//       the stream is closed, so the caller sees no open stream.
//   (null, 0, null, 0): end of reading this file.
// Returns dest, or null at the end of the data.
char* ReadCircuitStream(char* dest, long length, std::FILE* stream, int line_mode);

char* CopyStringTo(const char* source, char* dest);
