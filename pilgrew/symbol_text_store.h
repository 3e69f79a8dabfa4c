#pragma once
// The texts of the symbol text file: groups of translations, each entry a language number, a
// text and an extra text (the upper-cased base names of the symbol files the group belongs
// to). Texts live until the process ends, because DLLGetSymText hands them out.
#include <cstdint>
#include <memory>
#include <vector>

namespace pilgrew {

inline constexpr int kMaxGroups = 4000;
inline constexpr int kMaxGroupEntries = 31;

struct SymbolTextEntry {
  std::int16_t language = 0;
  const char* text = nullptr;   // the line from its fifth character up to a tab
  const char* extra = nullptr;  // what follows the tab, empty without one
};

struct SymbolTextGroup {
  int count = 0;
  SymbolTextEntry entries[kMaxGroupEntries];
};

class SymbolTextStore {
 public:
  // Reads the file at PATH, replacing any texts read before (those stay allocated, as they
  // may have been handed out). Returns the number of groups, 0 when the file does not open.
  int Load(const char* path);
  const std::vector<SymbolTextGroup>& groups() const { return groups_; }
  // Lines that a full group or a full file had no room for.
  int dropped_entries() const { return dropped_entries_; }
  // Frees every text, also those handed out: for tests only.
  void Clear();

 private:
  void AddLine(const char* line, std::size_t length);
  void CloseGroup();

  std::vector<SymbolTextGroup> groups_;
  SymbolTextGroup current_;
  bool group_ended_ = false;
  int dropped_entries_ = 0;
  std::vector<std::unique_ptr<char[]>> texts_;
};

SymbolTextStore& TheSymbolTextStore();

}  // namespace pilgrew
