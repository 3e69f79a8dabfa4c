#pragma once
// The stored keys of the line ciphers: the key strings of the substitution tables and the
// constants of the filler generator. Only the table builder reads them.
#include <cstdint>

namespace valdris_ciphers {

inline constexpr int kCipherTableCount = 8;
inline constexpr int kCipherKeyStringCount = 2 * kCipherTableCount;
// 256 three-digit numbers, no separators.
inline constexpr int kCipherKeyStringLength = 768;

extern const char* const kTableKeyStrings[kCipherKeyStringCount];

// Multiplicative congruential generator for the filler rows: state = state * multiplier mod
// 2^31. The multiplier is 5 mod 8 and the start odd, which gives the longest period this
// modulus allows.
inline constexpr std::uint32_t kFillerMultiplier = 1103515245u;
inline constexpr std::uint32_t kFillerModulusMask = 0x7FFFFFFFu;
inline constexpr std::uint32_t kFillerStart = 0x2468ACE1u;
inline constexpr std::uint8_t kFillerByteMask = 0x7F;

}  // namespace valdris_ciphers
