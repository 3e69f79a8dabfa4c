#pragma once
// The tables of the line ciphers: eight filler rows for the XOR cipher and eight substitution
// tables with their inverses. They are built once per process (BuildCipherTables, idempotent
// and safe to call from any thread); every cipher builds them on first use, so no caller
// depends on the library's load entry having run.
#include <cstddef>

inline constexpr int kFillerRowCount = 8;
inline constexpr int kFillerRowLength = 512;
inline constexpr int kSubstitutionTableCount = 8;

void BuildCipherTables();

// Row r (0..7) of the filler bytes; every byte has its high bit set.
const unsigned char* FillerRow(int row);
// Encipher table Tt and its inverse Dt (t = 0..7), 256 bytes each.
const unsigned char* EncipherTable(int table);
const unsigned char* DecipherTable(int table);

// The number of bytes before the first LF, CR or NUL: picks the table of the line cipher.
std::size_t CipherLineLength(const char* line);

// The inverse of DLLDecryptStr3: stores TEXT (in place) in the form that DLLDecryptStr3 turns
// back into it. Build tools use it for the texts the library deciphers at run time.
char* EncipherForStr3(char* text);
