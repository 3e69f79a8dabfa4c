#pragma once
// The records of the knowledge base: objects, slots, facets and their typed values.
// They are plain structs taken from the record pools (record_pool.h); fields a record does not
// set are zero, since pool records are handed out zeroed.
#include <cstdint>

struct DrawPrimitive;

// An interned slot or facet name: one pointer per distinct text, compared by identity.
using KbSymbol = const char*;

// A facet's value word. Pointer-sized, since it holds pointers as often as numbers.
using KbValue = std::intptr_t;

enum KbValueType : int {
  kKbNone = 1,        // no value yet; the type of a new facet
  kKbHeapString = 2,  // char* owned by the facet, kept on the heap
  kKbInt = 3,
  kKbBoolean = 4,      // 0 or 1
  kKbObjectValue = 5,  // KbObject*, not owned; the holder is one of the target's referrers
  kKbRule = 6,         // KbObject* of a rule object, not owned
  kKbString = 7,       // char* owned by the facet (a CopyKbString copy)
  kKbFloat = 9,        // double* owned by the facet (a FLOAT record)
  kKbSymbolValue = 10  // KbSymbol, interned, never released
};

struct KbFacet {
  KbSymbol name;
  KbValue value;  // for the value facet of a list: the element array (KbValue*)
  int type;       // a KbValueType
};

struct KbSlot {
  KbSymbol name;
  KbFacet** facets;
  std::uint8_t facet_count;  // at least 1: facet 0 is the value facet
};

// The leading fields up to `box` are shared with the seeding library, which writes the box
// of a few seeded objects directly; keep their order.
struct KbObject {
  char* name;               // own copy (CopyKbString); ROOT's is the constant "ROOT"
  std::uint8_t sheet_row;   // 255 for ROOT and the nil object
  int mark;                 // 0 none, 1 selected, 4 internal
  int box[4];               // x1, y1, x2, y2 in 1/1024 units
  std::uint8_t class_code;  // ObjectKind; 255 = not yet classified
  int port_count;           // -1 = not yet counted
  int circuit_word_a;       // left at 0 here; the circuit code gives it a meaning
  int circuit_word_b;
  int table_index;         // where the object was last seen in the object table (a hint)
  DrawPrimitive* drawing;  // cached frame primitive, dropped whenever the slots change
  KbObject** parents;
  std::uint8_t parent_count;
  KbObject** children;
  int child_count;  // -1 marks an instance
  KbSlot** slots;   // sorted by the address of the slot's name symbol
  std::uint8_t slot_count;
  KbObject** referrers;  // one entry per OBJECT value that points here
  int referrer_count;
  int instance_count;
  int complete;  // 1 once creation has finished
  int update;    // set and read by the connection pass
};

// The byte-sized counts above hold at most this many entries.
inline constexpr int kKbMaxByteCount = 255;

// The seeding library writes the box of a few seeded objects through its own declaration of
// the leading fields: both must lay them out alike.
#include <cstddef>

#include "valdris/valdris.h"
static_assert(offsetof(KbObject, name) == offsetof(KbObjectHead, name));
static_assert(offsetof(KbObject, sheet_row) == offsetof(KbObjectHead, sheet_row));
static_assert(offsetof(KbObject, mark) == offsetof(KbObjectHead, mark));
static_assert(offsetof(KbObject, box) == offsetof(KbObjectHead, box));
