#pragma once
// Hand-made BMP files for the tests: every header field can be set to what a damaged or unusual
// file would hold.

#include <cstdint>
#include <string>
#include <vector>

namespace view::testing {

struct BmpSpec {
  int width = 4;
  int height = 2;  // negative: top-down rows
  int bit_count = 8;
  std::uint32_t compression = 0;
  std::uint32_t colors_used = 0;
  int table_entries = -1;  // -1: 2^bits for up to 8 bits, else none
  std::uint32_t gap = 0;   // bytes between the colour table and the bits
  std::uint32_t header_size = 40;
  std::uint32_t image_size = 0;
  std::vector<std::uint8_t> bits;  // as stored in the file
};

// Colour table entry i is grey (i, i, i) for up to 8 bits.
inline std::string MakeBmp(const BmpSpec& spec) {
  std::string out;
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto put16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  const int entries = spec.table_entries >= 0 ? spec.table_entries
                                              : (spec.bit_count <= 8 ? 1 << spec.bit_count : 0);
  const std::uint32_t offset = 14 + spec.header_size + 4 * entries + spec.gap;
  put16(0x4D42);
  put32(offset + static_cast<std::uint32_t>(spec.bits.size()));
  put32(0);
  put32(offset);
  put32(spec.header_size);
  put32(static_cast<std::uint32_t>(spec.width));
  put32(static_cast<std::uint32_t>(spec.height));
  put16(1);
  put16(static_cast<std::uint16_t>(spec.bit_count));
  put32(spec.compression);
  put32(spec.image_size);
  put32(2835);
  put32(2835);
  put32(spec.colors_used);
  put32(0);
  out.resize(14 + spec.header_size, '\0');
  for (int i = 0; i < entries; ++i) {
    const char grey = static_cast<char>(i & 0xFF);
    out += std::string{grey, grey, grey, '\x55'};  // the reserved byte is cleared on reading
  }
  out.append(spec.gap, '\xEE');
  out.append(spec.bits.begin(), spec.bits.end());
  return out;
}

}  // namespace view::testing
