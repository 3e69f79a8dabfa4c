/*
 * Holds the list in order of use: an entry used again moves to the front, and whatever passes
 * kRecentComponentsMax is cut from the end.
 */
#include "app/command_switch/recent_components.h"

#include <algorithm>

#include "platform/ascii_case.h"

// The pointer leads into entries_, so it holds only until the list next changes.
const RecentComponent* RecentComponents::At(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[index];
}

void RecentComponents::MoveToFront(const RecentComponent& entry) {
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const RecentComponent& e) {
    return platform::EqualsIgnoringAsciiCase(e.file, entry.file);
  });
  if (same != entries_.end()) entries_.erase(same);
  entries_.insert(entries_.begin(), entry);
  if (entries_.size() > kRecentComponentsMax) entries_.resize(kRecentComponentsMax);
}

void RecentComponents::MoveToFront(int index) {
  if (index <= 0 || index >= static_cast<int>(entries_.size())) return;
  // Rotates only the first index + 1 entries: with index 2, a b c d becomes c a b d.
  std::rotate(entries_.begin(), entries_.begin() + index, entries_.begin() + index + 1);
}

void RecentComponents::Assign(std::vector<RecentComponent> entries) {
  entries_ = std::move(entries);
  if (entries_.size() > kRecentComponentsMax) entries_.resize(kRecentComponentsMax);
}
