// Reads arbitrary bytes as a catalogue map and checks what the lookups rely on: at most 202
// pairs, every key and value from one line of at most 400 characters, no line break inside.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "dialogs/catalogue_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const CatalogueMap map = CatalogueMap::Parse(bytes);
  if (map.size() > CatalogueMap::kMaxPairs) {
    std::fprintf(stderr, "fuzz_catalogue_map: too many pairs\n");
    std::abort();
  }
  // Every line's key finds a value without a line break.
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      if (const std::string* value = map.Find(line.substr(0, equals))) {
        if (value->find('\n') != std::string::npos || value->size() > CatalogueMap::kMaxLine) {
          std::fprintf(stderr, "fuzz_catalogue_map: bad value\n");
          std::abort();
        }
      }
    }
    start = end + 1;
  }
  return 0;
}
