// The group-symbol file reader on arbitrary bytes: every entry it keeps has a code that is not
// 0 and fits 16 bits, and never more entries than the table holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kb/group_symbols.h"
#include "sheets/group_name_hash.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto entries = ParseGroupSymbols(reinterpret_cast<const char*>(data), size, HashGroupName);
  if (entries.size() > static_cast<std::size_t>(kGroupSymbolCapacity)) std::abort();
  for (const GroupSymbolEntry& entry : entries) {
    if (entry.code == 0 || entry.code > 0xFFFF) std::abort();
    if (entry.name && entry.name->size() > kGroupSymbolLineLength) std::abort();
  }
  return 0;
}
