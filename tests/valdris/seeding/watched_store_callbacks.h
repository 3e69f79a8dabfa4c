#pragma once
// The store's own seeding callbacks with find and create watched: every name handed to create,
// in order, and how many finds and creates answered with an object and how many with null.
#include <string>
#include <vector>

#include "kb/kb_context.h"
#include "kb/kb_seed_callbacks.h"
#include "valdris/valdris.h"

class WatchedStoreCallbacks {
 public:
  static KbSeedCallbacks Table() {
    KbSeedCallbacks table = KbSeedCallbacksOfStore();
    table.find = Find;
    table.create = Create;
    return table;
  }
  // One DLLInitKB call through Table() with the store's predefined name table.
  static int SeedThroughLibrary() {
    const KbSeedCallbacks cb = Table();
    return DLLInitKB(cb.find, cb.create, cb.set_slot, cb.add_value, cb.set_facet, cb.set_slot_real,
                     cb.set_facet_real, Kb().predefined);
  }

  static inline std::vector<std::string> created;
  static inline int objects = 0;
  static inline int nulls = 0;

 private:
  static KbObjectHead* Counted(KbObjectHead* object) {
    ++(object ? objects : nulls);
    return object;
  }
  static KbObjectHead* Find(const char* name) {
    return Counted(KbSeedCallbacksOfStore().find(name));
  }
  static KbObjectHead* Create(const char* name, const char* const* parents) {
    created.push_back(name);
    return Counted(KbSeedCallbacksOfStore().create(name, parents));
  }
};
