#include "platform/qt/shape_stamps.h"

#include <utility>

namespace platform::qt {
namespace {

// About 8 MB of runs; past it the whole set starts afresh, as a new sheet would.
constexpr std::size_t kMaxRuns = std::size_t{1} << 20;
constexpr std::size_t kFirstSlots = 1024;

}  // namespace

std::size_t ShapeStamps::Home(const StampKey& key) const {
  // The key hash spreads its fields over the high bits; the slot takes the low ones.
  std::uint64_t h = StampKeyHash{}(key);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

KeptStamp ShapeStamps::Kept(const Slot& slot) const {
  const StampRun* begin = runs_.data() + slot.first;
  return {begin, begin + slot.count, slot.direct};
}

std::optional<KeptStamp> ShapeStamps::Find(const StampKey& key) const {
  if (slots_.empty()) return std::nullopt;
  for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[i];
    if (!slot.used) return std::nullopt;
    if (slot.key == key) return Kept(slot);
  }
}

void ShapeStamps::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
  for (const Slot& slot : old) {
    if (!slot.used) continue;
    std::size_t i = Home(slot.key);
    while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
  }
}

KeptStamp ShapeStamps::Add(const StampKey& key, const ShapeStamp& stamp) {
  if (runs_.size() + stamp.runs.size() > kMaxRuns) {
    slots_.clear();
    used_ = 0;
    runs_.clear();
  }
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  std::size_t i = Home(key);
  while (slots_[i].used && !(slots_[i].key == key)) i = (i + 1) & (slots_.size() - 1);
  Slot& slot = slots_[i];
  if (!slot.used) ++used_;
  slot.key = key;
  slot.used = true;
  slot.direct = stamp.direct;
  slot.first = static_cast<std::uint32_t>(runs_.size());
  slot.count = static_cast<std::uint32_t>(stamp.runs.size());
  runs_.insert(runs_.end(), stamp.runs.begin(), stamp.runs.end());
  return Kept(slot);
}

}  // namespace platform::qt
