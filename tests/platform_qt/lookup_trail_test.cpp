// The trail guesses the entry a cache is asked for next from the order it was asked before:
// a repeated order is guessed almost throughout, whatever repeats or restarts it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/qt/lookup_trail.h"

namespace platform::qt {
namespace {

using Trail = LookupTrail<std::uint32_t, 0xFFFFFFFFu>;

struct Asker {
  Trail trail;
  std::map<std::uint32_t, std::uint32_t> places;
  // Asks for `order` and returns the guesses that failed.
  int Ask(const std::vector<std::uint32_t>& order) {
    int failed = 0;
    for (std::uint32_t id : order) {
      if (trail.Last() != id && trail.Guess() != id) ++failed;
      auto [at, added] = places.try_emplace(id, 0xFFFFFFFFu);
      trail.Record(id, &at->second);
    }
    return failed;
  }
};

std::vector<std::uint32_t> Range(std::uint32_t from, std::uint32_t to) {
  std::vector<std::uint32_t> ids;
  for (std::uint32_t id = from; id < to; ++id) ids.push_back(id);
  return ids;
}

// Each label measured, then drawn.
std::vector<std::uint32_t> Twice(const std::vector<std::uint32_t>& ids) {
  std::vector<std::uint32_t> twice;
  for (std::uint32_t id : ids) twice.insert(twice.end(), {id, id});
  return twice;
}

std::vector<std::uint32_t> WithRepeats() {
  // Shapes of one size come back among the others, some several times.
  std::vector<std::uint32_t> ids;
  for (std::uint32_t i = 0; i < 500; ++i) ids.push_back(i % 7 == 3 ? i % 11 : i);
  return ids;
}

TEST(LookupTrail, ARepeatedOrderIsGuessedOnceLearnt) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::uint32_t>> learning;  // orders asked before
    std::vector<std::uint32_t> order;                  // then asked three times
  };
  const std::vector<Case> cases = {
      {"plain", {}, Range(0, 300)},
      {"with repeats", {}, WithRepeats()},
      {"learnt from the second half first", {Range(150, 300)}, Range(0, 300)},
      {"after another order", {Range(0, 300), Range(300, 600)}, Range(0, 300)},
      {"one entry again and again", {}, std::vector<std::uint32_t>(50, 9)},
      {"each entry twice in a row", {}, Twice(Range(0, 200))},
  };
  for (const Case& c : cases) {
    Asker asker;
    for (const auto& order : c.learning) asker.Ask(order);
    asker.Ask(c.order);
    asker.Ask(c.order);
    // Where one repaint ends and the next begins, a guess or two may fail; no more.
    EXPECT_LE(asker.Ask(c.order), 2) << c.name;
    EXPECT_LE(asker.Ask(c.order), 2) << c.name;
  }
}

TEST(LookupTrail, AnOrderThatNeverRepeatsStopsTheGuessing) {
  Asker asker;
  std::uint32_t next = 0;
  for (int repaint = 0; repaint < 5; ++repaint) asker.Ask(Range(next, next += 200));
  EXPECT_EQ(asker.trail.Guess(), 0xFFFFFFFFu);
  // Once the order holds again, guessing comes back.
  const std::vector<std::uint32_t> order = Range(0, 300);
  for (int repaint = 0; repaint < 3; ++repaint) asker.Ask(order);
  EXPECT_LE(asker.Ask(order), 2);
}

TEST(LookupTrail, ChangedOrderOnlyCostsGuessesAndClearForgetsAll) {
  Asker asker;
  const std::vector<std::uint32_t> order = Range(0, 100);
  std::vector<std::uint32_t> changed = order;
  changed.erase(changed.begin() + 40, changed.begin() + 60);  // a part scrolled away
  asker.Ask(order);
  asker.Ask(order);
  // Two where the repaint starts over, two where the left-out part was.
  EXPECT_LE(asker.Ask(changed), 4);
  asker.trail.Clear();
  EXPECT_EQ(asker.trail.Guess(), 0xFFFFFFFFu);
  EXPECT_EQ(asker.trail.Ahead(3), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace platform::qt
