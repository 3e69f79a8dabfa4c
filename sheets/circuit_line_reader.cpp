#include <algorithm>
#include <cstring>

#include "sheets/circuit_lines.h"
#include "sheets/compressed_stream.h"
#include "sheets/line_cipher.h"

namespace {
constexpr int kFirstRefill = 4096;  // reading only a file's header part costs little
constexpr int kLineRefill = 16000;
constexpr unsigned char kHighByte = 0x80;

char* ConvertByReadMode(char* line) {
  const int mode = GetReadMode();
  if (mode == kReadEnciphered) return GetLineCipher().decipher(line);
  if (mode == kReadOldCipher && static_cast<unsigned char>(line[0]) >= kHighByte) {
    return GetLineCipher().encipher_old(line);
  }
  return line;
}

// Refills the expansion buffer from the start; whatever a caller asks, never more than the
// buffer holds. Returns the count (0 or less at the end of the data).
int Refill(CircuitLineIo& io, std::FILE* stream, long want) {
  const int asked = static_cast<int>(std::clamp<long>(want, 1, kExpansionBufferSize));
  ExpandRequest request{stream, io.expansion.data(), asked, 1};
  const int got = ExpandFromFile(&request);
  io.fill = got > 0 ? got : 0;
  io.position = 0;
  return got;
}

void ReleaseBuffer(CircuitLineIo& io) {
  std::vector<unsigned char>().swap(io.expansion);
  io.fill = io.position = 0;
}

void EndStream() {
  ExpandRequest request{nullptr, nullptr, 0, 3};
  ExpandFromFile(&request);
}

void SwitchIntoStream(CircuitLineIo& io, std::FILE* stream) {
  if (io.stream_switch != StreamSwitch::kNotYet) {
    // Inside the stream the bytes left over are expanded ones: starting again on them would
    // expand the expansion. Refused, the reading ends here, so a file can cost no more than
    // one expansion of its own bytes.
    EndStream();
    ReleaseBuffer(io);
    io.stream_switch = StreamSwitch::kRefused;
    return;
  }
  io.stream_switch = StreamSwitch::kInStream;
  // The bytes the file already delivered beyond the switch line start the stream.
  const int left = io.fill - io.position;
  ExpandRequest request{stream, left > 0 ? io.expansion.data() + io.position : nullptr,
                        left > 0 ? left : 0, 0};
  ExpandFromFile(&request);
  io.fill = io.position = 0;
  io.read_mode = kReadPlain;
}

void EndReading(CircuitLineIo& io) {
  io.fill = io.position = 0;
  if (io.read_mode == kReadPlain) EndStream();
  ReleaseBuffer(io);
  io.stream_switch = StreamSwitch::kNotYet;
}

}  // namespace

char* ReadCircuitLine(char* buffer, int size, std::FILE* stream) {
  if (!buffer || size < 2 || !stream) return nullptr;
  if (!std::fgets(buffer, size, stream)) return nullptr;
  return ConvertByReadMode(buffer);
}

char* ReadCircuitStream(char* dest, long length, std::FILE* stream, int line_mode) {
  CircuitLineIo& io = GetCircuitLineIo();
  if (!dest) {
    if (stream) {
      SwitchIntoStream(io, stream);
    } else {
      EndReading(io);
    }
    return nullptr;
  }
  io.last_raw_count = 0;
  if (length < 0) length = 0;
  if (io.stream_switch == StreamSwitch::kRefused) {
    if (line_mode) dest[0] = dest[1] = '\0';
    return nullptr;
  }
  if (io.expansion.empty()) io.expansion.assign(kExpansionBufferSize, 0);
  if (io.position >= io.fill && Refill(io, stream, line_mode ? kFirstRefill : length) <= 0) {
    ReleaseBuffer(io);
    if (line_mode) dest[0] = dest[1] = '\0';
    return nullptr;
  }
  long copied = 0;
  for (;;) {
    if (!line_mode && copied >= length) break;
    if (io.position >= io.fill) {
      if (Refill(io, stream, line_mode ? kLineRefill : length - copied) <= 0) {
        // The data ended inside the line or run: hand out what came.
        ReleaseBuffer(io);
        io.last_raw_count = copied;
        if (!line_mode) return dest;
        dest[copied] = dest[copied + 1] = '\0';
        return io.read_mode == kReadPlain ? dest : ConvertByReadMode(dest);
      }
    }
    const unsigned char c = io.expansion[static_cast<size_t>(io.position)];
    if (line_mode && c == '\n') {
      ++io.position;  // a line of exactly `length` characters still ends here
      break;
    }
    if (copied >= length) break;  // cut: the rest comes with the next call
    dest[copied++] = static_cast<char>(c);
    ++io.position;
  }
  io.last_raw_count = copied;
  if (!line_mode) return dest;
  dest[copied] = '\0';
  for (long i = std::max(0L, copied - 2); i < copied; ++i) {
    if (dest[i] == '\r') dest[i] = '\0';
  }
  return io.read_mode == kReadPlain ? dest : ConvertByReadMode(dest);
}
