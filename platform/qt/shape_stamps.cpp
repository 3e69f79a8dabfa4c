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

std::uint32_t ShapeStamps::Probe(const StampKey& key) const {
  if (slots_.empty()) return kNoSlot;
  for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[i];
    if (!slot.used) return kNoSlot;
    if (slot.key == key) return static_cast<std::uint32_t>(i);
  }
}

void ShapeStamps::Follow(std::uint32_t slot) {
  trail_.Record(slot, &slots_[slot].place);
  // The next shape's slot was asked for while the one before was drawn; its runs and the slot
  // after it are asked for now, to be there when they are wanted.
  const std::uint32_t ahead = trail_.Guess();
  if (ahead == kNoSlot) return;
  const Slot& next = slots_[ahead];
  const StampRun* runs = runs_.data() + next.first;
  constexpr std::uint32_t kRunsPerLine = 64 / sizeof(StampRun);
  constexpr std::uint32_t kLinesAhead = 4;
  for (std::uint32_t i = 0; i < next.count && i < kRunsPerLine * kLinesAhead; i += kRunsPerLine)
    __builtin_prefetch(runs + i);
  const std::uint32_t after = trail_.Ahead(1);
  if (after != kNoSlot) __builtin_prefetch(&slots_[after]);
}

std::optional<KeptStamp> ShapeStamps::Find(const StampKey& key) {
  const auto holds = [&](std::uint32_t slot) {
    return slot != kNoSlot && slots_[slot].used && slots_[slot].key == key;
  };
  std::uint32_t found = trail_.Last();
  if (!holds(found)) found = trail_.Guess();
  if (!holds(found)) found = Probe(key);
  if (found == kNoSlot) return std::nullopt;
  Follow(found);
  return Kept(slots_[found]);
}

void ShapeStamps::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
  for (Slot slot : old) {
    if (!slot.used) continue;
    std::size_t i = Home(slot.key);
    while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
    slot.place = Trail::kNoPlace;  // slots moved: the order is learnt again
    slots_[i] = slot;
  }
  trail_.Clear();
}

KeptStamp ShapeStamps::Add(const StampKey& key, const ShapeStamp& stamp) {
  if (runs_.size() + stamp.runs.size() > kMaxRuns) {
    slots_.clear();
    used_ = 0;
    runs_.clear();
    trail_.Clear();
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
  Follow(static_cast<std::uint32_t>(i));
  return Kept(slot);
}

}  // namespace platform::qt
