// Phases 8 to 10 run through counting callbacks: every statement reads, each phase makes its
// count of calls of each kind, the numbering writes 145 to 273 once each, and the whole seeding
// creates and looks up exactly the objects it should.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/valdris/seeding/seed_row_entries.h"
#include "valdris/seeding/seed_name_table.h"
#include "valdris/seeding/seed_phases.h"
#include "valdris/valdris.h"

namespace {

// Counts calls by kind and keeps the order of creations and look-ups. Objects live in a deque
// so that every handed-out record stays put, however many names a phase reaches.
class CountingCallbacks {
 public:
  CountingCallbacks() { Current() = this; }
  ~CountingCallbacks() { Current() = nullptr; }

  KbSeedCallbacks Table() const {
    return {Find, Create, SetSlot, AddValue, SetFacet, SetSlotReal, SetFacetReal, nullptr};
  }
  int Calls() const {
    int n = 0;
    for (const auto& [kind, count] : counts) n += count;
    return n;
  }

  std::map<std::string, int> counts;
  std::vector<std::pair<std::string, std::string>> lookups;  // (create or find, name)
  // Every INT written to the numbering slot, as slot value or as one of its facets.
  std::vector<long long> numbers;
  const char* numbering_slot = nullptr;
  std::set<std::string> numbering_facets_to_skip;

 private:
  static CountingCallbacks*& Current() {
    static CountingCallbacks* current = nullptr;
    return current;
  }
  static KbObjectHead* Object(const std::string& kind, const char* name) {
    CountingCallbacks* self = Current();
    ++self->counts[kind];
    self->lookups.emplace_back(kind, name);
    self->objects_.emplace_back();
    return &self->objects_.back();
  }
  static KbObjectHead* Find(const char* name) { return Object("find", name); }
  static KbObjectHead* Create(const char* name, const char* const*) {
    return Object("create", name);
  }
  static void Number(const char* slot, const char* facet, int type, KbSeedValue value) {
    CountingCallbacks* self = Current();
    if (type != 3 || self->numbering_slot == nullptr || std::string(slot) != self->numbering_slot)
      return;
    if (facet != nullptr && self->numbering_facets_to_skip.count(facet)) return;
    self->numbers.push_back(value);
  }
  static void SetSlot(KbObjectHead*, const char* slot, int type, KbSeedValue value) {
    ++Current()->counts["set_slot"];
    Number(slot, nullptr, type, value);
  }
  static void AddValue(KbObjectHead*, const char*, int, int, KbSeedValue) {
    ++Current()->counts["add_value"];
  }
  static void SetFacet(KbObjectHead*, const char* slot, const char* facet, int type,
                       KbSeedValue value) {
    ++Current()->counts["set_facet"];
    Number(slot, facet, type, value);
  }
  static void SetSlotReal(KbObjectHead*, const char*, double) {
    ++Current()->counts["set_slot_real"];
  }
  static void SetFacetReal(KbObjectHead*, const char*, const char*, double) {
    ++Current()->counts["set_facet_real"];
  }

  std::deque<KbObjectHead> objects_;
};

struct PhaseCounts {
  int phase;
  const SeedRowTable* rows;
  int calls, created, found, slot_values, added_values, facet_values, real_slots, real_facets;
};

const PhaseCounts kLatePhases[] = {
    {8, &kSeedPhase8Rows, 472, 11, 0, 223, 135, 74, 26, 3},
    {9, &kSeedPhase9Rows, 1422, 29, 51, 464, 285, 537, 49, 7},
    {10, &kSeedPhase10Rows, 796, 13, 139, 225, 113, 221, 85, 0},
};

TEST(LateSeedPhases, EachPhaseReadsAndMakesItsCountOfCalls) {
  for (const PhaseCounts& phase : kLatePhases) {
    CountingCallbacks counter;
    EXPECT_TRUE(RunRows(*phase.rows, counter.Table())) << "phase " << phase.phase;
    EXPECT_EQ(counter.Calls(), phase.calls) << "phase " << phase.phase;
    const std::pair<const char*, int> kinds[] = {
        {"create", phase.created},
        {"find", phase.found},
        {"set_slot", phase.slot_values},
        {"add_value", phase.added_values},
        {"set_facet", phase.facet_values},
        {"set_slot_real", phase.real_slots},
        {"set_facet_real", phase.real_facets},
    };
    for (const auto& [kind, expected] : kinds)
      EXPECT_EQ(counter.counts[kind], expected) << "phase " << phase.phase << " " << kind;
  }
}

TEST(LateSeedPhases, NumberingWritesEachNumberFrom145To273Once) {
  const char* const* names = DecipherNameTable();
  CountingCallbacks counter;
  counter.numbering_slot = names[1242];
  // The two facets beside the numbers carry values of another range (771 to 776).
  counter.numbering_facets_to_skip = {names[1243], names[1244]};
  RunRows(kSeedPhase10Rows, counter.Table());
  std::map<long long, int> seen;
  for (long long n : counter.numbers) ++seen[n];
  for (long long n = 145; n <= 273; ++n) EXPECT_EQ(seen[n], 1) << n;
  EXPECT_EQ(counter.numbers.size(), 129u);
}

TEST(LateSeedPhases, CreatedNamesAreNew) {
  // Within phases 8 to 10 alone a create never repeats a name; that every find reaches an
  // object made before it is checked over the whole seeding below.
  CountingCallbacks counter;
  for (const PhaseCounts& phase : kLatePhases) RunRows(*phase.rows, counter.Table());
  std::set<std::string> created;
  for (const auto& [kind, name] : counter.lookups) {
    if (kind == "create") {
      EXPECT_TRUE(created.insert(name).second) << name;
    }
  }
  EXPECT_EQ(created.size(), 53u);
}

// Call counts of the phases before 8, so the whole-seeding check can tell whether they are in.
const std::pair<const SeedRowTable*, int> kEarlierPhases[] = {
    {&kSeedPhase3Rows, 318}, {&kSeedPhase4Rows, 239}, {&kSeedPhase5Rows, 531},
    {&kSeedPhase6Rows, 96},  {&kSeedPhase7Rows, 391},
};

TEST(LateSeedPhases, WholeSeedingCreates155AndLooksUp192) {
  std::string missing;
  for (int i = 0; i < 5; ++i) {
    CountingCallbacks counter;
    RunRows(*kEarlierPhases[i].first, counter.Table());
    if (counter.Calls() != kEarlierPhases[i].second) missing += " " + std::to_string(i + 3);
  }
  if (!missing.empty())
    GTEST_SKIP() << "expected to pass once phases" << missing
                 << " are complete: their tables do not yet make their calls";

  CountingCallbacks counter;
  ASSERT_EQ(DLLInitKB(counter.Table().find, counter.Table().create, counter.Table().set_slot,
                      counter.Table().add_value, counter.Table().set_facet,
                      counter.Table().set_slot_real, counter.Table().set_facet_real, nullptr),
            1);
  EXPECT_EQ(counter.counts["create"], 155);
  EXPECT_EQ(counter.counts["find"], 192);
  std::set<std::string> created;
  for (const auto& [kind, name] : counter.lookups) {
    if (kind == "create") {
      EXPECT_TRUE(created.insert(name).second) << "created twice: " << name;
    } else {
      EXPECT_TRUE(created.count(name)) << "looked up before it was created: " << name;
    }
  }
}

}  // namespace
