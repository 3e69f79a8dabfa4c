#pragma once
// Checks of what a seeded store holds, written as rows of name-table entries: which parent a
// class hangs under, what a slot or facet reads, and what a list holds in order.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "kb/kb_types.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/seed_names.h"

// The text of name-table entry k, and the object of that name in the store.
inline const char* N(int k) { return names::SeedNameText(k); }
inline KbObject* Object(int k) { return FindObject(N(k)); }

inline constexpr int kSlotValue = -1;  // in place of a facet: the slot's own value

// "object.slot" or "object.slot.facet", to say which row failed.
inline std::string Where(int object, int slot, int facet = kSlotValue) {
  return std::string(N(object)) + "." + N(slot) +
         (facet != kSlotValue ? std::string(".") + N(facet) : "");
}

// A class and its one parent; a parent below 0 is the root.
struct ParentRow {
  int object, parent;
};

inline void ExpectParents(std::span<const ParentRow> rows) {
  for (const ParentRow& row : rows) {
    KbObject* object = Object(row.object);
    ASSERT_NE(object, nullptr) << N(row.object);
    ASSERT_EQ(object->parent_count, 1) << N(row.object);
    EXPECT_STREQ(object->parents[0]->name, row.parent < 0 ? kRootName : N(row.parent))
        << N(row.object);
  }
}

// What a slot or facet reads: INT or BOOLEAN numbers, a SYMBOL's entry, a real, or no value.
enum Expect { kNumber, kSymbol, kReal, kNoValue };
inline constexpr int kAny = -1, kInherited = 0, kOwn = 1;

// One slot or facet value, written either way:
//   {object, slot, facet, store type, number, real}: INT or BOOLEAN `number`, a SYMBOL's entry
//     as `number`, or a FLOAT `real`;
//   {object, slot, facet, Expect, value, own}: the number, entry or real in `value`, and
//     whether the object must hold the slot itself (kOwn), must not (kInherited), or either.
struct ValueRow {
  constexpr ValueRow(int object_entry, int slot_entry, int facet_entry, int type,
                     long long number_read, double real_read)
      : object(object_entry),
        slot(slot_entry),
        facet(facet_entry),
        expect(type == kKbFloat         ? kReal
               : type == kKbSymbolValue ? kSymbol
                                        : kNumber),
        number(number_read),
        real(real_read) {}
  constexpr ValueRow(int object_entry, int slot_entry, int facet_entry, Expect what, double value,
                     int own_slot)
      : object(object_entry),
        slot(slot_entry),
        facet(facet_entry),
        expect(what),
        number(static_cast<long long>(value)),
        real(value),
        own(own_slot) {}

  int object, slot, facet;
  Expect expect;
  long long number;  // kNumber, or the entry for kSymbol
  double real;       // kReal
  int own = kAny;
};

inline void ExpectValues(std::span<const ValueRow> rows) {
  for (const ValueRow& row : rows) {
    KbObject* object = Object(row.object);
    ASSERT_NE(object, nullptr) << N(row.object);
    const bool facet = row.facet != kSlotValue;
    const std::string where = Where(row.object, row.slot, row.facet);
    if (row.own != kAny) {
      EXPECT_EQ(FindOwnSlot(object, N(row.slot)) >= 0, row.own == kOwn) << where;
    }
    if (row.expect == kReal) {
      EXPECT_EQ(facet ? GetFacetReal(object, N(row.slot), N(row.facet))
                      : GetSlotReal(object, N(row.slot)),
                row.real)
          << where;
      if (!facet) {
        EXPECT_EQ(GetSlotValueType(object, N(row.slot)), kKbFloat) << where;
      }
      continue;
    }
    const KbValue value = facet ? GetFacetValue(object, N(row.slot), N(row.facet))
                                : GetSlotValue(object, N(row.slot));
    switch (row.expect) {
      case kSymbol:
        EXPECT_STREQ(kb::PointerOf<const char>(value), N(static_cast<int>(row.number))) << where;
        break;
      case kNumber:
        EXPECT_EQ(value, static_cast<KbValue>(row.number)) << where;
        break;
      default:
        EXPECT_EQ(value, 0) << where;
    }
  }
}

// A list slot: the entries (symbols) or INT values it holds, in order.
struct ListRow {
  int object, slot;
  bool symbols;
  std::vector<long long> items;
};

inline void ExpectLists(std::span<const ListRow> rows) {
  for (const ListRow& row : rows) {
    KbObject* object = Object(row.object);
    ASSERT_NE(object, nullptr) << N(row.object);
    const std::string where = Where(row.object, row.slot);
    ASSERT_EQ(GetSlotValueCount(object, N(row.slot)), static_cast<int>(row.items.size())) << where;
    for (std::size_t i = 0; i < row.items.size(); ++i) {
      const KbValue value = GetSlotListValue(object, N(row.slot), static_cast<int>(i));
      if (row.symbols)
        EXPECT_STREQ(kb::PointerOf<const char>(value), N(static_cast<int>(row.items[i])))
            << where << "[" << i << "]";
      else
        EXPECT_EQ(value, row.items[i]) << where << "[" << i << "]";
    }
  }
}

// The box a seeded class was given, in 1/1024 units.
inline void ExpectBox(KbObject* object, int x1, int y1, int x2, int y2) {
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->box[0], x1) << object->name;
  EXPECT_EQ(object->box[1], y1) << object->name;
  EXPECT_EQ(object->box[2], x2) << object->name;
  EXPECT_EQ(object->box[3], y2) << object->name;
}
