#pragma once
// Reading the names registry (data/names/registry.tsv): its rows by kind, checked for names
// given twice, missing entries and texts that contradict each other.
#include <map>
#include <string>

namespace gen_names {

inline constexpr int kPredefinedSymbolCount = 95;
inline constexpr int kSeedNameCount = 1245;
// The string table: its first entries are the predefined symbols' texts, the rest are rows of
// kind `str` or spare texts.
inline constexpr int kStringTableSize = 1733;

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
  std::map<int, Entry> strings;
  std::map<int, Entry> resources;  // dialog texts given numbers here, 3000..3369
  std::map<int, Entry> commands;   // command ids; `text` is the owner
};

// Command ids and the window menu's own window ids (41468 and up) fit a 16-bit command word.
inline constexpr int kCommandIdLimit = 0x10000;

inline constexpr int kFirstAllottedResource = 3000;
inline constexpr int kLastAllottedResource = 3369;

// Prints "WHERE: WHAT" to the error stream; returns false so callers can return it.
bool Fail(const std::string& where, const std::string& what);

bool ReadRegistry(const std::string& path, Registry& r);

// The text of string-table entry INDEX: the predefined symbol's, the str row's, or a spare
// text of its own ("str_0123") so that the table is complete and its texts distinct.
std::string StringTableText(const Registry& r, int index);
std::string SpareStringText(int index);

}  // namespace gen_names
