/*
 * Turns a set of member names into the name of one assembly. The parser XORs the hashes of an
 * entry's member lines into a code, and the look-up scans the parsed entries for a given code.
 * Look-up and reset share one static table, which the first look-up fills through the folder and
 * hash of the circuit host installed at that moment; a host installed later has no effect on it
 * until a reset.
 */
#include "kb/group_symbols.h"

#include <fstream>
#include <iterator>

#include "kb/circuit_host.h"

namespace {

// Member names shorter than this are ignored.
constexpr std::size_t kMinMemberLength = 3;

struct GroupSymbolTable {
  bool loaded = false;
  std::vector<GroupSymbolEntry> entries;
};

GroupSymbolTable& Table() {
  static GroupSymbolTable table;
  return table;
}

int HostHash(const char* text, int length) { return GetCircuitHost().HashGroupName(text, length); }

std::string GroupSymbolPath() {
  std::string base = GetCircuitHost().GetBaseFolder();
  if (!base.empty() && base.back() != '/') base += '/';
  return base + kGroupSymbolFolder + '/' + kGroupSymbolFileName;
}

}  // namespace

std::vector<GroupSymbolEntry> ParseGroupSymbols(const char* data, std::size_t size,
                                                GroupNameHash hash) {
  std::vector<GroupSymbolEntry> entries;
  GroupSymbolEntry current;
  auto store = [&] {
    if (current.code != 0 && static_cast<int>(entries.size()) < kGroupSymbolCapacity)
      entries.push_back(current);
  };
  std::size_t at = 0;
  while (data && at < size && static_cast<int>(entries.size()) < kGroupSymbolReadLimit) {
    std::size_t end = at;
    while (end < size && data[end] != '\n') ++end;
    std::string line(data + at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A text line ends at a NUL byte as it would in any C string.
    if (const std::size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
    if (line.size() > kGroupSymbolLineLength) line.resize(kGroupSymbolLineLength);

    if (const std::size_t equals = line.find('='); equals != std::string::npos) {
      store();
      current = GroupSymbolEntry{line.substr(0, equals), 0};
    } else if (line.size() >= kMinMemberLength && hash) {
      // XOR makes the order of the member lines irrelevant, but a member listed twice cancels
      // itself out: h ^ h = 0.
      current.code ^= hash(line.data(), static_cast<int>(line.size()));
    }
  }
  // The last entry has no '=' line after it that would store it.
  store();
  return entries;
}

const char* LookUpGroupSymbol(int code) {
  GroupSymbolTable& table = Table();
  if (!table.loaded) {
    table.loaded = true;
    std::ifstream in(GroupSymbolPath(), std::ios::binary);
    if (in) {
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      table.entries = ParseGroupSymbols(text.data(), text.size(), HostHash);
    }
  }
  // A matching entry without a name ends the search with null, even when a later, named entry has
  // the same code.
  for (const GroupSymbolEntry& entry : table.entries)
    if (entry.code == code) return entry.name ? entry.name->c_str() : nullptr;
  return nullptr;
}

// Texts returned by earlier look-ups point into the old table and must not be used after this.
void ResetGroupSymbolTable() { Table() = GroupSymbolTable{}; }
