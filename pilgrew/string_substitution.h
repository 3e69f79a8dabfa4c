#pragma once
// The substitution that turns a stored string-table text into plain text: bytes 35 to 90 and
// 97 to 126 go through the table, every other byte stays.
#include <cstddef>
#include <cstring>

namespace pilgrew {

inline bool IsSubstitutedByte(unsigned char c) {
  return (c >= 35 && c <= 90) || (c >= 97 && c <= 126);
}

// Copies STORED into OUT (OUT_SIZE bytes, at least 1), cut to fit, through TABLE.
inline void SubstituteText(const char* stored, const unsigned char* table, char* out,
                           std::size_t out_size) {
  const std::size_t length = strnlen(stored, out_size - 1);
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(stored[i]);
    out[i] = static_cast<char>(IsSubstitutedByte(c) ? table[c] : c);
  }
  out[length] = '\0';
}

}  // namespace pilgrew
