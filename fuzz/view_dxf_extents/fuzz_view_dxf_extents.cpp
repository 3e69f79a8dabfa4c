// The quick scan of a DXF file for its extents, on arbitrary bytes: both outputs finite and
// non-negative or 0, never a crash.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "view/dxf_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/fuzz_dxf_extents_" + std::to_string(::getpid()) + ".dxf";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  double width = -1, height = -1;
  ReadDxfExtents(path.c_str(), &width, &height);
  if (!std::isfinite(width) || !std::isfinite(height)) std::abort();
  std::remove(path.c_str());
  return 0;
}
