#pragma once
// The table of group symbols: the name of the assembly that a set of grouped objects forms,
// found by the XOR of the hashes of the members' names. Read once, on first use, from
// "groupsym.txt" in the "misc" folder of the program's base folder.
//
// File format: a line with '=' starts an entry named by the text before the first '=';
// any other line longer than two characters is a member name whose hash is XORed into the
// current entry's code; an entry is kept when its code is not 0. Lines are read up to 99
// characters (the rest of a longer line is ignored); line ends may be LF or CRLF.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kGroupSymbolFolder = "misc";
inline constexpr const char* kGroupSymbolFileName = "groupsym.txt";
inline constexpr int kGroupSymbolCapacity = 1000;
// Reading stops once this many entries are stored.
inline constexpr int kGroupSymbolReadLimit = 991;
inline constexpr std::size_t kGroupSymbolLineLength = 99;

struct GroupSymbolEntry {
  std::optional<std::string> name;  // none for member lines before the first '=' line
  int code = 0;
};

using GroupNameHash = int (*)(const char* text, int length);

// Parses the text of a group-symbol file; `hash` gives each member line's code.
std::vector<GroupSymbolEntry> ParseGroupSymbols(const char* data, std::size_t size,
                                                GroupNameHash hash);

// The name of the first entry with `code`, or null (also when the file is missing). The first
// call reads the file through the circuit host's base folder and hash; a missing file leaves
// an empty table that is not read again.
const char* LookUpGroupSymbol(int code);

// Forgets the table, so the next look-up reads the file again (tests, a changed base folder).
void ResetGroupSymbolTable();
