// Turns the command rows of the names registry and the files of data/commands/ (menu trees,
// default toolbar, command states) into C++ tables, so a command is named once and every entry
// is checked against the registry when the program is built.
//
// usage: gen_commands <registry.tsv> <data/commands folder> <output folder>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/gen_commands/command_emit.h"

namespace {

bool WriteIfChanged(const std::string& path, const std::string& content) {
  {
    std::ifstream old(path, std::ios::binary);
    std::stringstream ss;
    if (old) {
      ss << old.rdbuf();
      if (ss.str() == content) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  if (!out) return gen_names::Fail(path, "cannot be written");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: gen_commands <registry.tsv> <commands folder> <output folder>\n";
    return 2;
  }
  gen_names::Registry registry;
  if (!gen_names::ReadRegistry(argv[1], registry)) return 1;
  gen_commands::Sources sources;
  if (!gen_commands::ReadSources(argv[2], registry, sources)) return 1;
  const std::string out = argv[3];
  if (!WriteIfChanged(out + "/command_ids.h", gen_commands::IdsHeader(registry)) ||
      !WriteIfChanged(out + "/command_tables.h", gen_commands::TablesHeader(registry, sources)) ||
      !WriteIfChanged(out + "/command_tables.cpp", gen_commands::TablesSource(registry, sources)) ||
      !WriteIfChanged(out + "/served_by_rows.tsv", gen_commands::ServedTable(registry, sources)))
    return 1;
  return 0;
}
