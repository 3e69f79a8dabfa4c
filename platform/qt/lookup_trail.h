#pragma once
// The order in which a cache was asked for its entries. A steady repaint asks for the same
// entries in the same order as the one before, so the entry at the trail's cursor is tried
// first, without hashing, and the entries after it can be fetched from memory while this one
// is drawn. Each entry keeps the last place it took in the trail: when guesses fail and two
// entries in a row agree on where the order went on, the cursor moves there, so a repaint
// that starts over, or skips a part, is followed again after a lookup or two.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::qt {

template <typename Id, Id kNoEntry>
class LookupTrail {
 public:
  // The entry asked for last, which is often asked for again at once (measured, then drawn).
  Id Last() const { return last_; }
  // The entry expected next, or kNoEntry; none while guesses keep failing (an order that
  // changes from one repaint to the next), which would only cost a trip to memory each.
  Id Guess() const { return score_ > 0 ? Ahead(0) : kNoEntry; }
  // The entry expected `steps` after the next one, or kNoEntry.
  Id Ahead(std::size_t steps) const {
    const std::size_t at = cursor_ + steps;
    return at < ids_.size() ? ids_[at] : kNoEntry;
  }

  // Notes that `id` was asked for; `*place` is the entry's own record of its place. The same
  // entry again at once is not noted: it is found as Last().
  void Record(Id id, std::uint32_t* place) {
    if (id == last_) return;
    last_ = id;
    if (cursor_ < ids_.size() && ids_[cursor_] == id) {
      score_ = std::min(score_ + 1, kMostScore);
      candidate_ = kNoPlace;
      *place = static_cast<std::uint32_t>(cursor_++);
      return;
    }
    score_ = std::max(score_ - 2, kLeastScore);
    // The order went on where the entry before stood last, and this one follows it there too.
    if (candidate_ < ids_.size() && ids_[candidate_] == id) {
      *place = candidate_;
      cursor_ = candidate_ + 1;
      candidate_ = kNoPlace;
      return;
    }
    // An entry met twice in one repaint stands at two places, so one entry alone does not
    // move the cursor: the next one must agree.
    candidate_ = *place < ids_.size() && ids_[*place] == id ? *place + 1 : kNoPlace;
    if (cursor_ >= kLongest) cursor_ = 0;  // an order that never repeats: start again
    if (cursor_ < ids_.size())
      ids_[cursor_] = id;
    else
      ids_.push_back(id);
    *place = static_cast<std::uint32_t>(cursor_++);
  }

  // The entries went away or moved.
  void Clear() {
    ids_.clear();
    cursor_ = 0;
    candidate_ = kNoPlace;
    last_ = kNoEntry;
    score_ = 0;
  }

  static constexpr std::uint32_t kNoPlace = 0xFFFFFFFFu;

 private:
  static constexpr std::size_t kLongest = std::size_t{1} << 20;
  std::vector<Id> ids_;
  std::size_t cursor_ = 0;
  std::uint32_t candidate_ = kNoPlace;  // where the cursor may have to go on
  Id last_ = kNoEntry;
  // Rises with each right guess and falls twice as fast with each wrong one.
  static constexpr int kMostScore = 64, kLeastScore = -64;
  int score_ = 0;
};

}  // namespace platform::qt
