#include "sheets/group_name_hash.h"

#include <cstdint>

namespace {
// Upper-casing as the program's default (C) locale does it: only a..z change. Each byte is
// taken unsigned, so code-page letters at or above 0x80 pass through unchanged.
unsigned char UpperInDefaultLocale(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
}  // namespace

// Bit by bit in the augmented form: the CRC in the upper 16 bits of a 24-bit register, the
// next byte below it, then two zero bytes to push the last data bits through.
int HashGroupName(const char* text, int length) {
  uint32_t crc = 0;
  auto step = [&crc](unsigned char byte) {
    uint32_t reg = (crc << 8) | byte;
    for (int bit = 0; bit < 8; ++bit) {
      reg <<= 1;
      if (reg & 0x1000000u) reg ^= 0x1021u << 8;
    }
    crc = (reg >> 8) & 0xFFFFu;
  };
  for (int i = 0; text && i < length; ++i) {
    step(UpperInDefaultLocale(static_cast<unsigned char>(text[i])));
  }
  step(0);
  step(0);
  return static_cast<int>(crc);
}
