// Completes the table of who serves every command: gen_commands writes the menu entries,
// toolbar buttons and switch rows it reads from data files; the sheet window's keys live in the
// model's key table, so they are added here, after the model is built, with the same handler
// and not-built reason as their command's row.
//
// usage: served_table <rows.tsv from gen_commands> <served_by.tsv to write>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kb/sheet_keys.h"

namespace {

struct Served {
  std::string identifier, handler, reason;
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: served_table <rows.tsv> <served_by.tsv>\n";
    return 2;
  }
  std::ifstream rows(argv[1]);
  if (!rows) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::ostringstream table;
  std::map<int, Served> by_command;
  for (std::string line; std::getline(rows, line);) {
    table << line << '\n';
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 5) continue;
    by_command.emplace(std::stoi(f[1]), Served{f[2], f[3], f[4]});
  }
  for (const SheetKeyRow& row : SheetKeyTable()) {
    if (row.action != KeyAction::kExecuteCommand && row.action != KeyAction::kPostMenuCommand)
      continue;
    const auto served = by_command.find(row.argument);
    if (served == by_command.end()) {
      std::cerr << "key " << row.key << ": command " << row.argument
                << " has no row in the command tables\n";
      return 1;
    }
    table << "key " << row.key << '\t' << row.argument << '\t' << served->second.identifier << '\t'
          << served->second.handler << '\t' << served->second.reason << '\n';
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << table.str();
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
