#pragma once
// The recent-components list: up to eight symbol files most recently placed from the library,
// most recent first, each with the display name the context menu shows (ids 8600-8607).
#include <string>
#include <vector>

inline constexpr int kRecentComponentsMax = 8;

struct RecentComponent {
  std::string file;
  std::string name;
  bool operator==(const RecentComponent&) const = default;
};

class RecentComponents {
 public:
  const std::vector<RecentComponent>& Entries() const { return entries_; }
  const RecentComponent* At(int index) const;
  // Moves the entry with the same path (compared ignoring case) to the front, taking the new
  // name; otherwise inserts it first, dropping the eighth.
  void MoveToFront(const RecentComponent& entry);
  // Moves entry `index` to the front; an index out of range changes nothing.
  void MoveToFront(int index);
  // Replaces the list (from the settings file), keeping at most eight entries.
  void Assign(std::vector<RecentComponent> entries);
  void Clear() { entries_.clear(); }

 private:
  std::vector<RecentComponent> entries_;
};
