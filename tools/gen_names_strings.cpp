// The string table's generated files: the plain texts with their named constants for the
// program, and the scrambled form with its substitution table that the symbol library stores.
#include <cstdint>
#include <set>
#include <sstream>
#include <vector>

#include "tools/gen_names_emit.h"

namespace gen_names {
namespace {

// Bytes the symbol library passes through the substitution table; every other byte is stored
// as it is.
bool Substituted(unsigned char c) { return (c >= 35 && c <= 90) || (c >= 97 && c <= 126); }

// The substitution: one cycle through the substituted bytes that no predefined symbol's text
// uses, those bytes left in place. Predefined names are handed out both as stored and through
// the substitution, and must read the same either way.
std::vector<unsigned char> SubstitutionTable(const Registry& r) {
  std::set<unsigned char> fixed;
  for (const auto& [index, e] : r.symbols)
    for (unsigned char c : e.text) fixed.insert(c);
  std::vector<unsigned char> movable;
  for (int c = 0; c < 256; ++c)
    if (Substituted(static_cast<unsigned char>(c)) && !fixed.count(static_cast<unsigned char>(c)))
      movable.push_back(static_cast<unsigned char>(c));
  // A fixed shuffle, so the generated table is the same on every build.
  std::uint32_t x = 0x4B455354u;
  for (std::size_t i = movable.size(); i > 1; --i) {
    x = x * 1664525u + 1013904223u;
    std::swap(movable[i - 1], movable[(x >> 8) % i]);
  }
  std::vector<unsigned char> table(256);
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < movable.size(); ++i)
    table[movable[i]] = movable[(i + 1) % movable.size()];
  return table;
}

// The stored form of TEXT: each byte replaced by the one the substitution turns back into it.
std::string Scrambled(const std::string& text, const std::vector<unsigned char>& table) {
  unsigned char inverse[256];
  for (int c = 0; c < 256; ++c) inverse[c] = static_cast<unsigned char>(c);
  for (int c = 0; c < 256; ++c)
    if (Substituted(static_cast<unsigned char>(c)))
      inverse[table[c]] = static_cast<unsigned char>(c);
  std::string stored = text;
  for (char& ch : stored) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (Substituted(c)) ch = static_cast<char>(inverse[c]);
  }
  return stored;
}

// TEXTS as one constant block in index order and a pointer table NAME over it.
std::string TextTable(const std::vector<std::string>& texts, const std::string& name) {
  std::ostringstream c;
  c << "constexpr char kTextBlock[] =\n";
  std::vector<std::size_t> offsets;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    offsets.push_back(offset);
    c << "    " << Literal(texts[i]) << " \"\\0\"  // " << i << "\n";
    offset += texts[i].size() + 1;
  }
  c << "    ;\n\n"
       "constexpr const char* "
    << name << "[kStringTableSize] = {\n";
  for (std::size_t off : offsets) c << "    kTextBlock + " << off << ",\n";
  c << "};\n";
  return c.str();
}

std::vector<std::string> PlainTexts(const Registry& r) {
  std::vector<std::string> texts;
  for (int i = 0; i < kStringTableSize; ++i) texts.push_back(StringTableText(r, i));
  return texts;
}

}  // namespace

std::string StringTableHeader(const Registry& r) {
  std::ostringstream h;
  h << kGeneratedBanner
    << "#pragma once\n\n"
       "namespace names {\n\n"
       "// String-table entries: format strings, keywords and file names the program takes by\n"
       "// index. Entries 0 to 94 are the predefined symbols' texts (names::kSym...).\n"
       "enum StringTableEntry : int {\n";
  for (const auto& [index, e] : r.strings)
    h << "  kStr" << e.identifier << " = " << index << ",  // " << e.role << "\n";
  h << "};\n\n"
       "inline constexpr int kStringTableSize = "
    << kStringTableSize
    << ";\n\n"
       "// The plain text of entry INDEX (0 to kStringTableSize - 1), null outside. Entries\n"
       "// without a registry row have a spare text of their own, so every text is distinct.\n"
       "const char* StringTableText(int index);\n\n"
       "}  // namespace names\n";
  return h.str();
}

std::string StringTableSource(const Registry& r) {
  return std::string(kGeneratedBanner) +
         "#include \"names/string_table.h\"\n\n"
         "namespace names {\nnamespace {\n\n" +
         TextTable(PlainTexts(r), "kTexts") +
         "\n}  // namespace\n\n"
         "const char* StringTableText(int index) {\n"
         "  return index >= 0 && index < kStringTableSize ? kTexts[index] : nullptr;\n"
         "}\n\n"
         "}  // namespace names\n";
}

std::string StoredStringTableHeader() {
  return std::string(kGeneratedBanner) +
         "#pragma once\n\n"
         "#include \"names/string_table.h\"\n\n"
         "namespace names {\n\n"
         "// The string table as the symbol library stores it: kStringTableSize texts, scrambled "
         "so\n"
         "// that passing each substituted byte through StringSubstitutionTable() gives the plain\n"
         "// text. Entries 0 to 94 (the predefined names) read the same stored and substituted, "
         "and\n"
         "// open the one text block in index order, with no other text among them.\n"
         "const char* const* StoredStringTexts();\n"
         "// 256 bytes: the plain byte for each stored byte.\n"
         "const unsigned char* StringSubstitutionTable();\n\n"
         "}  // namespace names\n";
}

std::string StoredStringTableSource(const Registry& r) {
  const std::vector<unsigned char> table = SubstitutionTable(r);
  std::vector<std::string> texts = PlainTexts(r);
  for (std::string& t : texts) t = Scrambled(t, table);
  std::ostringstream c;
  c << kGeneratedBanner
    << "#include \"names/stored_string_table.h\"\n\n"
       "namespace names {\nnamespace {\n\n"
    << TextTable(texts, "kStoredTexts") << "\nconstexpr unsigned char kSubstitution[256] = {";
  for (int i = 0; i < 256; ++i) c << (i % 16 ? " " : "\n    ") << static_cast<int>(table[i]) << ",";
  c << "\n};\n\n}  // namespace\n\n"
       "const char* const* StoredStringTexts() { return kStoredTexts; }\n"
       "const unsigned char* StringSubstitutionTable() { return kSubstitution; }\n\n"
       "}  // namespace names\n";
  return c.str();
}

std::string ResourceTextHeader(const Registry& r) {
  std::ostringstream h;
  h << kGeneratedBanner
    << "#pragma once\n\n"
       "namespace names {\n\n"
       "// Dialog texts no other table numbers: resource texts the language files give for\n"
       "// these numbers (the English text as comment).\n"
       "enum ResourceTextNumber : int {\n";
  for (const auto& [index, e] : r.resources)
    h << "  kRsc" << e.identifier << " = " << index << ",  // " << e.text << ": " << e.role << "\n";
  h << "};\n\n}  // namespace names\n";
  return h.str();
}

}  // namespace gen_names
