// The exported line ciphers. Each works in place over one NUL-terminated line and hands back
// the pointer it was given; a null pointer comes back as it is.
#include <cstring>

#include "valdris/ciphers/cipher_tables.h"
#include "valdris/valdris.h"

namespace {

// Substitutes every byte before the first LF or NUL through TABLE. A CR inside is substituted
// too: every table keeps it a CR.
void Substitute(char* line, const unsigned char* table) {
  for (char* p = line; *p != '\0' && *p != '\n'; ++p)
    *p = static_cast<char>(table[static_cast<unsigned char>(*p)]);
}

int LineTable(const char* line) {
  return static_cast<int>(CipherLineLength(line) % kSubstitutionTableCount);
}

}  // namespace

extern "C" {

// XOR with the filler row chosen by the whole string's length. A byte whose combination would
// give LF or NUL is kept as it is: such a result would end the line early, and a second pass
// would lose the rest of it. Kept bytes stay kept on the second pass, so the cipher remains
// its own inverse for every line.
char* DLLEncryptStr(char* line) {
  if (line == nullptr) return line;
  const unsigned char* row = FillerRow(static_cast<int>(std::strlen(line) % kFillerRowCount));
  for (std::size_t k = 0; line[k] != '\0' && line[k] != '\n'; ++k) {
    const unsigned char mixed = static_cast<unsigned char>(line[k]) ^ row[k % kFillerRowLength];
    if (mixed != '\0' && mixed != '\n') line[k] = static_cast<char>(mixed);
  }
  return line;
}

char* DLLEncryptStr2(char* line) {
  if (line == nullptr) return line;
  Substitute(line, EncipherTable(LineTable(line)));
  return line;
}

char* DLLDecryptStr2(char* line) {
  if (line == nullptr) return line;
  Substitute(line, DecipherTable(LineTable(line)));
  return line;
}

// The stored-text form: the table follows the whole text's length and newlines are
// substituted too (every table keeps them newlines).
char* DLLDecryptStr3(char* text) {
  if (text == nullptr) return text;
  const std::size_t n = std::strlen(text);
  const unsigned char* table = DecipherTable(static_cast<int>((n + 5) % 7));
  for (std::size_t k = 0; k < n; ++k)
    text[k] = static_cast<char>(table[static_cast<unsigned char>(text[k])]);
  return text;
}

// The copy is enciphered once, so the caller receives the enciphered text.
int DLLEncryptLispStr(char* destination, const char* source) {
  if (destination == nullptr || source == nullptr) return -1;
  std::memmove(destination, source, std::strlen(source) + 1);
  DLLEncryptStr(destination);
  return static_cast<int>(std::strlen(destination));
}

int DLLEncryptLispStr2(char* destination, const char* source) {
  if (destination == nullptr || source == nullptr) return -1;
  std::memmove(destination, source, std::strlen(source) + 1);
  DLLEncryptStr2(destination);
  return static_cast<int>(std::strlen(destination));
}

}  // extern "C"
