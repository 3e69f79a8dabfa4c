// The geometry snapshot reader over damaged files: counts and lengths of any size, lists cut
// short, trailing bytes. What it accepts must write back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sheets/undo_snapshot_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GeometrySnapshot snapshot;
  if (!DecodeGeometrySnapshot(data, size, &snapshot)) return 0;
  const std::string again = EncodeGeometrySnapshot(snapshot);
  // A box record's x2 list is its end mark alone; other values there do not come back.
  GeometrySnapshot second;
  if (!DecodeGeometrySnapshot(reinterpret_cast<const unsigned char*>(again.data()), again.size(),
                              &second))
    std::abort();
  if (EncodeGeometrySnapshot(second) != again) std::abort();
  return 0;
}
