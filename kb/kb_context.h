#pragma once
// All process-wide state of the knowledge-base store in one place, so that start-up sets it up
// once and tests can reset it between cases (ShutdownKnowledgeBase, objects.h).
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "kb/kb_types.h"
#include "kb/slot_watch.h"

inline constexpr int kNameHashSlots = 64000;
inline constexpr int kDefaultMaxObjects = 16000;
inline constexpr int kSheetRowCount = 128;

// The last element array that GetSlotListValue read element 0 of. The generation ties it to
// the state of the store: every change of a slot's shape or list bumps the store's generation,
// so a record reused at the same address never yields a stale hit.
struct ListReadCache {
  const KbObject* object = nullptr;
  const char* slot_name = nullptr;
  KbValue* elements = nullptr;
  int count = 0;
  unsigned long generation = 0;
};

struct KbContext {
  // Names (symbols.cpp).
  const char* const* predefined = nullptr;  // the predefined name table
  int predefined_count = 0;
  KbSymbol* symbol_hash = nullptr;        // kNameHashSlots entries, null = empty
  std::vector<KbSymbol> symbol_list;      // interned in order; heap copies owned here
  std::vector<char*> owned_symbol_texts;  // the heap copies among them
  KbObject** object_hash = nullptr;       // kNameHashSlots entries; the nil object = deleted
  bool display_case = false;              // Marke/DisplayCase
  bool case_sensitive = false;            // Marke/CaseSens

  // Objects (objects.cpp).
  KbObject* root = nullptr;
  KbObject* nil = nullptr;
  std::vector<KbObject*> table;              // entry 0 ROOT, 1 the nil object
  std::unordered_set<const KbObject*> live;  // validity without reading through a pointer
  int max_objects = kDefaultMaxObjects;
  long instance_counter = 0;
  int sheet_instance_counters[kSheetRowCount] = {};

  // Slots (slots.cpp).
  unsigned long generation = 1;
  ListReadCache list_cache;
  int write_flag = 0;
  std::vector<KbSymbol> watched_slots;  // slot names whose writes move the watched count
};

extern KbContext g_kb_context;
inline KbContext& Kb() { return g_kb_context; }

// Any change of a slot's shape, list or value invalidates what readers cached.
inline void BumpKbGeneration() { ++Kb().generation; }

// A write or delete of slot `symbol`: moves the watched edit count (slot_watch.h) when the
// name is watched. A handful of pointer compares, since every slot write passes here.
inline void NoteSlotEdit(KbSymbol symbol) {
  for (KbSymbol watched : Kb().watched_slots) {
    if (watched == symbol) {
      NoteWatchedEdit();
      return;
    }
  }
}
