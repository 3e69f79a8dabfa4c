#include "kb/slot_watch.h"

#include <algorithm>

#include "kb/kb_context.h"
#include "kb/symbols.h"

namespace {

// Outside the store's context on purpose: a store shut down and set up again must never give
// a count a cache of the old store was built at.
std::uint64_t g_watched_edits = 1;

}  // namespace

KbSymbol WatchSlotName(const char* slot_name) {
  KbSymbol symbol = MakeSymbol(slot_name, 1);
  if (!symbol) return nullptr;
  auto& watched = Kb().watched_slots;
  if (std::find(watched.begin(), watched.end(), symbol) == watched.end()) watched.push_back(symbol);
  return symbol;
}

std::uint64_t WatchedEditCount() { return g_watched_edits; }

void NoteWatchedEdit() { ++g_watched_edits; }
