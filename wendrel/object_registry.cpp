/*
 * Hands out slot numbers as object ids and looks objects up by them. New objects take slots
 * through add, while objects read with a known id go through addAt; both allocate the table on
 * demand, and remove frees it with the last object. The count and the hint must follow each change
 * of a slot.
 */
#include "wendrel/object_registry.h"

#include <cstddef>

namespace wendrel {

int32_t ObjectRegistry::add(GraphicObject* object) {
  if (slots_.empty()) slots_.assign(kCapacity, nullptr);
  for (int32_t probes = 0; probes < kCapacity; ++probes) {
    if (slots_[static_cast<size_t>(hint_)] == nullptr) {
      const int32_t id = hint_;
      slots_[static_cast<size_t>(id)] = object;
      hint_ = (id + 1) % kCapacity;
      ++count_;
      return id;
    }
    hint_ = (hint_ + 1) % kCapacity;
  }
  if (count_ == 0) slots_.clear();
  return -1;
}

bool ObjectRegistry::addAt(int32_t id, GraphicObject* object) {
  if (id < 0 || id >= kCapacity) return false;
  if (slots_.empty()) slots_.assign(kCapacity, nullptr);
  if (slots_[static_cast<size_t>(id)] != nullptr) return false;
  slots_[static_cast<size_t>(id)] = object;
  ++count_;
  return true;
}

void ObjectRegistry::remove(int32_t id, const GraphicObject* object) {
  if (id < 0 || id >= kCapacity || slots_.empty() || slots_[static_cast<size_t>(id)] != object)
    return;
  slots_[static_cast<size_t>(id)] = nullptr;
  // With the hint at 7, freeing slot 3 makes 3 the next id handed out; freeing slot 9 leaves the
  // hint at 7.
  if (id < hint_) hint_ = id;
  if (--count_ == 0) {
    slots_.clear();
    slots_.shrink_to_fit();
  }
}

GraphicObject* ObjectRegistry::find(int32_t id) const {
  if (id < 0 || id >= kCapacity || slots_.empty()) return nullptr;
  return slots_[static_cast<size_t>(id)];
}

std::vector<GraphicObject*> ObjectRegistry::objects() const {
  std::vector<GraphicObject*> found;
  for (GraphicObject* object : slots_) {
    if (object != nullptr) found.push_back(object);
  }
  return found;
}

}  // namespace wendrel
