/*
 * Reads the five tab-separated files of a folder into Sources, turning each command identifier
 * into its registry id. ReadSources first builds the identifier lookup, then reads menus, toolbar
 * and states, and leaves the handler and not-built files to ReadHandlers, which checks them
 * against each other and against the registry. Each file is read by a lambda that ForEachRow calls
 * once per data line. The first bad row stops the reading with one printed message, and rows
 * appended before it stay in the output. The registry must already be filled, since its commands
 * are the source of the lookup.
 */
#include "tools/gen_commands/command_sources.h"

#include <fstream>
#include <map>
#include <set>

namespace gen_commands {
namespace {

using gen_names::Fail;

// Keeps empty fields, so a line with n tabs gives n + 1 fields: "a\t\tb" becomes "a", "" and "b".
// A stray tab at the end therefore changes the count and is caught by ForEachRow.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    auto tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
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
    // Counted before comments and empty lines are skipped, so the number in a message is the
    // line's place in the file.
    ++number;
    // getline can leave the carriage return of a CRLF line. It would stick to the last field, and
    // "-\r" would no longer compare equal to "-".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(number);
    auto fields = SplitTabs(line);
    if (fields.size() != field_count)
      return Fail(where, "expected " + std::to_string(field_count) + " tab-separated fields");
    // The callback has already printed its reason through Fail, so nothing is added here.
    if (!row(fields, where)) return false;
  }
  return true;
}

// Digits only, without a sign, and at most eight of them: the largest value is 99999999, which
// fits a 32-bit int, so the std::stoi calls that follow this check cannot throw.
bool IsNumber(const std::string& s) {
  return !s.empty() && s.size() < 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

// A lowercase letter first, then lowercase letters, digits or underscores. The empty string is
// refused.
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
  // An empty field fails here too, so a row without a condition has to say '-' outright.
  if (!IsTag(field)) return Fail(where, "bad condition '" + field + "'");
  out = field;
  return true;
}

// The registry keys commands by id; this is the reverse lookup. Find prints the message itself and
// leaves the id untouched when the identifier is unknown.
struct CommandNames {
  std::map<std::string, int> by_identifier;
  bool Find(const std::string& identifier, const std::string& where, int& id) const {
    auto it = by_identifier.find(identifier);
    if (it == by_identifier.end())
      return Fail(where, "no command '" + identifier + "' in the registry");
    id = it->second;
    return true;
  }
};

// A range's first command stands for the range: its last is the registry's "...Last" row.
int RangeLast(const CommandNames& names, const std::string& identifier, int id) {
  // An identifier "XFirst" is cut to "X" and looked up as "XLast". An identifier that does not end
  // in "First", or is just "First", stands for itself, so its last command is its own id.
  const std::string suffix = "First";
  if (identifier.size() <= suffix.size() ||
      identifier.compare(identifier.size() - suffix.size(), suffix.size(), suffix) != 0)
    return id;
  auto it =
      names.by_identifier.find(identifier.substr(0, identifier.size() - suffix.size()) + "Last");
  // Without a matching "Last" row the range shrinks to its first command; no error is reported.
  return it == names.by_identifier.end() ? id : it->second;
}

// Accepts the three bare words, or an area from the list, a dot and a method that starts with a
// capital letter. "edit.Undo" passes; "edit.undo" fails on the small letter and "edit.Undo.All" on
// its second dot, which is neither letter nor digit.
bool IsHandler(const std::string& handler) {
  static const std::set<std::string> areas = {"file",    "edit",    "view", "run",   "project",
                                              "library", "options", "help", "window"};
  if (handler == "frame" || handler == "switch" || handler == "none") return true;
  const auto dot = handler.find('.');
  if (dot == std::string::npos || !areas.count(handler.substr(0, dot))) return false;
  const std::string method = handler.substr(dot + 1);
  if (method.empty() || method[0] < 'A' || method[0] > 'Z') return false;
  for (char c : method)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// handlers.tsv and not_built.tsv: every command that runs has a handler row; a command nothing
// serves is listed as not built, and one the frame or the switch serves is not.
bool ReadHandlers(const std::string& folder, const gen_names::Registry& registry,
                  const CommandNames& names, Sources& out) {
  // Filled from handlers.tsv and then consulted for every row of not_built.tsv, so the two files
  // have to be read in this order.
  std::map<int, std::string> handler_of;
  if (!ForEachRow(folder + "/handlers.tsv", 2, [&](const auto& f, const std::string& where) {
        HandlerSourceRow row;
        if (!names.Find(f[0], where, row.command)) return false;
        if (!IsHandler(f[1])) return Fail(where, "unknown handler '" + f[1] + "'");
        // emplace does not overwrite an existing entry; its second result is false when the
        // command already had a row.
        if (!handler_of.emplace(row.command, f[1]).second)
          return Fail(where, "command '" + f[0] + "' given twice");
        row.last = RangeLast(names, f[0], row.command);
        row.handler = f[1];
        out.handlers.push_back(row);
        return true;
      }))
    return false;
  std::set<int> listed;
  if (!ForEachRow(folder + "/not_built.tsv", 3, [&](const auto& f, const std::string& where) {
        NotBuiltSourceRow row;
        if (!IsNumber(f[0])) return Fail(where, "command number is not a number");
        if (!names.Find(f[1], where, row.command)) return false;
        // The row gives the command both by number and by identifier, and the two must agree. The
        // IsNumber check above has to come first, as std::stoi throws on text without digits.
        if (row.command != std::stoi(f[0]))
          return Fail(where, "'" + f[1] + "' is command " + std::to_string(row.command));
        auto handler = handler_of.find(row.command);
        if (handler == handler_of.end()) return Fail(where, "'" + f[1] + "' has no handler row");
        // What remains is "none" or an area's method, so a command may name its handler and still
        // be listed as not built.
        if (handler->second == "frame" || handler->second == "switch")
          return Fail(where, "'" + f[1] + "' is served by the " + handler->second);
        if (f[2].empty()) return Fail(where, "a command not built needs its reason");
        if (!listed.insert(row.command).second) return Fail(where, "'" + f[1] + "' given twice");
        row.last = RangeLast(names, f[1], row.command);
        row.reason = f[2];
        out.not_built.push_back(row);
        return true;
      }))
    return false;
  // The opposite direction of the check above: each command served by "none" must be listed. The
  // ids came from the registry through Find, so at() finds them.
  for (const auto& [id, handler] : handler_of)
    if (handler == "none" && !listed.count(id))
      return Fail(folder + "/handlers.tsv", "'" + registry.commands.at(id).identifier +
                                                "' is served by none and not listed as not built");
  // Every command that runs needs a row: the switch's, the frame's, the keys' and the ranges'
  // first commands.
  for (const auto& [id, e] : registry.commands) {
    // The text of a command entry is its owner. Owners "heading" and "state" need no row, and
    // neither do the members of a range after its first, which RangeLast covers.
    const bool single = e.text == "switch" || e.text == "frame" || e.text == "keys";
    const bool needs_row = (single && !e.identifier.ends_with("Last")) ||
                           (e.text == "range" && e.identifier.ends_with("First"));
    if (needs_row && !handler_of.count(id))
      return Fail(folder + "/handlers.tsv", "command '" + e.identifier + "' has no handler row");
  }
  return true;
}

}  // namespace

bool ReadSources(const std::string& folder, const gen_names::Registry& registry, Sources& out) {
  CommandNames names;
  // ReadRegistry refuses an identifier given twice, so no assignment here replaces an earlier one.
  for (const auto& [id, e] : registry.commands) names.by_identifier[e.identifier] = id;

  // Grows while menus.tsv is read, which makes the order of its rows matter. An entry of the
  // "main" tree does not count as a parent in "context".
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
        // "@recent_files" becomes the insertion point "recent_files" and leaves the command at 0.
        // A lone "@" falls through to the command lookup and fails there.
        if (f[2].size() > 1 && f[2][0] == '@') {
          row.insert = f[2].substr(1);
          if (!inserts.count(row.insert)) return Fail(where, "unknown part '" + f[2] + "'");
        } else if (f[2] != "-") {
          if (!names.Find(f[2], where, row.command)) return false;
          // Added after the parent check, so a row cannot be its own parent on its first
          // appearance. Separators and insertion points are not added and cannot have children.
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
  if (!ForEachRow(folder + "/states.tsv", 5, [&](const auto& f, const std::string& where) {
        StateSourceRow row;
        row.section = f[0];
        if (!sections.count(row.section)) return Fail(where, "unknown section '" + f[0] + "'");
        if (!names.Find(f[1], where, row.command)) return false;
        // ReadTag would accept '-' as no condition, so the enabled column is checked before it.
        // The other two columns may be '-'.
        if (f[2] == "-") return Fail(where, "a state row needs its enabled condition");
        if (!ReadTag(f[2], where, row.enabled) || !ReadTag(f[3], where, row.checked) ||
            !ReadTag(f[4], where, row.when))
          return false;
        out.states.push_back(row);
        return true;
      }))
    return false;
  return ReadHandlers(folder, registry, names, out);
}

}  // namespace gen_commands
