/*
 * A cache with one possible slot for each key: Store overwrites what the slot held, and Find
 * compares the whole key, so two keys sharing a slot cost a miss and not a wrong text.
 */
#include "pilgrew/symbol_text_cache.h"

#include "pilgrew/symtext_hash.h"

namespace pilgrew {

const char* SymbolTextCache::Find(const char* name, const char* path, int lang) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[static_cast<std::size_t>(CacheSlotOf(name, path, lang))];
  if (!slot.result || slot.lang != lang || slot.name != name) return nullptr;
  // Tells no path from an empty path, since both are kept as an empty string.
  if (slot.has_path != (path != nullptr)) return nullptr;
  if (path && slot.path != path) return nullptr;
  return slot.result;
}

void SymbolTextCache::Store(const char* name, const char* path, int lang, const char* result) {
  if (slots_.empty()) slots_.resize(kSlots);
  Slot& slot = slots_[static_cast<std::size_t>(CacheSlotOf(name, path, lang))];
  slot.name = name;
  slot.has_path = path != nullptr;
  slot.path = path ? path : "";
  slot.lang = lang;
  slot.result = result;
}

}  // namespace pilgrew
