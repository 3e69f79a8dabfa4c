#pragma once
// The generated C++: command constants and the tables (commands/command_tables.h/.cpp).
#include <string>

#include "tools/gen_commands/command_sources.h"

namespace gen_commands {

std::string TablesHeader(const gen_names::Registry& registry, const Sources& sources);
std::string TablesSource(const gen_names::Registry& registry, const Sources& sources);

}  // namespace gen_commands
