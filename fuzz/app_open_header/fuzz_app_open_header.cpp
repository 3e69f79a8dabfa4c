// A file of any bytes through Open's header check and position line, in either loading mode:
// no crash or hang, and the window it asks for is one a window can have.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/file_commands/file_commands.h"
#include "app/services/settings_file.h"
#include "kb/circuit_geometry_context.h"

namespace {

bool SizeOk(int v) { return v == -1 || (v >= 1 && v <= kLargestPlacementPixels); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_app_open_header_" + std::to_string(::getpid()) + ".ct";
  if (size == 0) return 0;
  SetKbFileMode(data[0] & 1);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data + 1, 1, size - 1, file);
  std::fclose(file);
  file = std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  CircuitWindowPlacement p;
  ReadCircuitOpenHeader(file, &p);
  std::fclose(file);
  // The position line alone as well, as a plain text.
  const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
  const CircuitWindowPlacement q = ReadCircuitWindowPlacement(line.c_str());
  for (const CircuitWindowPlacement& r : {p, q}) {
    if (!SizeOk(r.width) || !SizeOk(r.height)) std::abort();
    if (!std::isfinite(r.scale) || r.scale < 1.0 / 64 || r.scale > 1024) std::abort();
  }
  SetKbFileMode(0);
  std::remove(path.c_str());
  return 0;
}
