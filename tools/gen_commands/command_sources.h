#pragma once
// The rows of data/commands/: menu trees, the default toolbar, the command-state rows, who serves
// each command and the commands not built yet, with
// every command named by a registry identifier and checked against the registry.
#include <map>
#include <string>
#include <vector>

#include "tools/gen_names_registry.h"

namespace gen_commands {

struct MenuSourceRow {
  std::string tree;    // "main" or "context"
  int parent = 0;      // 0: top level
  int command = 0;     // 0: separator or an insertion point
  std::string insert;  // the insertion point's name, else empty
  int text = 0;        // 0: none
  int flags = 0;
  bool status_from_parent = false;
  std::string condition;  // "" always
};

struct ToolbarSourceRow {
  int image = 0;
  int command = 0;
  std::string condition;
};

struct StateSourceRow {
  std::string section;
  int command = 0;
  std::string enabled, checked, when;  // "" for '-'
};

// Who serves a command: "frame", "switch", "none" or "<area>.<Handler>".
struct HandlerSourceRow {
  int command = 0;
  int last = 0;  // the range's last command, else the command
  std::string handler;
};

struct NotBuiltSourceRow {
  int command = 0;
  int last = 0;
  std::string reason;
};

struct Sources {
  std::vector<MenuSourceRow> menus;
  std::vector<ToolbarSourceRow> toolbar;
  std::vector<StateSourceRow> states;
  std::vector<HandlerSourceRow> handlers;
  std::vector<NotBuiltSourceRow> not_built;
};

// Reads the five files; false (with the place printed) on a row that names an unknown command,
// has the wrong number of fields, or puts an entry under a parent not given before it.
bool ReadSources(const std::string& folder, const gen_names::Registry& registry, Sources& out);

}  // namespace gen_commands
