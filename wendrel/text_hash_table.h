#pragma once
// Maps text keys to int32 values with open addressing; the editor maps its text ids to lines
// of the texts array with it. Hashing XORs per-position random words, so equal texts always
// land in the same home slot.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wendrel {

class TextHashTable {
 public:
  struct Entry {
    int32_t home_slot;
    std::string key;
    int32_t value;
  };

  explicit TextHashTable(int32_t capacity = 200);

  Entry* insert(std::string_view text, int32_t value);
  Entry* insertNumber(int32_t number, int32_t value);
  // The entry for `text` (nullptr when absent); `*value` is its value, or 0.
  const Entry* find(std::string_view text, int32_t* value) const;
  const Entry* findNumber(int32_t number, int32_t* value) const;
  void grow(double factor);

  int32_t capacity() const { return capacity_; }
  int32_t count() const { return count_; }
  int32_t fillLimit() const { return fill_limit_; }
  int32_t collisions() const { return collisions_; }

 private:
  static constexpr int kRows = 32;
  static constexpr int kColumns = 256;

  void buildRandomTable();
  int32_t hash(std::string_view text) const;
  void place(std::unique_ptr<Entry> entry);

  std::vector<int32_t> random_;  // kRows x kColumns
  int32_t capacity_ = 0;
  int32_t count_ = 0;
  int32_t fill_limit_ = 0;
  int32_t collisions_ = 0;
  std::vector<std::unique_ptr<Entry>> slots_;
};

}  // namespace wendrel
