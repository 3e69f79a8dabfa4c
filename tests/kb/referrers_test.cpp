/*
 * Checks the back references of the store: each object lists the holders whose values point at it,
 * so that deleting it can clear those values. ExpectReferrersExact rebuilds these lists from the
 * slots and facets alone and compares them with the stored ones. The tests run it after direct
 * writes, after copy-down of inherited values, and after random edits followed by deletion of all
 * the objects they made.
 */
#include <algorithm>
#include <map>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "kb/kb_value.h"
#include "tests/kb/kb_fixture.h"

namespace {

KbValue Word(const void* p) { return kb::WordOf(p); }

// Counts, from the values themselves, how many OBJECT values each object is the target of,
// and checks that every referrer list holds exactly those holders.
// The nil object stands for no object and keeps no referrers.
void ExpectReferrersExact() {
  // A multiset, because a holder is entered once for each value: a list [b, b] in one object makes
  // that object a referrer of b twice.
  std::map<const KbObject*, std::multiset<const KbObject*>> expected;
  for (int t = 0; t < ObjectTableCount(); ++t) {
    KbObject* holder = ObjectTableEntry(t);
    for (int s = 0; s < holder->slot_count; ++s) {
      const KbSlot* slot = holder->slots[s];
      const int count = GetValueCount(slot);
      for (int f = 0; f < slot->facet_count; ++f) {
        const KbFacet* facet = slot->facets[f];
        if (facet->type != kKbObjectValue) continue;
        // Facet 0 is the slot's value facet, the only one that can hold a list. A negative count
        // means a single value, which the other branch reads directly like any further facet.
        if (f == 0 && count >= 0) {
          const KbValue* elements = kb::ElementsOf(facet);
          for (int i = 0; i < count; ++i)
            if (elements[i] && elements[i] != Word(KbNil()))
              expected[kb::PointerOf<const KbObject>(elements[i])].insert(holder);
        } else if (facet->value && facet->value != Word(KbNil())) {
          expected[kb::PointerOf<const KbObject>(facet->value)].insert(holder);
        }
      }
    }
  }
  for (int t = 0; t < ObjectTableCount(); ++t) {
    const KbObject* target = ObjectTableEntry(t);
    // The order of the stored list does not matter, but the number of times each holder appears
    // does.
    std::multiset<const KbObject*> actual(target->referrers,
                                          target->referrers + target->referrer_count);
    // For an object nothing points at, the lookup makes an empty set, so stale referrers fail here
    // too. That includes nil, which is never entered as a target above.
    EXPECT_EQ(actual, expected[target]) << target->name;
    expected.erase(target);
  }
  // Each object in the table has had its entry erased, so what remains belongs to targets outside
  // the table.
  EXPECT_TRUE(expected.empty()) << "a value points at an object that is not in the table";
}

using ReferrersTest = KbTest;

TEST_F(ReferrersTest, DeletingTheTargetClearsTheValue) {
  KbObject* a = CreateObject("A", nullptr);
  KbObject* b = CreateObject("B", nullptr);
  SetSlotValue(a, "link", kKbObjectValue, Word(b));
  // The link must be entered before the deletion, or the cleared value below would prove nothing
  // about referrers.
  EXPECT_EQ(b->referrer_count, 1);
  DeleteObject(b);
  EXPECT_EQ(GetSlotValue(a, "link"), 0);
  ExpectReferrersExact();
}

TEST_F(ReferrersTest, EveryWriterEntersAndWithdrawsReferrers) {
  KbObject* a = CreateObject("A", nullptr);
  KbObject* b = CreateObject("B", nullptr);
  KbObject* c = CreateObject("C", nullptr);
  SetFacetValue(a, "f", "to", kKbObjectValue, Word(b));
  InsertSlotValue(a, "list", 0, kKbObjectValue, Word(b));
  AddSlotValue(a, "list", 0, kKbObjectValue, Word(c));
  // Overwriting element 0 has to withdraw b and enter c; b keeps its referrer from facet "to" of
  // slot "f".
  SetSlotListValue(a, "list", 0, kKbObjectValue, Word(c));
  ExpectReferrersExact();
  SetSlotValue(a, "list", kKbInt, 1);  // the list goes, and with it its referrers
  // Changing a facet's type from OBJECT to INT must withdraw the referrer just as replacing a list
  // does. After this neither b nor c is pointed at.
  SetFacetValue(a, "f", "to", kKbInt, 0);
  ExpectReferrersExact();
  EXPECT_EQ(b->referrer_count, 0);
  EXPECT_EQ(c->referrer_count, 0);

  // Copy-down of an inherited OBJECT value makes the instance a referrer too.
  SetSlotValue(c, "link", kKbObjectValue, Word(b));
  KbObject* i = CreateInstance("C");
  // The instance inherits "link" until this call gives it a slot of its own. The copied value is a
  // second pointer to b, so the count goes from 1 to 2.
  GetOwnSlot(i, "link");
  EXPECT_EQ(b->referrer_count, 2);
  ExpectReferrersExact();
  DeleteFacet(i->slots[0], 0);  // the value facet stays
  SetFacetValue(i, "link", "extra", kKbObjectValue, Word(a));
  // Removing a whole facet is another way for an OBJECT value to vanish, and it must withdraw the
  // instance from the referrers of a.
  DeleteFacet(i->slots[0], FindFacet(i->slots[0], "extra"));
  ExpectReferrersExact();
}

// Random edits, then deletion in random order: under AddressSanitizer a walk of a freed
// object fails the test, and the referrer lists are checked after every step.
TEST_F(ReferrersTest, RandomEditsThenDeletionInAnyOrder) {
  // Fixed seeds make a failing sequence repeatable. Each round ends with only ROOT and nil left,
  // so the next can use the same names again.
  for (unsigned seed = 1; seed <= 8; ++seed) {
    std::mt19937 random(seed);
    std::vector<KbObject*> objects;
    for (int i = 0; i < 12; ++i)
      objects.push_back(CreateObject(("n" + std::to_string(i)).c_str(), nullptr));
    // The first four classes, n0 to n3, get one instance each, for 16 objects in all. Deletion
    // then also meets classes whose instances are still alive.
    for (int i = 0; i < 4; ++i) objects.push_back(CreateInstance(objects[i]->name));
    // Holder and target are drawn independently, so an object can come to point at itself.
    auto pick = [&] { return objects[random() % objects.size()]; };
    const char* slots[] = {"s0", "s1", "s2"};
    for (int step = 0; step < 300; ++step) {
      KbObject* holder = pick();
      // About one target in five is nil, so writes that must leave no referrer are mixed in with
      // the others.
      KbObject* target = random() % 5 == 0 ? KbNil() : pick();
      const char* slot = slots[random() % 3];
      switch (random() % 8) {
        case 0:
          SetSlotValue(holder, slot, kKbObjectValue, Word(target));
          break;
        case 1:
          AddSlotValue(holder, slot, 0, kKbObjectValue, Word(target));
          break;
        case 2:
          InsertSlotValue(holder, slot, 0, kKbObjectValue, Word(target));
          break;
        case 3:
          // The index is drawn without looking at the slot, so it can lie past the end of the list
          // or meet a slot that holds no list.
          SetSlotListValue(holder, slot, random() % 3, kKbObjectValue, Word(target));
          break;
        case 4:
          RemoveSlotValue(holder, slot, random() % 3);
          break;
        case 5:
          SetFacetValue(holder, slot, "peer", kKbObjectValue, Word(target));
          break;
        case 6:
          // An integer over a value or list of objects forces the old referrers out in the middle
          // of the sequence.
          SetSlotValue(holder, slot, kKbInt, step);
          break;
        case 7:
          GetOwnSlot(holder, slot);
          break;
      }
    }
    ExpectReferrersExact();
    std::shuffle(objects.begin(), objects.end(), random);
    for (KbObject* o : objects) {
      DeleteObject(o);
      // Checked after each deletion, because a dead holder left in a survivor's list, or a value
      // still pointing at the dead object, would appear at once.
      ExpectReferrersExact();
    }
    ASSERT_EQ(ObjectTableCount(), 2);
  }
}

}  // namespace
