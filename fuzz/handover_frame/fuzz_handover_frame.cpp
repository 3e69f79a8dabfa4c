// Feeds arbitrary bytes to the hand-over frame decoder, as a hostile local start could send
// them, and checks what the receiver relies on: a decoded list keeps every rule, and encoding
// it again gives back the same frame.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/handover_frame.h"

namespace {
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_handover_frame: %s\n", what);
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string frame(reinterpret_cast<const char*>(data), size);
  const auto arguments = platform::DecodeHandOver(frame);
  if (!arguments) return 0;
  for (const std::string& a : *arguments) {
    Check(a.size() <= platform::kMaxHandOverArgumentBytes, "argument too long");
    Check(a.find('\0') == std::string::npos, "argument with NUL");
  }
  const auto again = platform::EncodeHandOver(*arguments);
  Check(again && *again == frame, "a decoded frame does not encode to itself");
  return 0;
}
