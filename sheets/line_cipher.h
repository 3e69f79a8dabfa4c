#pragma once
// The three line ciphers of the language library, reached through a table of functions so
// that the line layer can be built and tested before that library is linked. Each works on a
// NUL-terminated line in place and returns it.

struct LineCipher {
  char* (*encipher_old)(char* line);  // the older cipher, its own inverse (read mode 1)
  char* (*encipher)(char* line);      // every enciphered line written
  char* (*decipher)(char* line);      // the inverse of `encipher` (read mode 2)
};

// Installs the ciphers for the whole process and returns the ones they replace. Until a table
// is installed every line passes through unchanged.
LineCipher SetLineCipher(const LineCipher& cipher);
const LineCipher& GetLineCipher();
