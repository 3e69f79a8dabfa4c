#pragma once
// The one table of object slots that diagram objects are found by. Ids are what files store
// for parents, children and cross references. The table is allocated with its first object
// and freed when the last one leaves.

#include <cstdint>
#include <vector>

namespace wendrel {

class GraphicObject;

class ObjectRegistry {
 public:
  static constexpr int32_t kCapacity = 100000;

  // Takes the first free slot from the next-free hint on (wrapping); -1 when the table is full.
  // Only objects that got a slot are counted.
  int32_t add(GraphicObject* object);
  // Enters an object at a given id (reading); false when the id is out of range or taken.
  bool addAt(int32_t id, GraphicObject* object);
  // Empties slot `id` (when it holds `object`); the hint drops to it when lower.
  void remove(int32_t id, const GraphicObject* object);

  GraphicObject* find(int32_t id) const;
  bool isFree(int32_t id) const { return id >= 0 && id < kCapacity && find(id) == nullptr; }

  int32_t count() const { return count_; }
  int32_t hint() const { return hint_; }
  void setHint(int32_t hint) {
    if (hint >= 0 && hint < kCapacity) hint_ = hint;
  }
  bool allocated() const { return !slots_.empty(); }
  // Every registered object, in id order.
  std::vector<GraphicObject*> objects() const;

 private:
  std::vector<GraphicObject*> slots_;
  int32_t count_ = 0;
  int32_t hint_ = 0;
};

}  // namespace wendrel
