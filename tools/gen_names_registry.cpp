/*
 * Reads the tab-separated registry into one map per kind of row and derives the string table's
 * texts from those maps. ReadRegistry picks the kind by the first field, lets ReadEntry check the
 * common columns and KindIndex refuse duplicates, and handles commands on its own. Checks between
 * kinds wait until the last line is read, so rows may come in any order. The first failure prints
 * its place and ends the reading, with the rows accepted so far left in the registry.
 */
#include "tools/gen_names_registry.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <vector>

namespace gen_names {
namespace {

// Gives at least one field even for an empty string, so ReadRegistry can look at fields[0] before
// it checks the count.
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

// A letter first, then letters, digits or underscores. The casts are needed because isalpha and
// isalnum are undefined for negative char values.
bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(isalpha(static_cast<unsigned char>(s[0])))) return false;
  for (char c : s)
    if (!isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// A registry row of any kind: the fields every row has.
bool ReadEntry(const std::vector<std::string>& fields, const std::string& where, int count,
               Entry& e) {
  // Reads fields 1 to 4, so the caller must have checked the number of fields. std::stoi throws
  // when there are no digits or the value overflows, and it stops quietly at the first other
  // character; comparing the used length refuses "12x".
  try {
    std::size_t used = 0;
    e.index = std::stoi(fields[1], &used);
    if (used != fields[1].size()) return Fail(where, "index is not a number");
  } catch (...) {
    return Fail(where, "index is not a number");
  }
  e.identifier = fields[2];
  e.text = fields[3];
  e.role = fields[4];
  // The count is an exclusive upper bound. A signed "-1" parses above and is refused here.
  if (e.index < 0 || e.index >= count) return Fail(where, "index out of range");
  if (!IsIdentifier(e.identifier)) return Fail(where, "bad identifier '" + e.identifier + "'");
  if (e.text.empty()) return Fail(where, "empty text");
  return true;
}

// Rows of one kind: no index, identifier or text twice.
struct KindIndex {
  // One instance serves one kind, so the same identifier or text may appear in rows of different
  // kinds at this stage.
  std::set<std::string> identifiers, texts;
  bool Add(std::map<int, Entry>& rows, const Entry& e, const std::string& where) {
    if (rows.count(e.index)) return Fail(where, "index given twice");
    // insert both tests and records the name. A row refused for its text has already left its
    // identifier here, which has no effect because reading ends at the first failure.
    if (!identifiers.insert(e.identifier).second) return Fail(where, "identifier given twice");
    if (!texts.insert(e.text).second) return Fail(where, "text '" + e.text + "' given twice");
    rows[e.index] = e;
    return true;
  }
};

bool SameAsIsValid(const std::string& same_as) {
  if (same_as == "-" || same_as == "lit") return true;
  for (const char* prefix : {"sym ", "fmt "}) {
    const std::string p = prefix;
    // Something must follow the prefix and all of it must be digits: "sym 12" passes, "sym " and
    // "sym 1a" do not.
    if (same_as.compare(0, p.size(), p) == 0 && same_as.size() > p.size() &&
        same_as.find_first_not_of("0123456789", p.size()) == std::string::npos)
      return true;
  }
  return false;
}

// A seeded name that is a predefined symbol must spell it exactly, and a seeded name spelled
// like a predefined symbol must say it is that symbol: otherwise the store would take two
// roles for one name.
bool CheckSeedsAgainstSymbols(const std::string& path, const Registry& r) {
  // Symbol texts are distinct by now, so each text leads to one index.
  std::map<std::string, int> symbol_by_text;
  for (const auto& [index, e] : r.symbols) symbol_by_text[e.text] = index;
  for (const auto& [index, e] : r.seeds) {
    const std::string where = path + ": seed " + std::to_string(index);
    auto same = symbol_by_text.find(e.text);
    // A seed marked "sym 5" must have the exact text of symbol 5. A seed with any other mark,
    // "lit" and "fmt" included, must not share a text with a symbol.
    if (e.same_as.compare(0, 4, "sym ") == 0) {
      const int symbol = std::stoi(e.same_as.substr(4));
      auto it = r.symbols.find(symbol);
      if (it == r.symbols.end()) return Fail(where, "names a predefined symbol that is missing");
      if (it->second.text != e.text)
        return Fail(where, "text '" + e.text + "' differs from predefined symbol " +
                               std::to_string(symbol) + " '" + it->second.text + "'");
    } else if (same != symbol_by_text.end()) {
      return Fail(where, "text '" + e.text + "' is predefined symbol " +
                             std::to_string(same->second) + " but not marked 'sym'");
    }
  }
  return true;
}

// Every string-table text, spare ones included, is distinct: a user that looks an entry up by
// its text must find one entry.
bool CheckStringTableDistinct(const std::string& path, const Registry& r) {
  std::map<std::string, int> seen;
  for (int i = 0; i < kStringTableSize; ++i) {
    // KindIndex compared str rows only with each other; this also sets them against the symbols
    // and the spare texts. A str row spelled "str_0200" is refused if entry 200 has no row of its
    // own. emplace keeps the earlier entry, so the message can name both.
    auto [it, added] = seen.emplace(StringTableText(r, i), i);
    if (!added)
      return Fail(
          path + ": str " + std::to_string(i),
          "text '" + it->first + "' is also string-table entry " + std::to_string(it->second));
  }
  return true;
}

}  // namespace

bool Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return false;
}

// Pads to four digits, which covers the last index, 1732: entry 123 gives "str_0123". The fixed
// width keeps the spare texts distinct.
std::string SpareStringText(int index) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "str_%04d", index);
  return buf;
}

// Indexes below 95 come from the symbols and the rest from str rows. A missing symbol gives an
// empty string, not a spare text, which is why ReadRegistry checks that all symbols are present
// before it compares texts.
std::string StringTableText(const Registry& r, int index) {
  if (index < kPredefinedSymbolCount) {
    auto it = r.symbols.find(index);
    return it == r.symbols.end() ? std::string() : it->second.text;
  }
  auto it = r.strings.find(index);
  return it == r.strings.end() ? SpareStringText(index) : it->second.text;
}

bool ReadRegistry(const std::string& path, Registry& r) {
  std::ifstream in(path);
  if (!in) return Fail(path, "cannot be read");
  KindIndex symbol_index, seed_index, string_index, resource_index;
  std::set<std::string> command_identifiers;
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    // Without this the carriage return of a CRLF line would become part of the last field, such as
    // the role or the equal-to mark.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(line_number);
    auto fields = SplitTabs(line);
    // A fresh entry for each line, so same_as stays empty for every kind but seeds.
    Entry e;
    if (fields[0] == "sym") {
      if (fields.size() != 5) return Fail(where, "expected 5 tab-separated fields");
      if (!ReadEntry(fields, where, kPredefinedSymbolCount, e)) return false;
      if (!symbol_index.Add(r.symbols, e, where)) return false;
    } else if (fields[0] == "seed") {
      if (fields.size() != 6) return Fail(where, "expected 6 tab-separated fields");
      if (!ReadEntry(fields, where, kSeedNameCount, e)) return false;
      e.same_as = fields[5];
      if (!SameAsIsValid(e.same_as)) return Fail(where, "unknown equal-to '" + e.same_as + "'");
      if (!seed_index.Add(r.seeds, e, where)) return false;
    } else if (fields[0] == "str") {
      if (fields.size() != 5) return Fail(where, "expected 5 tab-separated fields");
      if (!ReadEntry(fields, where, kStringTableSize, e)) return false;
      // ReadEntry only enforces the upper limit, so str rows end up between 95 and 1732.
      if (e.index < kPredefinedSymbolCount)
        return Fail(where, "string-table entries 0 to 94 are the predefined symbols' texts");
      if (!string_index.Add(r.strings, e, where)) return false;
    } else if (fields[0] == "rsc") {
      if (fields.size() != 5) return Fail(where, "expected 5 tab-separated fields");
      // The limit is exclusive, so one is added to let 3369 itself through.
      if (!ReadEntry(fields, where, kLastAllottedResource + 1, e)) return false;
      if (e.index < kFirstAllottedResource)
        return Fail(where, "resource texts are numbered from 3000 to 3369");
      if (!resource_index.Add(r.resources, e, where)) return false;
    } else if (fields[0] == "cmd") {
      // Many commands share an owner, so only ids and identifiers must be distinct.
      if (fields.size() != 5) return Fail(where, "expected 5 tab-separated fields");
      if (!ReadEntry(fields, where, kCommandIdLimit, e)) return false;
      static const std::set<std::string> owners = {"frame", "switch", "heading",
                                                   "range", "state",  "keys"};
      // For commands the text column holds the owner. KindIndex would refuse the second command of
      // the same owner, so ids and identifiers are checked by hand here.
      if (!owners.count(e.text)) return Fail(where, "unknown owner '" + e.text + "'");
      if (r.commands.count(e.index)) return Fail(where, "index given twice");
      if (!command_identifiers.insert(e.identifier).second)
        return Fail(where, "identifier given twice");
      r.commands[e.index] = e;
    } else {
      return Fail(where, "unknown kind '" + fields[0] + "'");
    }
  }
  // The indexes are already known to be distinct and between 0 and 94, so 95 rows mean that none
  // is missing.
  if (static_cast<int>(r.symbols.size()) != kPredefinedSymbolCount)
    return Fail(path, "every predefined symbol from 0 to 94 needs an entry");
  return CheckSeedsAgainstSymbols(path, r) && CheckStringTableDistinct(path, r);
}

}  // namespace gen_names
