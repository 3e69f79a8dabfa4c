// A fresh store seeded through libvaldris with the program's real callbacks, recorded on the
// way: the objects, slots, facets, values and boxes of the first two phases, one creation per
// name, and a second call that changes nothing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kb/kb_context.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/seed_names.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "valdris/valdris.h"

namespace {

const char* N(int k) { return names::SeedNameText(k); }

std::vector<std::string> g_created;
int g_seed_result = -1;

KbObjectHead* RecordingCreate(const char* name, const char* const* parents) {
  g_created.push_back(name);
  return KbSeedCallbacksOfStore().create(name, parents);
}

class SeededStore : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    previous_ = platform::SetMessageBoxService(&boxes_);
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    const KbSeedCallbacks& cb = KbSeedCallbacksOfStore();
    g_seed_result = DLLInitKB(cb.find, RecordingCreate, cb.set_slot, cb.add_value, cb.set_facet,
                              cb.set_slot_real, cb.set_facet_real, Kb().predefined);
  }
  static void TearDownTestSuite() {
    ShutdownKnowledgeBase();
    platform::SetMessageBoxService(previous_);
  }

  static KbObject* Object(int k) { return FindObject(N(k)); }

  static inline platform::testing::ScriptedMessageBox boxes_;
  static inline platform::MessageBoxService* previous_ = nullptr;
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
  struct Row {
    int object, parent;  // parent -1: directly under the root
  } rows[] = {
      {0, -1},    {112, -1},  {153, -1},  {1, 0},     {113, 112}, {130, 112}, {133, 112},
      {136, 112}, {138, 112}, {139, 112}, {141, 112}, {143, 112}, {145, 112}, {147, 112},
      {148, 147}, {154, 153}, {155, 153}, {162, 112}, {169, 112}, {179, 112}, {183, 112},
      {189, 183}, {202, 112}, {210, 112}, {214, 210}, {218, 210}, {219, 112}, {246, 112},
      {248, 147}, {250, 147}, {254, 155}, {257, 112},
  };
  for (const Row& row : rows) {
    KbObject* object = Object(row.object);
    ASSERT_NE(object, nullptr) << N(row.object);
    ASSERT_EQ(object->parent_count, 1) << N(row.object);
    EXPECT_STREQ(object->parents[0]->name, row.parent < 0 ? kRootName : N(row.parent))
        << N(row.object);
  }
}

TEST_F(SeededStore, NoNameIsCreatedTwice) {
  std::set<std::string> seen;
  for (const std::string& name : g_created) EXPECT_TRUE(seen.insert(name).second) << name;
  // DUMMY_OBJ and the objects of the ten phases.
  EXPECT_EQ(g_created.size(), 155u);
}

// Slot and facet values, one row each: object, slot, facet (-1: the slot's own value), type,
// and the expected value (INT, BOOLEAN, a SYMBOL's entry, or a real).
struct ValueRow {
  int object, slot, facet, type;
  long long number;
  double real;
};

constexpr int kNoFacet = -1;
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

TEST_F(SeededStore, SlotsAndFacetsHoldTheirValues) {
  for (const ValueRow& row : kValueRows) {
    KbObject* object = Object(row.object);
    ASSERT_NE(object, nullptr);
    const std::string where = std::string(N(row.object)) + "." + N(row.slot) +
                              (row.facet >= 0 ? std::string(".") + N(row.facet) : "");
    if (row.type == kKbFloat) {
      EXPECT_EQ(GetSlotReal(object, N(row.slot)), row.real) << where;
      continue;
    }
    const KbValue value = row.facet >= 0 ? GetFacetValue(object, N(row.slot), N(row.facet))
                                         : GetSlotValue(object, N(row.slot));
    if (row.type == kKbSymbolValue)
      EXPECT_STREQ(reinterpret_cast<const char*>(value), N(static_cast<int>(row.number))) << where;
    else
      EXPECT_EQ(value, row.number) << where;
  }
}

// Lists: object, slot, and the entries (or INT values) in order.
struct ListRow {
  int object, slot;
  bool symbols;
  std::vector<long long> items;
};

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
  for (const ListRow& row : rows) {
    KbObject* object = Object(row.object);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(GetSlotValueCount(object, N(row.slot)), static_cast<int>(row.items.size()))
        << N(row.object) << "." << N(row.slot);
    for (std::size_t i = 0; i < row.items.size(); ++i) {
      const KbValue value = GetSlotListValue(object, N(row.slot), static_cast<int>(i));
      if (row.symbols)
        EXPECT_STREQ(reinterpret_cast<const char*>(value), N(static_cast<int>(row.items[i])));
      else
        EXPECT_EQ(value, row.items[i]);
    }
  }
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
  KbObject* junction = Object(names::kSeedTriconnection);
  ASSERT_NE(junction, nullptr);
  EXPECT_EQ(junction->box[0], 0);
  EXPECT_EQ(junction->box[1], 0);
  EXPECT_EQ(junction->box[2], 12288);
  EXPECT_EQ(junction->box[3], 12288);
}

TEST_F(SeededStore, SecondCallReturnsZeroAndChangesNothing) {
  const int objects = ObjectTableCount();
  const std::size_t created = g_created.size();
  EXPECT_EQ(SeedKnowledgeBase(), 0);
  const KbSeedCallbacks& cb = KbSeedCallbacksOfStore();
  EXPECT_EQ(DLLInitKB(cb.find, RecordingCreate, cb.set_slot, cb.add_value, cb.set_facet,
                      cb.set_slot_real, cb.set_facet_real, Kb().predefined),
            0);
  EXPECT_EQ(ObjectTableCount(), objects);
  EXPECT_EQ(g_created.size(), created);
}

}  // namespace
