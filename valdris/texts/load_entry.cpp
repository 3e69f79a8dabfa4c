// What runs when the library is loaded into a process: the cipher tables first, since the
// built-in texts are stored enciphered, then the text tables. Loading never fails.
#include "valdris/ciphers/cipher_tables.h"
#include "valdris/texts/text_tables.h"

namespace {

__attribute__((constructor)) void LoadValdris() {
  try {
    BuildCipherTables();
    InitTextTables();
  } catch (...) {
    // Out of memory this early leaves the tables as far as they got; lookups still answer.
  }
}

// Runs when the library is unloaded, or at the very end of the process, after every static
// destructor of the program and of the libraries that use this one.
__attribute__((destructor)) void UnloadValdris() { valdris_texts::ReleaseTextTables(); }

}  // namespace
