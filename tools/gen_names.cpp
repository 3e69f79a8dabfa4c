// Turns the names registry (data/names/registry.tsv) into C++: the named constants of the
// predefined symbols and the table of their texts, and the seeded names (the name table of the
// knowledge-base seeding) both plain, for the program, and enciphered, as the seeding library
// stores them. The predefined texts are emitted as one character block in index order, so
// their addresses ascend and the knowledge base can tell a predefined name by its address alone.
//
// usage: gen_names <registry.tsv> <output folder>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "valdris/ciphers/cipher_tables.h"

namespace {

constexpr int kPredefinedSymbolCount = 95;
constexpr int kSeedNameCount = 1245;

struct Entry {
  int index = 0;
  std::string identifier;
  std::string text;
  std::string role;
  std::string same_as;  // seeded names: "sym N", "lit", "fmt N" or "-"
};

struct Registry {
  std::map<int, Entry> symbols;
  std::map<int, Entry> seeds;
};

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

bool Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return false;
}

bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(isalpha(static_cast<unsigned char>(s[0])))) return false;
  for (char c : s)
    if (!isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// A C string literal for a registry text: printable ASCII stays, anything else is escaped.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X\"\"", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// A registry row of either kind: the fields every row has.
bool ReadEntry(const std::vector<std::string>& fields, const std::string& where, int count,
               Entry& e) {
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
  if (e.index < 0 || e.index >= count) return Fail(where, "index out of range");
  if (!IsIdentifier(e.identifier)) return Fail(where, "bad identifier '" + e.identifier + "'");
  if (e.text.empty()) return Fail(where, "empty text");
  return true;
}

// Rows of one kind: no index, identifier or text twice.
struct KindIndex {
  std::set<std::string> identifiers, texts;
  bool Add(std::map<int, Entry>& rows, const Entry& e, const std::string& where) {
    if (rows.count(e.index)) return Fail(where, "index given twice");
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
  std::map<std::string, int> symbol_by_text;
  for (const auto& [index, e] : r.symbols) symbol_by_text[e.text] = index;
  for (const auto& [index, e] : r.seeds) {
    const std::string where = path + ": seed " + std::to_string(index);
    auto same = symbol_by_text.find(e.text);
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

bool ReadRegistry(const std::string& path, Registry& r) {
  std::ifstream in(path);
  if (!in) return Fail(path, "cannot be read");
  KindIndex symbol_index, seed_index;
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(line_number);
    auto fields = SplitTabs(line);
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
    } else {
      return Fail(where, "unknown kind '" + fields[0] + "'");
    }
  }
  if (static_cast<int>(r.symbols.size()) != kPredefinedSymbolCount)
    return Fail(path, "every predefined symbol from 0 to 94 needs an entry");
  return CheckSeedsAgainstSymbols(path, r);
}

// Writes only when the content changed, so an unchanged registry rebuilds nothing.
bool WriteIfChanged(const std::string& path, const std::string& content) {
  {
    std::ifstream old(path, std::ios::binary);
    if (old) {
      std::stringstream ss;
      ss << old.rdbuf();
      if (ss.str() == content) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  if (!out) return Fail(path, "cannot be written");
  return true;
}

std::string Header(const std::map<int, Entry>& symbols) {
  std::ostringstream h;
  h << "// Generated by tools/gen_names from data/names/registry.tsv: edit the registry, not this.\n"
       "#pragma once\n\n"
       "namespace names {\n\n"
       "// Predefined symbols: the names the program itself uses for its system slots and facets.\n"
       "enum PredefinedSymbol : int {\n";
  for (const auto& [index, e] : symbols)
    h << "  kSym" << e.identifier << " = " << index << ",  // " << e.role << "\n";
  h << "};\n\n"
       "inline constexpr int kPredefinedSymbolCount = " << kPredefinedSymbolCount << ";\n\n"
       "// The texts of the predefined symbols in index order. They lie in one block, so their\n"
       "// addresses ascend with the index.\n"
       "const char* const* PredefinedSymbolTexts();\n\n"
       "}  // namespace names\n";
  return h.str();
}

std::string Source(const std::map<int, Entry>& symbols) {
  std::ostringstream c;
  c << "// Generated by tools/gen_names from data/names/registry.tsv: edit the registry, not this.\n"
       "#include \"names/predefined_symbols.h\"\n\n"
       "namespace names {\nnamespace {\n\n"
       "constexpr char kTextBlock[] =\n";
  std::vector<std::size_t> offsets;
  std::size_t offset = 0;
  for (const auto& [index, e] : symbols) {
    offsets.push_back(offset);
    c << "    " << Literal(e.text) << " \"\\0\"  // " << index << "\n";
    offset += e.text.size() + 1;
  }
  c << "    ;\n\n"
       "constexpr const char* kTexts[kPredefinedSymbolCount] = {\n";
  for (std::size_t i = 0; i < offsets.size(); ++i)
    c << "    kTextBlock + " << offsets[i] << ",\n";
  c << "};\n\n}  // namespace\n\n"
       "const char* const* PredefinedSymbolTexts() { return kTexts; }\n\n"
       "}  // namespace names\n";
  return c.str();
}

std::string SeedHeader(const std::map<int, Entry>& seeds) {
  std::ostringstream h;
  h << "// Generated by tools/gen_names from data/names/registry.tsv: edit the registry, not this.\n"
       "#pragma once\n\n"
       "namespace names {\n\n"
       "// Entries of the seeding's name table: the classes, slots, facets and SYMBOL values that\n"
       "// the knowledge base is seeded with.\n"
       "enum SeedName : int {\n";
  for (const auto& [index, e] : seeds)
    h << "  kSeed" << e.identifier << " = " << index << ",  // " << e.role << "\n";
  h << "};\n\n"
       "inline constexpr int kSeedNameCount = " << kSeedNameCount << ";\n\n"
       "// The plain text of entry K, or null where the registry has no such entry yet.\n"
       "const char* SeedNameText(int k);\n\n"
       "}  // namespace names\n";
  return h.str();
}

// Emits TABLE_NAME over the texts, each prepared by PREPARE, as one mutable block.
std::string SeedTable(const std::map<int, Entry>& seeds, const std::string& include,
                      const std::string& element, const std::string& accessor,
                      std::string (*prepare)(const std::string&)) {
  std::ostringstream c;
  c << "// Generated by tools/gen_names from data/names/registry.tsv: edit the registry, not this.\n"
       "#include \"" << include << "\"\n\n"
       "namespace names {\nnamespace {\n\n"
       "char g_block[] =\n";
  std::map<int, std::size_t> offsets;
  std::size_t offset = 0;
  for (const auto& [index, e] : seeds) {
    offsets[index] = offset;
    c << "    " << Literal(prepare(e.text)) << " \"\\0\"  // " << index << "\n";
    offset += e.text.size() + 1;
  }
  c << "    \"\";\n\n"
       "char* const g_table[kSeedNameCount] = {\n";
  for (int k = 0; k < kSeedNameCount; ++k) {
    auto it = offsets.find(k);
    if (it == offsets.end())
      c << "    nullptr,\n";
    else
      c << "    g_block + " << it->second << ",\n";
  }
  c << "};\n\n}  // namespace\n\n" << element << " " << accessor << " {\n" ;
  return c.str();
}

std::string Plain(const std::string& text) { return text; }

std::string Enciphered(const std::string& text) {
  std::string stored = text;
  EncipherForStr3(stored.data());
  return stored;
}

std::string SeedSource(const std::map<int, Entry>& seeds) {
  return SeedTable(seeds, "names/seed_names.h", "const char*", "SeedNameText(int k)", Plain) +
         "  return k >= 0 && k < kSeedNameCount ? g_table[k] : nullptr;\n}\n\n"
         "}  // namespace names\n";
}

std::string StoredSeedHeader() {
  return "// Generated by tools/gen_names from data/names/registry.tsv: edit the registry, not this.\n"
         "#pragma once\n\n"
         "#include \"names/seed_names.h\"\n\n"
         "namespace names {\n\n"
         "// The seeding's name table as the library stores it: each text enciphered in the form\n"
         "// that DLLDecryptStr3 turns back into plain text, in place. Null where no entry exists.\n"
         "char* const* StoredSeedNameTable();\n\n"
         "}  // namespace names\n";
}

std::string StoredSeedSource(const std::map<int, Entry>& seeds) {
  return SeedTable(seeds, "names/stored_seed_names.h", "char* const*", "StoredSeedNameTable()",
                   Enciphered) +
         "  return g_table;\n}\n\n"
         "}  // namespace names\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_names <registry.tsv> <output folder>\n";
    return 2;
  }
  Registry registry;
  if (!ReadRegistry(argv[1], registry)) return 1;
  const std::string out = argv[2];
  if (!WriteIfChanged(out + "/predefined_symbols.h", Header(registry.symbols))) return 1;
  if (!WriteIfChanged(out + "/predefined_symbols.cpp", Source(registry.symbols))) return 1;
  if (!WriteIfChanged(out + "/seed_names.h", SeedHeader(registry.seeds))) return 1;
  if (!WriteIfChanged(out + "/seed_names.cpp", SeedSource(registry.seeds))) return 1;
  if (!WriteIfChanged(out + "/stored_seed_names.h", StoredSeedHeader())) return 1;
  if (!WriteIfChanged(out + "/stored_seed_names.cpp", StoredSeedSource(registry.seeds))) return 1;
  return 0;
}
