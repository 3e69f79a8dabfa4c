#pragma once
// The seven knowledge-base operations handed to libvaldris, which seeds the store with the
// built-in classes through them.
#include "valdris/valdris.h"

// The store's own functions in the shape of the seeding callbacks (no symbol table).
const KbSeedCallbacks& KbSeedCallbacksOfStore();

// Has the store seeded: one DLLInitKB call with the callbacks and the loaded predefined name
// table. Returns 1 when seeded; 0 when seeding had been done before, or when the store could
// not take it all (a callback met an exception, such as running out of objects, which never
// crosses into the library). The caller treats 0 as fatal.
int SeedKnowledgeBase();
