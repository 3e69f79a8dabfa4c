#pragma once
// A count of the store edits that can change which object carries a name in a watched slot:
// a write or delete of a watched slot (on any object, classes included, since slots are
// inherited), an object made or deleted, a parent added or removed, the name case options, a
// new store. Caches keyed on such names (the painter's designation index) keep the count they
// were built at and are rebuilt once it moves; other slot writes leave it alone.
#include <cstdint>

#include "kb/kb_types.h"

// Adds the slot name to the watched ones of this store (once) and gives its symbol. A new store
// watches nothing: a cache registers its names again when the count has moved.
KbSymbol WatchSlotName(const char* slot_name);

std::uint64_t WatchedEditCount();

// For edits the store does not see: fields written directly, a cache dropped on purpose.
void NoteWatchedEdit();
