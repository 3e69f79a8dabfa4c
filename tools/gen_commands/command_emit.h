#pragma once
// The generated C++: command ids (commands/command_ids.h) and the tables
// (commands/command_tables.h/.cpp).
#include <string>

#include "tools/gen_commands/command_sources.h"

namespace gen_commands {

// The command ids alone (commands/command_ids.h): model and view code name commands without the
// tables.
std::string IdsHeader(const gen_names::Registry& registry);
std::string TablesHeader(const gen_names::Registry& registry, const Sources& sources);
std::string TablesSource(const gen_names::Registry& registry, const Sources& sources);
// served_by.tsv: for every menu entry, toolbar button and switch row, who serves it.
std::string ServedTable(const gen_names::Registry& registry, const Sources& sources);

}  // namespace gen_commands
