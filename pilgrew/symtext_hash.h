#pragma once
// The hash of the symbol-text result cache and the cache slot it gives a look-up.
#include <cstdint>

namespace pilgrew {

inline constexpr int kHashTableValues = 255;

// Value K (0..254) of the hash table: the 16-bit values of a fixed linear congruential sequence.
std::uint16_t HashTableValue(int k);

// The hash of TEXT (null or empty gives 0). Bytes are taken as signed, so high bytes fold
// below the table's start and wrap modulo 255.
std::uint32_t HashText(const char* text);

// The cache slot of (NAME, PATH or null, LANG): 0 to 1,999.
int CacheSlotOf(const char* name, const char* path, int lang);

}  // namespace pilgrew
