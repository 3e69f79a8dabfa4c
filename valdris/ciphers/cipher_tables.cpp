// Builds the filler rows and the substitution tables from the stored keys (cipher_keys.h).
#include "valdris/ciphers/cipher_tables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "valdris/ciphers/cipher_keys.h"

namespace {

using namespace valdris_ciphers;

unsigned char g_filler[kFillerRowCount][kFillerRowLength];
unsigned char g_encipher[kSubstitutionTableCount][256];
unsigned char g_decipher[kSubstitutionTableCount][256];
std::once_flag g_built;

// The characters a substitution must keep in place, by their low seven bits: they give a
// line its structure (end, newline, CR, end-of-file mark) and separate its fields.
bool IsFixedCharacter(int byte) {
  switch (byte & 0x7F) {
    case 0:
    case 10:
    case 13:
    case 26:
    case 32:
    case 34:
    case 92:
      return true;
    default:
      return false;
  }
}

void FillFillerRows() {
  std::uint32_t state = kFillerStart;
  for (auto& row : g_filler) {
    for (unsigned char& byte : row) {
      state = (state * kFillerMultiplier) & kFillerModulusMask;
      byte = static_cast<unsigned char>((state & kFillerByteMask) | 0x80);
    }
  }
}

int ReadNumber(const char* digits) {
  return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

// A pair that would move a fixed character, or swap a character with its own high-bit twin, is
// skipped: the table stays a permutation that keeps every fixed byte in place.
void BuildTable(int t) {
  unsigned char* table = g_encipher[t];
  for (int j = 0; j < 256; ++j) table[j] = static_cast<unsigned char>(j);
  const char* first = kTableKeyStrings[2 * t];
  const char* second = kTableKeyStrings[2 * t + 1];
  const std::size_t length = std::min(std::strlen(first), std::strlen(second));
  for (std::size_t at = 0; at + 3 <= length; at += 3) {
    const int a = ReadNumber(first + at);
    const int b = ReadNumber(second + at);
    if (a > 255 || b > 255) continue;
    if (IsFixedCharacter(a) || IsFixedCharacter(b) || (a & 0x7F) == (b & 0x7F)) continue;
    std::swap(table[a], table[b]);
  }
  for (int j = 0; j < 256; ++j) g_decipher[t][table[j]] = static_cast<unsigned char>(j);
}

void BuildAll() {
  FillFillerRows();
  for (int t = 0; t < kSubstitutionTableCount; ++t) BuildTable(t);
}

}  // namespace

void BuildCipherTables() { std::call_once(g_built, BuildAll); }

const unsigned char* FillerRow(int row) {
  BuildCipherTables();
  return g_filler[row];
}

const unsigned char* EncipherTable(int table) {
  BuildCipherTables();
  return g_encipher[table];
}

const unsigned char* DecipherTable(int table) {
  BuildCipherTables();
  return g_decipher[table];
}

std::size_t CipherLineLength(const char* line) {
  std::size_t n = 0;
  while (line[n] != '\0' && line[n] != '\n' && line[n] != '\r') ++n;
  return n;
}

char* EncipherForStr3(char* text) {
  if (text == nullptr) return text;
  const std::size_t n = std::strlen(text);
  const unsigned char* table = EncipherTable(static_cast<int>((n + 5) % 7));
  for (std::size_t k = 0; k < n; ++k)
    text[k] = static_cast<char>(table[static_cast<unsigned char>(text[k])]);
  return text;
}
