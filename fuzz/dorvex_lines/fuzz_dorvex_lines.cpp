// The line-file reader over arbitrary files: the first byte picks the caller's buffer length,
// the rest is the file. Every call must stay inside the buffer and the reading must end.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "dorvex/dorvex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::string path = "/tmp/fuzz_dorvex_lines." + std::to_string(getpid());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data + 1, 1, size - 1, file);
  std::fclose(file);

  const int len = data[0] % 80;  // 0 and 1 included: too small to read anything
  std::vector<char> buffer(static_cast<std::size_t>(len) + 1);
  if (DLLAccessFile(path.c_str(), 1) == 1) {
    // Each successful call consumes at least one byte, so this ends.
    for (std::size_t calls = 0; calls <= size; ++calls) {
      const int n = DLLReadLine(buffer.data(), len);
      if (n < 0) break;
      if (n >= len) __builtin_trap();
    }
    DLLAccessFile(nullptr, 0);
  }
  std::remove(path.c_str());
  return 0;
}
