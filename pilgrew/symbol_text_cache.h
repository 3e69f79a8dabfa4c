#pragma once
// The result cache of DLLGetSymText: 2,001 slots keyed by (name, path or none, language).
// A slot keeps its own copies of the name and the path, freed when the slot is reused, and
// a pointer to the result text, which lives as long as the process.
#include <string>
#include <vector>

namespace pilgrew {

class SymbolTextCache {
 public:
  static constexpr int kSlots = 2001;

  const char* Find(const char* name, const char* path, int lang) const;
  void Store(const char* name, const char* path, int lang, const char* result);
  void Clear() { slots_.clear(); }

 private:
  struct Slot {
    const char* result = nullptr;  // null: the slot is unused
    std::string name;
    std::string path;
    bool has_path = false;
    int lang = 0;
  };
  std::vector<Slot> slots_;  // made on first use
};

}  // namespace pilgrew
