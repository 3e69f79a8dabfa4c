// The expander over damaged and hostile streams: no crash, every read within its request,
// and output bounded by what the input can encode (a 3-byte token gives at most 4,095 bytes).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sheets/compressed_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses how many bytes are handed over at the start and the request size.
  const size_t handed = data[0] % 16 < size ? data[0] % 16 : 0;
  const int request = 1 + (data[0] >> 4) * 2500;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data + 1 + handed), size - 1 - handed, "rb");
  if (!file && size - 1 - handed > 0) return 0;
  if (!file) file = std::tmpfile();
  std::vector<unsigned char> head(data + 1, data + 1 + handed);
  ExpandRequest start{file, head.empty() ? nullptr : head.data(), static_cast<int>(handed), 0};
  ExpandFromFile(&start);
  std::vector<unsigned char> out(static_cast<size_t>(request));
  size_t total = 0;
  for (;;) {
    ExpandRequest read{file, out.data(), request, 1};
    const int n = ExpandFromFile(&read);
    if (n < 0 || n > request || n > 30712) std::abort();
    if (n == 0) break;
    total += static_cast<size_t>(n);
    if (total > 1400 * size + 8192) std::abort();
  }
  ExpandRequest end{nullptr, nullptr, 0, 3};
  ExpandFromFile(&end);
  std::fclose(file);
  return 0;
}
