// A circuit file of any bytes through the header and preview readers: no crash or hang, a
// preview never larger than allowed, and the reading state clean for the next file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sheets/circuit_lines.h"
#include "sheets/file_header_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_file_headers_" + std::to_string(::getpid()) + ".ct";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  ReadFileHeaderValue(path.c_str());
  FileExtent extent;
  ReadFileExtent(path.c_str(), &extent);
  std::string t1, t2, t3;
  if (ReadFileDescriptions(path.c_str(), &t1, &t2, &t3) != 1) std::abort();
  const PreviewBytes preview = ReadFilePreview(path.c_str());
  if (preview.size > static_cast<std::size_t>(kMaxPreviewBytes)) std::abort();
  if (!GetCircuitLineIo().expansion.empty()) std::abort();
  std::remove(path.c_str());
  return 0;
}
