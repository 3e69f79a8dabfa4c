// The line reader over damaged and hostile files: enciphered lines, a switch into the
// compressed stream after a given line, raw runs of any length, lines of any length.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sheets/circuit_lines.h"
#include "sheets/line_cipher.h"

namespace {
// A byte of 1 becomes NUL, so the line can come out shorter for strlen, yet the loop carries on
// because it tests only bytes not yet changed.
char* ShiftDown(char* line) {
  for (char* p = line; *p && *p != '\n'; ++p) *p = static_cast<char>(*p - 1);
  return line;
}
char* FlipTop(char* line) {
  for (char* p = line; *p && *p != '\n'; ++p) *p = static_cast<char>(*p ^ 0x80);
  return line;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  SetLineCipher({&FlipTop, &FlipTop, &ShiftDown});
  SetReadMode(1 + data[0] % 3);
  // From 0 to 7; with 0 the switch comes before the first line is read.
  const int switch_after = data[1] % 8;
  const long length = 1 + data[2] * 4;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data + 3), size - 3, "rb");
  if (!file) return 0;
  // Sized for the largest raw run, 256 times the line length, with two bytes to spare.
  std::vector<char> dest(static_cast<size_t>(length) * 256 + 2);
  long delivered = 0;
  for (int call = 0; call < 100000; ++call) {
    if (call == switch_after) ReadCircuitStream(nullptr, 0, file, 0);
    const bool raw = call % 5 == 4;
    const long want = raw ? length * 256 : length;
    char* got = ReadCircuitStream(dest.data(), want, file, raw ? 0 : 1);
    if (!got) break;
    // The bound lets a line lacking its terminator count as longer than asked and abort, without
    // scanning on through the buffer.
    const long n = raw ? GetCircuitLineIo().last_raw_count
                       : static_cast<long>(strnlen(got, static_cast<size_t>(length) + 2));
    if (n > want) std::abort();
    delivered += n;
    // A 3-byte token expands to at most 4,095 bytes, 1,365 per input byte, so 1,400 leaves a
    // margin.
    if (delivered > 1400L * static_cast<long>(size) + 70000) std::abort();
  }
  // Reached from every loop exit, while the stream is still open.
  ReadCircuitStream(nullptr, 0, nullptr, 0);
  std::fclose(file);
  return 0;
}
