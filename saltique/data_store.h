#pragma once
// The library-wide store of data strings, shared by the store's exports and the message
// exchange (which refills it from the data file).
#include <cstddef>

namespace saltique {

inline constexpr int kDataSlots = 8500;
inline constexpr std::size_t kArenaBytes = 17992;

enum class StoreMode { kNeither = 0, kWriting = 1, kReading = 2 };

struct DataStringStore {
  char* slots[kDataSlots] = {};
  char arena[kArenaBytes] = {};
  std::size_t cursor = 0;
  int index = 0;
  StoreMode mode = StoreMode::kNeither;
  int save_index = 2;
  bool echo = true;  // stored strings are also appended to the data file
  int number_count = 0;
  int init_a = 0;
  int init_b = 0;
};

DataStringStore& Store();

// Drops the strings from the current index on, rewinds the arena and removes the data file.
void ClearStore();
bool InArena(const void* pointer);
// Stores a string (echoing it to the data file when the echo is on); its length, or -1 when
// every slot is taken.
int WriteString(const char* text);

}  // namespace saltique
