#include "tools/gen_commands/command_sources.h"

#include <fstream>
#include <set>

namespace gen_commands {
namespace {

using gen_names::Fail;

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Each data line of a file, split at tabs, with its place for messages.
template <typename F>
bool ForEachRow(const std::string& path, std::size_t field_count, F&& row) {
  std::ifstream in(path);
  if (!in) return Fail(path, "cannot be read");
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(number);
    auto fields = SplitTabs(line);
    if (fields.size() != field_count)
      return Fail(where, "expected " + std::to_string(field_count) + " tab-separated fields");
    if (!row(fields, where)) return false;
  }
  return true;
}

bool IsNumber(const std::string& s) {
  return !s.empty() && s.size() < 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

bool IsTag(const std::string& s) {
  if (s.empty() || s[0] < 'a' || s[0] > 'z') return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// A tag column: '-' is none.
bool ReadTag(const std::string& field, const std::string& where, std::string& out) {
  if (field == "-") {
    out.clear();
    return true;
  }
  if (!IsTag(field)) return Fail(where, "bad condition '" + field + "'");
  out = field;
  return true;
}

struct CommandNames {
  std::map<std::string, int> by_identifier;
  bool Find(const std::string& identifier, const std::string& where, int& id) const {
    auto it = by_identifier.find(identifier);
    if (it == by_identifier.end()) return Fail(where, "no command '" + identifier + "' in the registry");
    id = it->second;
    return true;
  }
};

}  // namespace

bool ReadSources(const std::string& folder, const gen_names::Registry& registry, Sources& out) {
  CommandNames names;
  for (const auto& [id, e] : registry.commands) names.by_identifier[e.identifier] = id;

  std::map<std::string, std::set<int>> parents_seen;  // by tree
  const std::set<std::string> inserts = {"recent_files", "library_folders", "library_menu",
                                         "project_members", "recent_components"};
  if (!ForEachRow(folder + "/menus.tsv", 7, [&](const auto& f, const std::string& where) {
        MenuSourceRow row;
        row.tree = f[0];
        if (row.tree != "main" && row.tree != "context") return Fail(where, "unknown tree");
        if (f[1] != "-") {
          if (!names.Find(f[1], where, row.parent)) return false;
          if (!parents_seen[row.tree].count(row.parent))
            return Fail(where, "parent '" + f[1] + "' is not an entry above");
        }
        if (f[2].size() > 1 && f[2][0] == '@') {
          row.insert = f[2].substr(1);
          if (!inserts.count(row.insert)) return Fail(where, "unknown part '" + f[2] + "'");
        } else if (f[2] != "-") {
          if (!names.Find(f[2], where, row.command)) return false;
          parents_seen[row.tree].insert(row.command);
        }
        if (f[3] != "-") {
          if (!IsNumber(f[3])) return Fail(where, "text is not a number");
          row.text = std::stoi(f[3]);
        }
        if (!IsNumber(f[4])) return Fail(where, "flags are not a number");
        row.flags = std::stoi(f[4]);
        if (f[5] != "-" && f[5] != "parent") return Fail(where, "status is 'parent' or '-'");
        row.status_from_parent = f[5] == "parent";
        if (!ReadTag(f[6], where, row.condition)) return false;
        out.menus.push_back(row);
        return true;
      }))
    return false;
  if (!ForEachRow(folder + "/toolbar.tsv", 3, [&](const auto& f, const std::string& where) {
        ToolbarSourceRow row;
        if (!IsNumber(f[0])) return Fail(where, "image is not a number");
        row.image = std::stoi(f[0]);
        if (!names.Find(f[1], where, row.command)) return false;
        if (!ReadTag(f[2], where, row.condition)) return false;
        out.toolbar.push_back(row);
        return true;
      }))
    return false;
  const std::set<std::string> sections = {"all", "circuit", "other", "no_window", "last"};
  return ForEachRow(folder + "/states.tsv", 5, [&](const auto& f, const std::string& where) {
    StateSourceRow row;
    row.section = f[0];
    if (!sections.count(row.section)) return Fail(where, "unknown section '" + f[0] + "'");
    if (!names.Find(f[1], where, row.command)) return false;
    if (f[2] == "-") return Fail(where, "a state row needs its enabled condition");
    if (!ReadTag(f[2], where, row.enabled) || !ReadTag(f[3], where, row.checked) ||
        !ReadTag(f[4], where, row.when))
      return false;
    out.states.push_back(row);
    return true;
  });
}

}  // namespace gen_commands
