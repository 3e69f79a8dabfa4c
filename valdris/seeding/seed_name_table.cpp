// The stored name table comes from the names registry (tools/gen_names); it is deciphered in
// place, so a name handed to the program stays valid for the life of the process.
#include "valdris/seeding/seed_name_table.h"

#include "names/stored_seed_names.h"
#include "valdris/valdris.h"

namespace {
bool g_deciphered = false;
}  // namespace

const char* const* DecipherNameTable() {
  char* const* table = names::StoredSeedNameTable();
  if (!g_deciphered) {
    g_deciphered = true;
    for (int k = 0; k < names::kSeedNameCount; ++k)
      if (table[k] != nullptr) DLLDecryptStr3(table[k]);
  }
  return table;
}

int SeedNameTableSize() { return names::kSeedNameCount; }
