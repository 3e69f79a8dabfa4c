/*
 * Exercises how objects store, inherit and convert slot values, how a slot's facets follow its
 * value, and how a single value becomes a list. The tests build small class trees, write through
 * one call and read back through another, so that a wrong owner, type or shared pointer shows up
 * in the result. Values travel as KbValue words: integers directly, while strings, symbols,
 * objects and doubles go as addresses. Most checks therefore turn on who holds the memory behind a
 * word and on what a refused call returns.
 */
#include <string>

#include "names/predefined_symbols.h"
#include "kb/kb_value.h"
#include "tests/kb/kb_fixture.h"

namespace {

class SlotsTest : public KbTest {
 protected:
  // The parent list ends at an empty string, so without a parent the first entry already ends it
  // and CreateObject gets an empty list.
  KbObject* Class(const char* name, const char* parent = nullptr) {
    const char* parents[] = {parent ? parent : "", ""};
    return CreateObject(name, parents);
  }
  static KbValue Word(const void* p) { return kb::WordOf(p); }
  // Takes a reference because the word is the double's address: a temporary cannot bind here, so
  // the variable outlives the call that reads it.
  static KbValue Real(double& d) { return kb::WordOf(&d); }
};

TEST_F(SlotsTest, InstanceInheritsUntilItWrites) {
  KbObject* k = Class("K");
  SetSlotValue(k, "s", kKbInt, 5);
  KbObject* i = CreateInstance("K");
  EXPECT_EQ(GetSlotValue(i, "s"), 5);
  // Reading the inherited 5 must not have copied the slot down; -1 means that i has no slot of its
  // own. Only the write of 7 creates one, and K keeps its 5.
  EXPECT_EQ(FindOwnSlot(i, "s"), -1);
  SetSlotValue(i, "s", kKbInt, 7);
  EXPECT_EQ(GetSlotValue(i, "s"), 7);
  EXPECT_GE(FindOwnSlot(i, "s"), 0);
  EXPECT_EQ(GetSlotValue(k, "s"), 5);
  EXPECT_EQ(GetSlotValue(i, "unknown_name"), 0);
  EXPECT_EQ(GetSlotValue(nullptr, "s"), 0);
}

TEST_F(SlotsTest, DepthFirstThroughSeveralParentsAndHiddenByNull) {
  Class("P1");
  KbObject* g = Class("G");
  Class("P2", "G");
  SetSlotValue(g, "s", kKbInt, 9);
  // P1 is searched first and has no s, then P2, then P2's parent G, where 9 is found.
  const char* both[] = {"P1", "P2", ""};
  KbObject* o = CreateObject("O", both);
  EXPECT_EQ(GetSlotValue(o, "s"), 9);  // through P2's parent
  KbObject* owner = nullptr;
  EXPECT_GE(FindSlotOrInherited(o, "s", &owner), 0);
  EXPECT_EQ(owner, g);
  SetSlotValue(FindObject("P1"), "s", kKbInt, 0);  // an own slot hides, even holding null
  EXPECT_EQ(GetSlotValue(o, "s"), 0);
  // The index is what tells a slot holding null from a missing one, since GetSlotValue gives 0 for
  // both.
  EXPECT_GE(FindSlotOrInherited(o, "s", &owner), 0);
  EXPECT_EQ(owner, FindObject("P1"));
}

TEST_F(SlotsTest, NeverInheritedSlotsReadAsMissing) {
  KbObject* k = Class("K");
  // The class really holds 4 under each of these names, so a lookup that followed the parents
  // would return 4 and a type instead of -1 and zeros.
  for (int index :
       {names::kSymPortList, names::kSymOwner, names::kSymGeometryX1, names::kSymSegmentIndex}) {
    const char* name = PredefinedSymbol(index);
    SetSlotValue(k, name, kKbInt, 4);
    KbObject* i = CreateInstance("K");
    EXPECT_EQ(FindSlotOrInherited(i, name, nullptr), -1) << name;
    EXPECT_EQ(GetSlotValue(i, name), 0) << name;
    EXPECT_EQ(GetSlotValueType(i, name), 0) << name;
  }
  KbObject* i = CreateInstance("K");
  // The counterpart: a name outside that group still reaches the same instance through K.
  SetSlotValue(k, "ordinary", kKbInt, 4);
  EXPECT_EQ(GetSlotValue(i, "ordinary"), 4);
}

TEST_F(SlotsTest, CopyDownCopiesEveryFacetAndOwnsItsCopies) {
  KbObject* k = Class("K");
  double d = 1.25;
  SetSlotValue(k, "s", kKbString, Word("text"));
  SetFacetValue(k, "s", "unit", kKbSymbolValue, Word("bar"));
  SetFacetValue(k, "s", "limit", kKbFloat, Real(d));
  KbObject* i = CreateInstance("K");
  // GetOwnSlot gives i its own copy of the inherited slot. The three facets are the value itself,
  // unit and limit.
  KbSlot* own = GetOwnSlot(i, "s");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->facet_count, 3);
  EXPECT_NE(GetSlotValue(i, "s"), GetSlotValue(k, "s"));  // a copy of its own
  EXPECT_STREQ(kb::PointerOf<const char>(GetSlotValue(i, "s")), "text");
  EXPECT_EQ(GetFacetValue(i, "s", "unit"), GetFacetValue(k, "s", "unit"));  // symbols are shared
  EXPECT_DOUBLE_EQ(GetFacetReal(i, "s", "limit"), 1.25);
  // The double behind limit must have been copied too: with a shared address, writing 2.0 through
  // i would also change K's 1.25.
  SetFacetReal(i, "s", "limit", 2.0);
  EXPECT_DOUBLE_EQ(GetFacetReal(k, "s", "limit"), 1.25);
  EXPECT_EQ(GetOwnSlot(i, "nowhere"), nullptr);
}

// The slot and its facet may come from different ancestors. i finds s in B, B has no f, and the
// search goes on to A, whose s carries f with 3. HasFacet asks only about the slot found first,
// hence 0 for i, whereas HasSlot counts an inherited slot and hands out its value.
TEST_F(SlotsTest, FacetsInheritFromTheHoldersParents) {
  KbObject* a = Class("A");
  KbObject* b = Class("B", "A");
  SetSlotValue(b, "s", kKbInt, 1);  // B holds s, without facet f
  SetFacetValue(a, "s", "f", kKbInt, 3);
  KbObject* i = CreateInstance("B");
  EXPECT_EQ(GetFacetValue(i, "s", "f"), 3);
  EXPECT_EQ(HasFacet(i, "s", "f"), 0);  // the holder itself lacks it
  EXPECT_EQ(HasFacet(a, "s", "f"), 1);
  KbValue out = 0;
  EXPECT_EQ(HasSlot(i, "s", &out), 1);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(HasSlot(i, "t", &out), 0);
}

TEST_F(SlotsTest, TypedValueConversions) {
  KbObject* o = Class("O");
  double one = 1.0;
  SetSlotValue(o, "f", kKbFloat, Real(one));
  SetSlotValue(o, "f", kKbInt, 250);  // an INT written to a FLOAT slot is taken in hundredths
  EXPECT_EQ(GetSlotValueType(o, "f"), kKbFloat);
  // 250 / 100 = 2.5; the slot keeps its FLOAT type although the write said INT.
  EXPECT_DOUBLE_EQ(GetSlotReal(o, "f"), 2.5);

  // FLOAT reads and writes never take another type's word for a pointer.
  SetSlotValue(o, "i", kKbInt, 12345);
  EXPECT_DOUBLE_EQ(GetSlotReal(o, "i"), 0.0);
  // Unlike the INT write above, a real write changes the slot's type, and it returns the value
  // stored.
  EXPECT_DOUBLE_EQ(SetSlotReal(o, "i", 3.5), 3.5);
  EXPECT_EQ(GetSlotValueType(o, "i"), kKbFloat);
  EXPECT_DOUBLE_EQ(GetSlotReal(o, "i"), 3.5);
  SetSlotValue(o, "str", kKbString, Word("abc"));
  SetSlotReal(o, "str", 4.0);
  EXPECT_DOUBLE_EQ(GetSlotReal(o, "str"), 4.0);

  // The temporary string is gone after this statement, so the slot has to hold the interned text.
  // InternSymbol with 0 only looks a name up and adds nothing itself.
  SetSlotValue(o, "sym", kKbSymbolValue, Word(std::string("closed").c_str()));
  EXPECT_EQ(GetSlotValue(o, "sym"), Word(InternSymbol("closed", 0)));

  // The two by-name writers differ on an unknown object: the real one returns 0.0 and creates
  // nothing, the value one creates the object under the root.
  EXPECT_DOUBLE_EQ(SetSlotRealByName("nobody", "f", 1.0), 0.0);
  EXPECT_EQ(FindObject("nobody"), nullptr);
  EXPECT_NE(SetSlotValueByName("somebody", "f", kKbInt, 1), nullptr);
  EXPECT_EQ(FindObject("somebody")->parents[0], KbRoot());
}

TEST_F(SlotsTest, StringsAreCopiedByEveryWriter) {
  KbObject* o = Class("O");
  std::string text = "caller's";
  SetSlotValue(o, "a", kKbString, Word(text.c_str()));
  SetFacetValue(o, "b", "f", kKbString, Word(text.c_str()));
  InsertSlotValue(o, "c", 0, kKbString, Word(text.c_str()));
  AddSlotValue(o, "d", 0, kKbHeapString, Word(text.c_str()));
  // Both texts are eight characters long, so the assignment can reuse the buffer, and a writer
  // that had kept the caller's pointer would now read "changed!".
  text = "changed!";
  EXPECT_STREQ(kb::PointerOf<const char>(GetSlotValue(o, "a")), "caller's");
  EXPECT_STREQ(kb::PointerOf<const char>(GetFacetValue(o, "b", "f")), "caller's");
  EXPECT_STREQ(kb::PointerOf<const char>(GetSlotListValue(o, "c", 0)), "caller's");
  EXPECT_STREQ(kb::PointerOf<const char>(GetSlotListValue(o, "d", 0)), "caller's");
  // Handing back the word just read replaces the value with itself.
  SetSlotValue(o, "a", kKbString, GetSlotValue(o, "a"));
  // The word handed back points at the slot's own text, so the writer must take its copy before it
  // releases the old value.
  EXPECT_STREQ(kb::PointerOf<const char>(GetSlotValue(o, "a")), "caller's");
}

TEST_F(SlotsTest, ListsFromSingleValues) {
  KbObject* o = Class("O");
  SetSlotValue(o, "three", kKbInt, 3);
  // Adding to a single value turns the slot into a list with the old value as element 0: 3, then
  // 8. Index 2 is past the end and reads as 0.
  AddSlotValue(o, "three", 0, kKbInt, 8);
  EXPECT_EQ(GetSlotValueCount(o, "three"), 2);
  EXPECT_EQ(GetSlotListValue(o, "three", 0), 3);
  EXPECT_EQ(GetSlotListValue(o, "three", 1), 8);
  EXPECT_EQ(GetSlotListValue(o, "three", 2), 0);

  SetSlotValue(o, "zero", kKbInt, 0);
  // A single null value is not carried over, so the list starts with the 8 and has one element
  // rather than two.
  AddSlotValue(o, "zero", 0, kKbInt, 8);
  EXPECT_EQ(GetSlotValueCount(o, "zero"), 1);
  EXPECT_EQ(GetSlotListValue(o, "zero", 0), 8);

  SetSlotValue(o, "three", kKbInt, 4);  // a single value again
  // -1 means that the slot holds no list; index 0 still reads the single value.
  EXPECT_EQ(GetSlotValueCount(o, "three"), -1);
  EXPECT_EQ(GetSlotListValue(o, "three", 0), 4);
  EXPECT_EQ(GetSlotListValue(o, "three", 1), 0);
}

TEST_F(SlotsTest, InsertOverwriteAndRemove) {
  KbObject* o = Class("O");
  for (int v : {10, 30}) AddSlotValue(o, "l", 0, kKbInt, v);
  // Inserting at 1 turns 10, 30 into 10, 20, 30. Position 3 then equals the count, which is
  // allowed and appends 40.
  InsertSlotValue(o, "l", 1, kKbInt, 20);
  InsertSlotValue(o, "l", 3, kKbInt, 40);
  EXPECT_EQ(InsertSlotValue(o, "l", 9, kKbInt, 99), nullptr);  // beyond the end: refused
  ASSERT_EQ(GetSlotValueCount(o, "l"), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GetSlotListValue(o, "l", i), (i + 1) * 10);

  // Success returns the element count, here 4. An index equal to the count gives 0, as this call
  // does not append, and a missing slot gives -1.
  EXPECT_EQ(SetSlotListValue(o, "l", 2, kKbInt, 33), 4);
  EXPECT_EQ(SetSlotListValue(o, "l", 4, kKbInt, 50), 0);
  EXPECT_EQ(SetSlotListValue(o, "none", 0, kKbInt, 50), -1);
  EXPECT_EQ(GetSlotListValue(o, "l", 2), 33);

  // Returns how many elements remain. 0 is ambiguous: it comes back for an index out of range as
  // well as after the last element is removed.
  EXPECT_EQ(RemoveSlotValue(o, "l", 0), 3);
  EXPECT_EQ(GetSlotListValue(o, "l", 0), 20);
  EXPECT_EQ(RemoveSlotValue(o, "l", 7), 0);
  EXPECT_EQ(RemoveSlotValue(o, "none", 0), -1);
  RemoveSlotValue(o, "l", 0);
  RemoveSlotValue(o, "l", 0);
  EXPECT_EQ(RemoveSlotValue(o, "l", 0), 0);  // the only element: the slot goes
  EXPECT_EQ(GetSlotValueCount(o, "l"), -1);
  EXPECT_EQ(FindOwnSlot(o, "l"), -1);
}

TEST_F(SlotsTest, ListIsBoundedAndRefusesWithoutLeaking) {
  KbObject* o = Class("O");
  for (int i = 0; i < kMaxListElements; ++i) AddSlotValue(o, "l", 0, kKbInt, i + 1);
  ASSERT_EQ(GetSlotValueCount(o, "l"), kMaxListElements);
  KbObject* target = Class("T");
  AddSlotValue(o, "s", 0, kKbObjectValue, Word(target));
  for (int i = 1; i < kMaxListElements; ++i) AddSlotValue(o, "s", 0, kKbObjectValue, Word(target));
  // The target counts one referrer per list element, even though every element names the same
  // object.
  ASSERT_EQ(target->referrer_count, kMaxListElements);
  EXPECT_EQ(AddSlotValue(o, "l", 0, kKbString, Word("x")), nullptr);
  EXPECT_EQ(AddSlotValue(o, "s", 0, kKbObjectValue, Word(target)), nullptr);
  EXPECT_EQ(GetSlotValueCount(o, "l"), kMaxListElements);
  EXPECT_EQ(target->referrer_count, kMaxListElements);  // no entry without a value
  EXPECT_FALSE(boxes_.asked().empty());
}

TEST_F(SlotsTest, ListElementsKeepOneOwningType) {
  KbObject* o = Class("O");
  AddSlotValue(o, "l", 0, kKbInt, 1);
  // Strings and floats have storage of their own behind the word, so they may not join a list of
  // plain integers, neither by adding nor by overwriting.
  EXPECT_EQ(AddSlotValue(o, "l", 0, kKbString, Word("x")), nullptr);
  EXPECT_EQ(SetSlotListValue(o, "l", 0, kKbFloat, 0), 0);
  EXPECT_NE(AddSlotValue(o, "l", 0, kKbBoolean, 1), nullptr);  // plain words mix freely
  EXPECT_EQ(GetSlotValueCount(o, "l"), 2);
}

TEST_F(SlotsTest, ReadCacheNeverGoesStale) {
  KbObject* o = Class("O");
  for (int v : {1, 2, 3}) AddSlotValue(o, "l", 0, kKbInt, v);
  EXPECT_EQ(GetSlotListValue(o, "l", 0), 1);
  EXPECT_EQ(GetSlotListValue(o, "l", 2), 3);  // from the cache
  EXPECT_EQ(GetSlotListValue(o, "l", 0), 1);
  SetSlotListValue(o, "l", 2, kKbInt, 9);
  EXPECT_EQ(GetSlotListValue(o, "l", 2), 9);
  EXPECT_EQ(GetSlotListValue(o, "l", 0), 1);
  RemoveSlotValue(o, "l", 0);
  // The list is now 2, 9. A position remembered from before the removal would still find the 9
  // here.
  EXPECT_EQ(GetSlotListValue(o, "l", 2), 0);

  // A new object in the deleted one's record, with a list of the same name.
  EXPECT_EQ(GetSlotListValue(o, "l", 0), 2);
  // The cache was last used for o's list. If it outlived the object, element 1 of p's one-element
  // list would read as 9 instead of 0.
  DeleteObject(o);
  KbObject* p = Class("P");
  AddSlotValue(p, "l", 0, kKbInt, 7);
  EXPECT_EQ(GetSlotListValue(p, "l", 1), 0);
  EXPECT_EQ(GetSlotValueCount(p, "l"), 1);
}

TEST_F(SlotsTest, SlotsStaySortedAndBounded) {
  KbObject* o = Class("O");
  for (int i = 0; i < 300; ++i) SetSlotValue(o, ("s" + std::to_string(i)).c_str(), kKbInt, i + 1);
  // Slots s0 to s254 fit and the last 45 writes are dropped. The order checked next is that of the
  // name pointers, not of the texts.
  EXPECT_EQ(o->slot_count, 255);
  for (int i = 1; i < o->slot_count; ++i)
    EXPECT_LT(reinterpret_cast<uintptr_t>(o->slots[i - 1]->name),
              reinterpret_cast<uintptr_t>(o->slots[i]->name));
  for (int i = 0; i < 255; ++i)
    EXPECT_EQ(GetSlotValue(o, ("s" + std::to_string(i)).c_str()), i + 1);
  // DeleteSlot returns the remaining count, so an index out of range shows as an unchanged 255.
  EXPECT_EQ(DeleteSlot(o, 999), 255);
  EXPECT_EQ(DeleteSlot(o, 0), 254);
}

TEST_F(SlotsTest, FacetsAreBoundedAndTheValueFacetStays) {
  KbObject* o = Class("O");
  KbSlot* slot = AddSlot(o, "s");
  // The value facet takes place 0, so only 254 of these 300 fit. Deleting index 0 is ignored
  // because a slot must keep its value; index 1 can go.
  for (int i = 0; i < 300; ++i) AddFacet(slot, ("f" + std::to_string(i)).c_str());
  EXPECT_EQ(slot->facet_count, 255);
  DeleteFacet(slot, 0);
  EXPECT_EQ(slot->facet_count, 255);
  DeleteFacet(slot, 1);
  EXPECT_EQ(slot->facet_count, 254);
  EXPECT_EQ(slot->facets[0]->name, PredefinedSymbol(names::kSymValueFacet));
}

}  // namespace
