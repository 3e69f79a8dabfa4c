/*
 * Looks up keys by starting at a hashed home slot and stepping forward, with wrap-around, until
 * the key or an empty slot turns up. Entries are never removed, so an empty slot proves the key
 * absent. Insertion updates a known key in place; a new key may first enlarge the table, which
 * re-places all entries.
 */
#include "wendrel/text_hash_table.h"

#include <cstdio>
#include <random>

namespace wendrel {

namespace {
// Numbers become lower-case hex text: 255 shares the key "ff" with that text, and -1 becomes
// "ffffffff".
std::string NumberKey(int32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(number));
  return text;
}
}  // namespace

TextHashTable::TextHashTable(int32_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {
  fill_limit_ = static_cast<int32_t>(capacity_ * 0.6);
  slots_.resize(static_cast<size_t>(capacity_));
  buildRandomTable();
}

void TextHashTable::buildRandomTable() {
  // A fixed seed: the same key hashes the same in every run. The table is never stored.
  std::minstd_rand generator(5);
  random_.resize(kRows * kColumns);
  for (auto& word : random_) word = static_cast<int32_t>(capacity_ + (generator() & 0x3FFFFFFF));
}

int32_t TextHashTable::hash(std::string_view text) const {
  int32_t h = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Rows repeat after 32 characters; the unsigned cast keeps bytes above 127 inside the 256
    // columns.
    h ^= random_[(i % kRows) * kColumns + static_cast<uint8_t>(text[i])];
  }
  int32_t slot = h % capacity_;
  return slot < 0 ? slot + capacity_ : slot;
}

// Needs a home slot computed for the current capacity and at least one free slot, or the loop
// never ends.
void TextHashTable::place(std::unique_ptr<Entry> entry) {
  int32_t slot = entry->home_slot;
  while (slots_[static_cast<size_t>(slot)] != nullptr) slot = (slot + 1) % capacity_;
  if (slot != entry->home_slot) ++collisions_;
  slots_[static_cast<size_t>(slot)] = std::move(entry);
}

TextHashTable::Entry* TextHashTable::insert(std::string_view text, int32_t value) {
  const int32_t home = hash(text);
  for (int32_t probe = 0, slot = home; probe < capacity_; ++probe, slot = (slot + 1) % capacity_) {
    Entry* entry = slots_[static_cast<size_t>(slot)].get();
    if (entry == nullptr) break;
    if (entry->home_slot == home && entry->key == text) {
      entry->value = value;
      return entry;
    }
  }
  // Tested after the search, so updating a key never grows the table. At capacity 200 the limit is
  // 120, and the 121st key grows it to 300. Growing makes home stale, hence the new hash below.
  if (count_ >= fill_limit_) grow(1.5);
  auto entry = std::make_unique<Entry>(Entry{hash(text), std::string(text), value});
  Entry* raw = entry.get();
  place(std::move(entry));
  ++count_;
  return raw;
}

TextHashTable::Entry* TextHashTable::insertNumber(int32_t number, int32_t value) {
  return insert(NumberKey(number), value);
}

const TextHashTable::Entry* TextHashTable::find(std::string_view text, int32_t* value) const {
  const int32_t home = hash(text);
  for (int32_t probe = 0, slot = home; probe < capacity_; ++probe, slot = (slot + 1) % capacity_) {
    const Entry* entry = slots_[static_cast<size_t>(slot)].get();
    if (entry == nullptr) break;
    if (entry->key == text) {
      if (value != nullptr) *value = entry->value;
      return entry;
    }
  }
  if (value != nullptr) *value = 0;
  return nullptr;
}

const TextHashTable::Entry* TextHashTable::findNumber(int32_t number, int32_t* value) const {
  return find(NumberKey(number), value);
}

void TextHashTable::grow(double factor) {
  const int32_t grown = static_cast<int32_t>(capacity_ * factor);
  capacity_ = grown > capacity_ ? grown : capacity_ + 1;
  fill_limit_ = static_cast<int32_t>(capacity_ * 0.6);
  collisions_ = 0;
  // The random words depend on the capacity, so they must be rebuilt before the keys are hashed
  // again.
  buildRandomTable();
  std::vector<std::unique_ptr<Entry>> old = std::move(slots_);
  slots_.clear();
  slots_.resize(static_cast<size_t>(capacity_));
  // Moving the owning pointers leaves the entries at their addresses, so pointers returned earlier
  // stay valid.
  for (auto& entry : old) {
    if (entry == nullptr) continue;
    entry->home_slot = hash(entry->key);
    place(std::move(entry));
  }
}

}  // namespace wendrel
