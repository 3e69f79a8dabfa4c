// The typed face: each C++ type writes its own type code, and a reader of another type gets
// nothing, never the word reinterpreted.
#include <optional>
#include <string>
#include <vector>

#include "kb/kb_value.h"
#include "kb/symbols.h"
#include "tests/kb/kb_fixture.h"

namespace {

// Each test starts with a fresh store from KbTest, so the tests can reuse names such as "O" and
// "A". Within one store, CreateObject gives back the existing object for a name already taken.
class KbValueTest : public KbTest {
 protected:
  // The parent list ends at an empty string. With no parent named, the first entry is already the
  // end mark, so the list is empty and CreateObject puts the new object under ROOT.
  KbObject* Class(const char* name, const char* parent = nullptr) {
    const char* parents[] = {parent ? parent : "", ""};
    return CreateObject(name, parents);
  }
};

// The C++ type of the argument alone picks the stored type code, and ReadSlot hands the value back
// only when its template type matches that code. The slots are written once and then checked three
// ways: by code, by matching read and by mismatched read.
TEST_F(KbValueTest, EachTypeWritesItsCodeAndReadsBackOnlyAsItself) {
  KbObject* o = Class("O");
  KbObject* other = Class("Other");
  kb::SetSlot(o, "i", 42);
  kb::SetSlot(o, "b", true);
  kb::SetSlot(o, "d", 0.1);
  kb::SetSlot(o, "s", "text");
  kb::SetSlot(o, "o", other);
  // The rule wraps the same object that slot "o" holds, so only the wrapper type can account for
  // the different codes, kKbObjectValue there and kKbRule here.
  kb::SetSlot(o, "r", kb::Rule{other});
  kb::SetSlot(o, "y", kb::Symbol{MakeSymbol("sym", 1)});

  EXPECT_EQ(GetSlotValueType(o, "i"), kKbInt);
  EXPECT_EQ(GetSlotValueType(o, "b"), kKbBoolean);
  EXPECT_EQ(GetSlotValueType(o, "d"), kKbFloat);
  EXPECT_EQ(GetSlotValueType(o, "s"), kKbString);
  EXPECT_EQ(GetSlotValueType(o, "o"), kKbObjectValue);
  EXPECT_EQ(GetSlotValueType(o, "r"), kKbRule);
  EXPECT_EQ(GetSlotValueType(o, "y"), kKbSymbolValue);

  EXPECT_EQ(kb::ReadSlot<int>(o, "i"), 42);
  EXPECT_EQ(kb::ReadSlot<bool>(o, "b"), true);
  // Exact equality is meant: 0.1 has no finite binary form, so it matches only if the full double
  // was kept, with no trip through float.
  EXPECT_EQ(kb::ReadSlot<double>(o, "d"), 0.1);
  EXPECT_STREQ(*kb::ReadSlot<const char*>(o, "s"), "text");
  EXPECT_EQ(kb::ReadSlot<KbObject*>(o, "o"), other);
  EXPECT_EQ(kb::ReadSlot<kb::Rule>(o, "r")->object, other);
  EXPECT_STREQ(kb::ReadSlot<kb::Symbol>(o, "y")->text, "sym");

  // Another type, or no slot at all: nothing.
  EXPECT_EQ(kb::ReadSlot<KbObject*>(o, "i"), std::nullopt);
  EXPECT_EQ(kb::ReadSlot<int>(o, "o"), std::nullopt);
  // An integer is not widened to a double on reading; 42 in "i" is simply not a FLOAT.
  EXPECT_EQ(kb::ReadSlot<double>(o, "i"), std::nullopt);
  EXPECT_EQ(kb::ReadSlot<const char*>(o, "y"), std::nullopt);
  EXPECT_EQ(kb::ReadSlot<int>(o, "missing"), std::nullopt);
  // A null object reads like a missing slot, so callers may pass a failed lookup straight on.
  EXPECT_EQ(kb::ReadSlot<int>(nullptr, "i"), std::nullopt);
  // SlotObject and SlotText return plain pointers, so for them "nothing" is nullptr and not an
  // empty optional.
  EXPECT_EQ(kb::SlotObject(o, "i"), nullptr);

  // Text reads STRING and SYMBOL alike.
  EXPECT_STREQ(kb::SlotText(o, "s"), "text");
  EXPECT_STREQ(kb::SlotText(o, "y"), "sym");
  EXPECT_EQ(kb::SlotText(o, "i"), nullptr);
}

// The caller's variables change after each store. A store that kept the caller's address would
// show "Xirst" and 7 in place of "first" and 2.5.
TEST_F(KbValueTest, StoreKeepsItsOwnCopies) {
  KbObject* o = Class("O");
  std::string text = "first";
  kb::SetSlot(o, "s", text);
  text[0] = 'X';
  EXPECT_STREQ(kb::SlotText(o, "s"), "first");
  double d = 2.5;
  kb::SetSlot(o, "d", d);
  d = 7;
  EXPECT_EQ(kb::ReadSlot<double>(o, "d"), 2.5);
  kb::SetSlot(o, "d", 3.5);  // FLOAT record written in place
  EXPECT_EQ(GetSlotReal(o, "d"), 3.5);
}

// The slot and its facets are written on class K only. The instance gets no write of its own, so
// each value read through it must come from K, and the type check holds for inherited facets as
// well.
TEST_F(KbValueTest, InheritedValuesAndFacets) {
  KbObject* k = Class("K");
  kb::SetSlot(k, "n", 5);
  kb::SetFacet(k, "n", "unit", "bar");
  kb::SetFacet(k, "n", "limit", 1.5);
  KbObject* i = CreateInstance("K");
  EXPECT_EQ(kb::ReadSlot<int>(i, "n"), 5);
  EXPECT_STREQ(*kb::ReadFacet<const char*>(i, "n", "unit"), "bar");
  EXPECT_EQ(kb::ReadFacet<double>(i, "n", "limit"), 1.5);
  EXPECT_EQ(kb::ReadFacet<int>(i, "n", "unit"), std::nullopt);
  EXPECT_EQ(kb::ReadFacet<int>(i, "n", "none"), std::nullopt);
}

// Follows one list through its edits: appending gives [a, b], inserting b at 0 gives [b, a, b],
// and setting element 2 gives [b, a, a].
TEST_F(KbValueTest, ListsTakeTypedElements) {
  KbObject* o = Class("O");
  KbObject* a = Class("A");
  KbObject* b = Class("B");
  kb::AppendSlot(o, "list", a);
  kb::AppendSlot(o, "list", b);
  EXPECT_EQ(GetSlotValueCount(o, "list"), 2);
  EXPECT_EQ(kb::ReadSlotElement<KbObject*>(o, "list", 0), a);
  EXPECT_EQ(kb::ReadSlotElement<KbObject*>(o, "list", 1), b);
  // The type check covers single elements too: index 1 exists, but it holds an object.
  EXPECT_EQ(kb::ReadSlotElement<int>(o, "list", 1), std::nullopt);
  kb::InsertSlot(o, "list", 0, b);
  EXPECT_EQ(kb::ReadSlotElement<KbObject*>(o, "list", 0), b);
  EXPECT_EQ(kb::SetSlotElement(o, "list", 2, a), 3);
  EXPECT_EQ(kb::ReadSlotElement<KbObject*>(o, "list", 2), a);

  kb::AppendSlot(o, "reals", 1.5);
  kb::AppendSlot(o, "reals", 2.5);
  EXPECT_EQ(kb::ReadSlotElement<double>(o, "reals", 1), 2.5);
  // An INT does not join a FLOAT list: the list keeps one owning type.
  EXPECT_EQ(kb::AppendSlot(o, "reals", 3), nullptr);
}

// ReadSlotElements returns a vector by value: empty for a missing slot or another element type,
// one entry for a slot with a single value, and otherwise the whole list in order, with duplicates
// kept.
TEST_F(KbValueTest, ElementWalkGivesOnlyElementsOfItsType) {
  KbObject* o = Class("O");
  KbObject* a = Class("A");
  KbObject* b = Class("B");
  using Objects = std::vector<KbObject*>;
  EXPECT_EQ(kb::ReadSlotElements<KbObject*>(o, "list"), Objects{});
  kb::SetSlot(o, "single", a);
  EXPECT_EQ(kb::ReadSlotElements<KbObject*>(o, "single"), Objects{a});
  kb::AppendSlot(o, "list", a);
  kb::AppendSlot(o, "list", b);
  kb::AppendSlot(o, "list", a);
  EXPECT_EQ(kb::ReadSlotElements<KbObject*>(o, "list"), (Objects{a, b, a}));
  // A list of another type is no list of objects: its words never read as pointers.
  kb::AppendSlot(o, "numbers", 4);
  kb::AppendSlot(o, "numbers", 5);
  EXPECT_EQ(kb::ReadSlotElements<KbObject*>(o, "numbers"), Objects{});
  EXPECT_EQ(kb::ReadSlotElements<int>(o, "numbers"), (std::vector<int>{4, 5}));

  // The element array the list's value facet holds is what the walk reads.
  const KbFacet* facet = FindSlotValueFacet(o, "list");
  // ElementsOf below needs a real facet, so a failed lookup ends the test here.
  ASSERT_NE(facet, nullptr);
  // The list is [a, b, a]. Index 1 is compared as a stored word and index 2 as a pointer, which
  // covers the conversion in both directions.
  EXPECT_EQ(kb::ElementsOf(facet)[1], kb::WordOf(b));
  EXPECT_EQ(kb::PointerOf<KbObject>(kb::ElementsOf(facet)[2]), a);
}

}  // namespace
