// A fresh store seeded through libvaldris with the program's real callbacks, recorded on the
// way: the objects, slots, facets, values and boxes of the first two phases, one creation per
// name, and a second call that changes nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kb/kb_seed_callbacks.h"
#include "kb/objects.h"
#include "names/seed_names.h"
#include "tests/valdris/seeding/seeded_store_checks.h"
#include "tests/valdris/seeding/store_suite.h"
#include "tests/valdris/seeding/watched_store_callbacks.h"

namespace {

const std::vector<std::string>& g_created = WatchedStoreCallbacks::created;
int g_seed_result = -1;

class SeededStore : public StoreSuite {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(OpenStore(), nullptr);
    g_seed_result = WatchedStoreCallbacks::SeedThroughLibrary();
  }
};

TEST_F(SeededStore, FirstCallSeedsAndCreatesDummyObjectFirst) {
  EXPECT_EQ(g_seed_result, 1);
  ASSERT_FALSE(g_created.empty());
  EXPECT_EQ(g_created.front(), "DUMMY_OBJ");
  KbObject* dummy = FindObject("DUMMY_OBJ");
  ASSERT_NE(dummy, nullptr);
  ASSERT_EQ(dummy->parent_count, 1);
  EXPECT_STREQ(dummy->parents[0]->name, "rechteck");
  EXPECT_TRUE(boxes_.asked().empty());
}

TEST_F(SeededStore, ObjectsHangUnderTheirParents) {
  // Parent -1: directly under the root.
  const ParentRow rows[] = {
      {0, -1},    {112, -1},  {153, -1},  {1, 0},     {113, 112}, {130, 112}, {133, 112},
      {136, 112}, {138, 112}, {139, 112}, {141, 112}, {143, 112}, {145, 112}, {147, 112},
      {148, 147}, {154, 153}, {155, 153}, {162, 112}, {169, 112}, {179, 112}, {183, 112},
      {189, 183}, {202, 112}, {210, 112}, {214, 210}, {218, 210}, {219, 112}, {246, 112},
      {248, 147}, {250, 147}, {254, 155}, {257, 112},
  };
  ExpectParents(rows);
}

TEST_F(SeededStore, NoNameIsCreatedTwice) {
  std::set<std::string> seen;
  for (const std::string& name : g_created) EXPECT_TRUE(seen.insert(name).second) << name;
  // DUMMY_OBJ and the objects of the ten phases.
  EXPECT_EQ(g_created.size(), 155u);
}

// Slot and facet values, one row each: object, slot, facet (-1: the slot's own value), type,
// and the expected value (INT, BOOLEAN, a SYMBOL's entry, or a real).
constexpr int kNoFacet = kSlotValue;
const ValueRow kValueRows[] = {
    {113, 114, kNoFacet, kKbBoolean, 1, 0},
    {113, 116, kNoFacet, kKbSymbolValue, 115, 0},
    {113, 116, 114, kKbBoolean, 1, 0},
    {113, 118, kNoFacet, kKbInt, 16, 0},
    {113, 120, kNoFacet, kKbInt, 0, 0},
    {113, 127, kNoFacet, kKbBoolean, 0, 0},
    {113, 129, kNoFacet, kKbSymbolValue, 115, 0},
    {130, 56, kNoFacet, kKbFloat, 0, 0.0},
    {130, 56, 131, kKbBoolean, 1, 0},
    {133, 135, kNoFacet, kKbSymbolValue, 134, 0},
    {155, 156, 157, kKbInt, 1, 0},
    {155, 159, 157, kKbSymbolValue, 158, 0},
    {169, 57, kNoFacet, kKbFloat, 0, 30.0},
    {169, 129, kNoFacet, kKbSymbolValue, 169, 0},
    {183, 7, kNoFacet, kKbFloat, 0, -1.0},
    {189, 81, 90, kKbSymbolValue, 194, 0},
    {202, 206, 205, kKbInt, 0, 0},
    {202, 209, 207, kKbInt, 0, 0},
    {214, 17, 157, kKbSymbolValue, 216, 0},
    {214, 190, 191, kKbBoolean, 1, 0},
    {218, 190, 191, kKbBoolean, 1, 0},
    {219, 3, kNoFacet, kKbFloat, 0, 2.01},
    {219, 14, kNoFacet, kKbFloat, 0, 500.0},
    {219, 71, 224, kKbSymbolValue, 223, 0},
    {219, 228, 131, kKbBoolean, 0, 0},
    {219, 231, kNoFacet, kKbSymbolValue, 139, 0},
    {219, 231, 234, kKbInt, 60, 0},
    {219, 231, 235, kKbInt, 69, 0},
    {248, 149, kNoFacet, kKbInt, 4, 0},
    {257, 51, kNoFacet, kKbFloat, 0, 0.0},
};

TEST_F(SeededStore, SlotsAndFacetsHoldTheirValues) { ExpectValues(kValueRows); }

// Lists: object, slot, and the entries (or INT values) in order.

TEST_F(SeededStore, ListsHoldTheirValuesInOrder) {
  const ListRow rows[] = {
      // Phase 9 appends five entries to the list that phase 1 started.
      {113, 128, true, {116, 118, 120, 123, 125, 127, 961, 962, 963, 964, 965}},
      {130, 132, true, {56}},
      {179, 150, false, {3, 6, 9}},
      {189, 160, true, {198, 199, 200, 201}},
      {219, 160, true, {236, 237, 238}},
      {248, 150, false, {1, 4}},
      {254, 160, true, {255}},
  };
  ExpectLists(rows);
}

TEST_F(SeededStore, CatalogueClassOwnsItsSlotsWithTheFacetSet) {
  KbObject* catalogue = Object(1);
  ASSERT_NE(catalogue, nullptr);
  for (int k = 3; k <= 111; ++k) {
    EXPECT_GE(FindOwnSlot(catalogue, N(k)), 0) << N(k);
    EXPECT_EQ(GetFacetValue(catalogue, N(k), N(2)), 1) << N(k);
  }
}

TEST_F(SeededStore, TriconnectionClassHasItsBox) {
  ExpectBox(Object(names::kSeedTriconnection), 0, 0, 12288, 12288);
}

TEST_F(SeededStore, SecondCallReturnsZeroAndChangesNothing) {
  const int objects = ObjectTableCount();
  const std::size_t created = g_created.size();
  EXPECT_EQ(SeedKnowledgeBase(), 0);
  EXPECT_EQ(WatchedStoreCallbacks::SeedThroughLibrary(), 0);
  EXPECT_EQ(ObjectTableCount(), objects);
  EXPECT_EQ(g_created.size(), created);
}

}  // namespace
