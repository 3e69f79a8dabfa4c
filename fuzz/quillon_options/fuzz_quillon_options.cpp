// Drives the three option-file readers with arbitrary bytes (the input is split at the first
// two NUL bytes into the character, colour and line-type files) and checks the tables stay
// within their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "quillon/dxf_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (int i = 0; i < 2; ++i) {
    const size_t cut = all.find('\0');
    parts[i] = all.substr(0, cut);
    all = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
  }
  parts[2] = all;
  quillon::DxfOptions options;
  quillon::MemoryLineSource characters(parts[0], quillon::kOptionLineChars);
  quillon::MemoryLineSource colours(parts[1], quillon::kOptionLineChars);
  quillon::MemoryLineSource line_types(parts[2], quillon::kOptionLineChars);
  quillon::ReadCharacterLines(options, characters);
  quillon::ReadColourLines(options, colours);
  quillon::ReadLineTypeLines(options, line_types);
  if (options.line_types.size() > quillon::kMaxDxfLineTypes) std::abort();
  for (const auto& [name, code] : options.line_types) {
    if (name.empty() || name.size() > quillon::kOptionWordChars || code < 1 || code > 5)
      std::abort();
    if (quillon::LineTypeByName(options, name) < 1) std::abort();
  }
  for (int i = -1; i <= 255; ++i) (void)quillon::ColourByIndex(options, i);
  return 0;
}
