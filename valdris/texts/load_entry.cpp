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

}  // namespace
