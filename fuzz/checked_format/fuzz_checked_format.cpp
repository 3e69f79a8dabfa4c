// Uses arbitrary bytes as a language text that serves as a format, with the argument sets the
// program passes (a name; two numbers and a text; two reals): formatting never reads past its
// arguments and an unusable format shows the text itself.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/checked_format.h"

namespace {
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_checked_format: %s\n", what);
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string format(reinterpret_cast<const char*>(data), size);
  const std::string name = FormatChecked(format, {"/h/a.ct"});
  if (!FormatMatchesArguments(format, {"/h/a.ct"})) Check(name == format + " /h/a.ct", "fallback");
  FormatChecked(format, {12, 34L, "text"});
  FormatChecked(format, {0.01, 100.0});
  FormatChecked(format, {});
  return 0;
}
