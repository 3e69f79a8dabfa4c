// Phases 3 to 7 run through recording callbacks: each makes its count of calls of every kind,
// each is the first user of exactly its own run of name-table entries, and every look-up names
// an object that an earlier row created.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "names/seed_names.h"
#include "tests/valdris/seeding/recording_callbacks.h"
#include "tests/valdris/seeding/seed_phase_counts.h"
#include "tests/valdris/seeding/seed_row_entries.h"
#include "valdris/seeding/seed_phases.h"

namespace {

// Each phase's calls of every kind, its boxes, and all its callback calls.
const PhaseCounts kPhaseCounts[] = {
    {"phase 3", &kSeedPhase3Rows, 19, 0, 119, 68, 101, 8, 3, 1, 318},
    {"phase 4", &kSeedPhase4Rows, 13, 0, 114, 70, 30, 12, 0, 1, 239},
    {"phase 5", &kSeedPhase5Rows, 21, 1, 219, 144, 78, 68, 0, 0, 531},
    {"phase 6", &kSeedPhase6Rows, 9, 0, 37, 23, 20, 7, 0, 0, 96},
    {"phase 7", &kSeedPhase7Rows, 10, 0, 189, 111, 63, 14, 4, 0, 391},
};

TEST(SeedPhases3To7, EachPhaseMakesItsCountOfCalls) {
  for (const PhaseCounts& phase : kPhaseCounts) ExpectPhaseCounts(phase);
}

// Walks the phases in seeding order and keeps the entries used so far, so an entry counts as fresh
// only for the first phase that uses it. Phases 1 and 2 are in the list because later rows may use
// their entries again, which would otherwise look fresh.
TEST(SeedPhases3To7, EachPhaseIsTheFirstUserOfItsOwnRunOfEntries) {
  struct Run {
    const SeedRowTable* rows;
    int first, last;
  } const runs[] = {
      {&kSeedPhase1Rows, 0, 201},   {&kSeedPhase2Rows, 202, 262}, {&kSeedPhase3Rows, 263, 417},
      {&kSeedPhase4Rows, 418, 511}, {&kSeedPhase5Rows, 512, 704}, {&kSeedPhase6Rows, 705, 735},
      {&kSeedPhase7Rows, 736, 809},
  };
  std::set<int> seen;
  for (const Run& run : runs) {
    std::set<int> used;
    for (std::size_t r = 0; r < run.rows->count; ++r) CollectEntries(run.rows->rows[r], &used);
    std::set<int> fresh;
    for (int k : used)
      if (!seen.count(k)) fresh.insert(k);
    // The checks below dereference begin() and rbegin(), which an empty set does not allow.
    ASSERT_FALSE(fresh.empty()) << run.first;
    EXPECT_EQ(*fresh.begin(), run.first);
    EXPECT_EQ(*fresh.rbegin(), run.last);
    // The set holds no duplicates, so the right first entry, last entry and size together prove a
    // run without gaps. Phase 6, for example, must bring 735 - 705 + 1 = 31 new entries.
    EXPECT_EQ(static_cast<int>(fresh.size()), run.last - run.first + 1) << run.first;
    seen.insert(used.begin(), used.end());
  }
}

TEST(SeedPhases3To7, LookUpsNameEarlierObjectsAndNoNameIsCreatedTwice) {
  RecordingCallbacks recorder;
  ASSERT_TRUE(RunPhasesThrough7(recorder.Table()));
  std::set<std::string> created;
  // The calls are replayed in the order they were made, so a find passes only if its create came
  // before it, not merely somewhere in the seeding.
  for (const RecordedCall& call : recorder.calls) {
    if (call.kind == "create") {
      EXPECT_TRUE(created.insert(call.object).second) << call.object;
    } else if (call.kind == "find") {
      EXPECT_TRUE(created.count(call.object)) << call.object;
    }
  }
  // The 29 are the creates of phases 1 and 2 (19 + 10); the other terms are phases 3 to 7, 101
  // names in all.
  EXPECT_EQ(created.size(), 29u + 19u + 13u + 21u + 9u + 10u);
}

TEST(SeedPhases3To7, EntriesHaveDistinctTextsAndTheTeeClassesTheirFixedNames) {
  std::set<std::string> texts;
  for (int k = 263; k <= 809; ++k) {
    ASSERT_NE(names::SeedNameText(k), nullptr) << k;
    EXPECT_TRUE(texts.insert(names::SeedNameText(k)).second) << names::SeedNameText(k);
  }
  EXPECT_STREQ(names::SeedNameText(names::kSeedETriconnection), "ETriconnection");
  EXPECT_STREQ(names::SeedNameText(names::kSeedPTriconnection), "PTriconnection");
}

}  // namespace
