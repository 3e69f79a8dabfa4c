/*
 * Keeps one table of line functions for the process, made on first use with pass-through entries;
 * setting replaces it whole.
 */
#include "sheets/line_cipher.h"

namespace {
char* Unchanged(char* line) { return line; }

LineCipher& Installed() {
  static LineCipher cipher{&Unchanged, &Unchanged, &Unchanged};
  return cipher;
}
}  // namespace

LineCipher SetLineCipher(const LineCipher& cipher) {
  const LineCipher previous = Installed();
  Installed() = cipher;
  return previous;
}

const LineCipher& GetLineCipher() { return Installed(); }
