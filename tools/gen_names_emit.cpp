/*
 * Builds the C++ text of the symbol and seed-name files and writes a file to disk when its content
 * has changed. The texts of a table are emitted as one character block, with a second array of
 * pointers into it, so the offsets computed here must match the bytes the emitted literals
 * produce. The two seed sources share SeedTable and differ in the function that prepares each text
 * and in the accessor's body. The maps iterate by ascending index, which fixes the order of the
 * output.
 */
#include "tools/gen_names_emit.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "valdris/ciphers/cipher_tables.h"

namespace gen_names {

// Takes the bytes as unsigned, since a negative char would print as eight hex digits. The literal
// stands for exactly the bytes of the text, however long its escapes are.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      // A hex escape swallows all hex digits after it, so the literal is closed and reopened at
      // once: byte 0x01 followed by 'A' becomes \x01""A. The six characters and the terminator fit
      // the buffer.
      std::snprintf(buf, sizeof buf, "\\x%02X\"\"", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// A file whose content is the same is not opened for writing and keeps its modification time, so a
// build that compares times does not recompile what includes it.
bool WriteIfChanged(const std::string& path, const std::string& content) {
  {
    // The inner scope closes this stream before the same path is opened for truncation below.
    std::ifstream old(path, std::ios::binary);
    if (old) {
      std::stringstream ss;
      ss << old.rdbuf();
      if (ss.str() == content) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // Closing flushes the buffer, so a write that fails only at that point still shows in the test
  // that follows.
  out.close();
  if (!out) return Fail(path, "cannot be written");
  return true;
}

std::string SymbolHeader(const std::map<int, Entry>& symbols) {
  std::ostringstream h;
  h << kGeneratedBanner
    << "#pragma once\n\n"
       "namespace names {\n\n"
       "// Predefined symbols: the names the program itself uses for its system slots and facets.\n"
       "enum PredefinedSymbol : int {\n";
  for (const auto& [index, e] : symbols)
    h << "  kSym" << e.identifier << " = " << index << ",  // " << e.role << "\n";
  h << "};\n\n"
       "inline constexpr int kPredefinedSymbolCount = "
    << kPredefinedSymbolCount
    << ";\n\n"
       "// The texts of the predefined symbols in index order. They lie in one block, so their\n"
       "// addresses ascend with the index.\n"
       "const char* const* PredefinedSymbolTexts();\n\n"
       "}  // namespace names\n";
  return h.str();
}

std::string SymbolSource(const std::map<int, Entry>& symbols) {
  std::ostringstream c;
  c << kGeneratedBanner
    << "#include \"names/predefined_symbols.h\"\n\n"
       "namespace names {\nnamespace {\n\n"
       "constexpr char kTextBlock[] =\n";
  std::vector<std::size_t> offsets;
  std::size_t offset = 0;
  for (const auto& [index, e] : symbols) {
    offsets.push_back(offset);
    c << "    " << Literal(e.text) << " \"\\0\"  // " << index << "\n";
    // The length of the raw text plus its terminator, not of the escaped literal: "ab" and "cde"
    // start at 0 and 3, and the next text at 7.
    offset += e.text.size() + 1;
  }
  c << "    ;\n\n"
       "constexpr const char* kTexts[kPredefinedSymbolCount] = {\n";
  // Position i belongs to index i only if no symbol is missing, which ReadRegistry ensures before
  // this runs.
  for (std::size_t i = 0; i < offsets.size(); ++i) c << "    kTextBlock + " << offsets[i] << ",\n";
  c << "};\n\n}  // namespace\n\n"
       "const char* const* PredefinedSymbolTexts() { return kTexts; }\n\n"
       "}  // namespace names\n";
  return c.str();
}

std::string SeedHeader(const std::map<int, Entry>& seeds) {
  std::ostringstream h;
  h << kGeneratedBanner
    << "#pragma once\n\n"
       "namespace names {\n\n"
       "// Entries of the seeding's name table: the classes, slots, facets and SYMBOL values that\n"
       "// the knowledge base is seeded with.\n"
       "enum SeedName : int {\n";
  for (const auto& [index, e] : seeds)
    h << "  kSeed" << e.identifier << " = " << index << ",  // " << e.role << "\n";
  h << "};\n\n"
       "inline constexpr int kSeedNameCount = "
    << kSeedNameCount
    << ";\n\n"
       "// The plain text of entry K, or null where the registry has no such entry yet.\n"
       "const char* SeedNameText(int k);\n\n"
       "}  // namespace names\n";
  return h.str();
}

namespace {

// Emits the seed texts, each prepared by PREPARE, as one mutable block and a table over it,
// up to the opening of ACCESSOR's body.
std::string SeedTable(const std::map<int, Entry>& seeds, const std::string& include,
                      const std::string& element, const std::string& accessor,
                      std::string (*prepare)(const std::string&)) {
  std::ostringstream c;
  c << kGeneratedBanner << "#include \"" << include
    << "\"\n\n"
       "namespace names {\nnamespace {\n\n"
       "char g_block[] =\n";
  // Kept by index, unlike the plain list for the symbols, because seed indexes may have gaps.
  std::map<int, std::size_t> offsets;
  std::size_t offset = 0;
  for (const auto& [index, e] : seeds) {
    offsets[index] = offset;
    c << "    " << Literal(prepare(e.text)) << " \"\\0\"  // " << index << "\n";
    // Counts the text before preparation, so a prepare function must not change the length.
    offset += e.text.size() + 1;
  }
  // The empty literal keeps the array's initializer valid when there are no seeds at all.
  c << "    \"\";\n\n"
       "char* const g_table[kSeedNameCount] = {\n";
  for (int k = 0; k < kSeedNameCount; ++k) {
    auto it = offsets.find(k);
    if (it == offsets.end())
      c << "    nullptr,\n";
    else
      c << "    g_block + " << it->second << ",\n";
  }
  // Ends inside the open function; the caller appends the body, the closing brace and the end of
  // the namespace.
  c << "};\n\n}  // namespace\n\n" << element << " " << accessor << " {\n";
  return c.str();
}

std::string Plain(const std::string& text) { return text; }

// Works on a copy, so the registry keeps the plain text. The call gets only a pointer and cannot
// resize the string, which keeps the offsets in SeedTable right.
std::string Enciphered(const std::string& text) {
  std::string stored = text;
  EncipherForStr3(stored.data());
  return stored;
}

}  // namespace

// The emitted accessor gives null for an index outside 0 to 1244 as well as for a gap.
std::string SeedSource(const std::map<int, Entry>& seeds) {
  return SeedTable(seeds, "names/seed_names.h", "const char*", "SeedNameText(int k)", Plain) +
         "  return k >= 0 && k < kSeedNameCount ? g_table[k] : nullptr;\n}\n\n"
         "}  // namespace names\n";
}

std::string StoredSeedHeader() {
  return std::string(kGeneratedBanner) +
         "#pragma once\n\n"
         "#include \"names/seed_names.h\"\n\n"
         "namespace names {\n\n"
         "// The seeding's name table as the library stores it: each text enciphered in the form\n"
         "// that DLLDecryptStr3 turns back into plain text, in place. Null where no entry "
         "exists.\n"
         "char* const* StoredSeedNameTable();\n\n"
         "}  // namespace names\n";
}

// This accessor returns the whole table, so the index check is left to its user.
std::string StoredSeedSource(const std::map<int, Entry>& seeds) {
  return SeedTable(seeds, "names/stored_seed_names.h", "char* const*", "StoredSeedNameTable()",
                   Enciphered) +
         "  return g_table;\n}\n\n"
         "}  // namespace names\n";
}

}  // namespace gen_names
