// Turns the names registry (data/names/registry.tsv) into C++: the named constants of the
// predefined symbols and the table of their texts, the seeded names (the name table of the
// knowledge-base seeding) both plain, for the program, and enciphered, as the seeding library
// stores them, and the string table both plain and scrambled, as the symbol library stores it.
// The predefined texts are emitted as one character block in index order, so their addresses
// ascend and the knowledge base can tell a predefined name by its address alone.
//
// usage: gen_names <registry.tsv> <output folder>
#include <iostream>
#include <string>

#include "tools/gen_names_emit.h"
#include "tools/gen_names_registry.h"

int main(int argc, char** argv) {
  using namespace gen_names;
  if (argc != 3) {
    std::cerr << "usage: gen_names <registry.tsv> <output folder>\n";
    return 2;
  }
  Registry registry;
  if (!ReadRegistry(argv[1], registry)) return 1;
  const std::string out = argv[2];
  const struct {
    const char* file;
    std::string content;
  } outputs[] = {
      {"predefined_symbols.h", SymbolHeader(registry.symbols)},
      {"predefined_symbols.cpp", SymbolSource(registry.symbols)},
      {"seed_names.h", SeedHeader(registry.seeds)},
      {"seed_names.cpp", SeedSource(registry.seeds)},
      {"stored_seed_names.h", StoredSeedHeader()},
      {"stored_seed_names.cpp", StoredSeedSource(registry.seeds)},
      {"string_table.h", StringTableHeader(registry)},
      {"string_table.cpp", StringTableSource(registry)},
      {"stored_string_table.h", StoredStringTableHeader()},
      {"stored_string_table.cpp", StoredStringTableSource(registry)},
      {"resource_texts.h", ResourceTextHeader(registry)},
  };
  for (const auto& o : outputs)
    if (!WriteIfChanged(out + "/" + o.file, o.content)) return 1;
  return 0;
}
