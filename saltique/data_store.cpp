// The data-string store: strings are copied front to back into a fixed arena (the heap takes
// what does not fit) and read back in the order written. Switching between writing and reading
// clears what lies past the current index, so a reader never sees half a list.
#include "saltique/data_store.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "saltique/exchange_files.h"
#include "saltique/saltique.h"

namespace saltique {

DataStringStore& Store() {
  static DataStringStore store;
  return store;
}

bool InArena(const void* pointer) {
  const char* p = static_cast<const char*>(pointer);
  const DataStringStore& store = Store();
  return p >= store.arena && p < store.arena + kArenaBytes;
}

// Stands in a slot whose heap string the caller gave back with DLLFreeDataPtr: the list keeps
// its length, and the store never frees that string a second time.
static char g_given_back[1] = "";

static void ReleaseString(char* text) {
  if (!InArena(text) && text != g_given_back) std::free(text);
}

static void EnterMode(StoreMode mode) {
  DataStringStore& store = Store();
  if (store.mode == mode) return;
  store.mode = mode;
  ClearStore();
}

static void EchoToDataFile(const char* text) {
  if (FILE* file = std::fopen(kDataFile, "a")) {
    std::fputs(text, file);
    std::fputc('\n', file);
    std::fclose(file);
  }
}

void ClearStore() {
  DataStringStore& store = Store();
  const int from = store.index;
  store.index = 0;
  for (int i = from; i < kDataSlots && store.slots[i]; ++i) {
    ReleaseString(store.slots[i]);
    store.slots[i] = nullptr;
  }
  store.cursor = 0;
  std::remove(kDataFile);
}

int WriteString(const char* text) {
  DataStringStore& store = Store();
  EnterMode(StoreMode::kWriting);
  if (!text) text = "";
  if (store.index >= kDataSlots) return -1;
  if (store.echo) EchoToDataFile(text);
  const std::size_t length = std::strlen(text);
  char* copy;
  if (length + store.cursor < kArenaBytes) {
    copy = store.arena + store.cursor;
    store.cursor += length + 1;
  } else {
    copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy) return -1;
  }
  std::memcpy(copy, text, length + 1);
  store.slots[store.index++] = copy;
  return static_cast<int>(length);
}

}  // namespace saltique

using saltique::g_given_back;
using saltique::ReleaseString;
using saltique::Store;

extern "C" {

int DLLDataInit(int a, int b) {
  saltique::DataStringStore& store = Store();
  for (char*& slot : store.slots) {
    if (slot) ReleaseString(slot);
    slot = nullptr;
  }
  store.mode = saltique::StoreMode::kNeither;
  store.index = 0;
  store.number_count = 0;
  store.init_a = a & 0xFFFF;
  store.init_b = b & 0xFFFF;
  store.cursor = 0;
  return 0;
}

int DataWriteStr(const char* text) { return saltique::WriteString(text); }

int DataReadStr(char* destination) {
  saltique::DataStringStore& store = Store();
  if (store.mode != saltique::StoreMode::kReading) {
    store.mode = saltique::StoreMode::kReading;
    saltique::ClearStore();
  }
  if (store.index >= saltique::kDataSlots || !store.slots[store.index]) return -1;
  char* text = store.slots[store.index];
  const std::size_t length = std::strlen(text);
  if (destination) std::memcpy(destination, text, length + 1);
  ReleaseString(text);
  store.slots[store.index++] = nullptr;
  return static_cast<int>(length);
}

int DataClrStr(void) {
  saltique::DataStringStore& store = Store();
  store.mode = saltique::StoreMode::kWriting;
  saltique::ClearStore();
  store.mode = saltique::StoreMode::kNeither;
  return 0;
}

int NumClrStr(void) { return DataClrStr(); }

const char* DLLSaveData(int restart) {
  saltique::DataStringStore& store = Store();
  if (restart == 1) store.save_index = 2;
  if (store.save_index >= saltique::kDataSlots) return nullptr;
  return store.slots[store.save_index++];
}

int DLLGetDataCount(void) {
  const saltique::DataStringStore& store = Store();
  int count = 7;
  for (int i = 2; i < saltique::kDataSlots && store.slots[i]; ++i) ++count;
  return count;
}

void DLLFreeDataPtr(void* pointer) {
  // Strings in the arena belong to the store; only heap copies may be given back, and a slot
  // that still holds one forgets it, so a later clear does not free it again.
  if (!pointer || saltique::InArena(pointer) || pointer == g_given_back) return;
  for (char*& slot : Store().slots)
    if (slot == pointer) slot = g_given_back;
  std::free(pointer);
}

int DLLGetNumCount(void) { return Store().number_count; }
int NumWriteStr(void) { return 0; }
int DLLSaveNum(void) { return 0; }
int NumReadStr(void) { return -1; }

}  // extern "C"
