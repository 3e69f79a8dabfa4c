/*
 * Hashes texts by XORing entries of a table built at compile time, and folds the name and path
 * hashes with the language into a slot.
 */
#include "pilgrew/symtext_hash.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace pilgrew {
namespace {

constexpr std::array<std::uint16_t, 256> MakeHashTable() {
  std::array<std::uint16_t, 256> table{};
  std::uint32_t x = 13;
  for (int k = 0; k < kHashTableValues; ++k) {
    x = x * 214013u + 2531011u;
    table[k] = static_cast<std::uint16_t>((x >> 16) & 0x7FFF);
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> kHashTable = MakeHashTable();

}  // namespace

std::uint16_t HashTableValue(int k) { return kHashTable[static_cast<std::size_t>(k)]; }

std::uint32_t HashText(const char* text) {
  if (!text) return 0;
  const std::size_t n = std::strlen(text);
  std::uint32_t hash = 0;
  for (std::size_t p = 0; p < n; ++p) {
    const int byte = static_cast<signed char>(text[p]);
    // The last 16 bytes add 0, the 16 before them 1, so swaps within such a block leave the hash
    // unchanged. Byte -2 plus 0 wraps to index 254.
    const std::uint32_t sum = static_cast<std::uint32_t>(byte + static_cast<int>((n - 1 - p) >> 4));
    hash ^= kHashTable[sum % kHashTableValues];
  }
  return hash;
}

int CacheSlotOf(const char* name, const char* path, int lang) {
  std::uint32_t h = HashText(name);
  if (path) h ^= HashText(path);
  const std::int64_t key = static_cast<std::int64_t>(static_cast<std::int32_t>(h)) + (lang >> 4);
  // Key 100 gives slot 6; the largest remainder, 31999, gives 1999.
  return static_cast<int>((std::llabs(key) % 32000) >> 4);
}

}  // namespace pilgrew
