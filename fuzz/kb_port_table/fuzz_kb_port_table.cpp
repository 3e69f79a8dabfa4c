// The symbol port table loader on arbitrary bytes: it either refuses the table or loads one
// whose every record and port can be read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kb/symbol_port_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (!LoadSymbolPortTableFromBytes(data, size, &error)) return 0;
  long sum = 0;
  const int count = SymbolPortRecordCount();
  for (int i = 0; i < count && i < 64; ++i) {
    // Look each record up by the name it holds, then walk its elements and ports.
    const std::string name(reinterpret_cast<const char*>(data + 2 + 36 * i), 12);
    const SymbolPortRecord* record = FindSymbolPortEntry(name.c_str());
    if (record == nullptr) continue;
    for (int k = 0; k <= record->element_count; ++k) sum += record->elements[k].kind;
    for (const SymbolPort& port : ListSymbolPorts(*record)) sum += port.number;
  }
  UnloadSymbolPortTable();
  return sum == -1;
}
