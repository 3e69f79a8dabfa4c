// Drives the DXF reader and the conversion with arbitrary bytes: no crash, no endless loop,
// every delivered list well formed. The first byte picks the flags and whether connection
// points go to a callback; the expansion limit is small so one input stays fast.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "quillon/dxf_conversion.h"
#include "quillon/dxf_reader.h"

namespace {

void* Allocate(int bytes) { return std::malloc(bytes); }
char* Copy(const char* text) {
  const size_t n = std::char_traits<char>::length(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  std::memcpy(copy, text, n);
  return copy;
}
void Point(int, int, int) {}

int TakeObject(int, int, int, int, int, DxfPrimitive* list, const char* name, int one) {
  if (!name || one != 1) std::abort();
  while (list) {
    if (!IsDxfPrimitiveType(list->type)) std::abort();
    DxfPrimitive* next = list->next;
    if (list->type == kDxfPrimitiveText) {
      auto* text = static_cast<DxfTextPrimitive*>(list);
      if (!text->text || !text->text[0]) std::abort();
      std::free(text->text);
    }
    std::free(list);
    list = next;
  }
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  quillon::DxfOptions options;
  options.line_types.emplace_back("CONTINUOUS", 2);
  options.colours[1] = 0xFF;
  quillon::DxfBlockTable table;
  quillon::MemoryLineSource lines(text, quillon::kDxfLineChars);
  if (quillon::ReadDxf(lines, options, table) != quillon::DxfReadResult::kRead) return 0;
  quillon::DxfCallbacks callbacks{TakeObject, Allocate, Copy, (selector & 4) ? Point : nullptr};
  quillon::DxfLimits limits;
  limits.max_expanded_records = 20000;
  quillon::DxfConversion conversion(options, table, callbacks, limits);
  quillon::BuildDxfObjects(conversion, 1, (selector & 8) ? 4096.0f : 1.0f, selector & 3);
  return 0;
}
