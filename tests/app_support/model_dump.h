#pragma once
// The whole store as text: every object of the table with its row, mark, box, parents and every
// own slot with every facet, list elements one by one. Two dumps of one process are equal only
// when no value, link or list changed; pointer words (drawing lists, diagram lines) are given as
// they are, so a list that was freed and made again shows too.
#include <cstdio>
#include <sstream>
#include <string>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"

namespace model_dump {

inline std::string Word(int type, KbValue word) {
  char text[64];
  switch (type) {
    case kKbInt:
      return std::to_string(static_cast<long long>(word));
    case kKbBoolean:
      return word ? "T" : "F";
    case kKbFloat:
      if (!word) return "float(null)";
      std::snprintf(text, sizeof text, "%.17g", *kb::PointerOf<double>(word));
      return text;
    case kKbSymbolValue:
    case kKbString:
    case kKbHeapString: {
      const char* s = kb::PointerOf<const char>(word);
      return s ? "'" + std::string(s) + "'" : "null";
    }
    case kKbObjectValue:
    case kKbRule: {
      const KbObject* o = kb::PointerOf<const KbObject>(word);
      return o ? std::string("@") + o->name : "@null";
    }
    default:
      std::snprintf(text, sizeof text, "word(%d)%llx", type, static_cast<unsigned long long>(word));
      return text;
  }
}

inline std::string Facet(KbObject* object, const KbSlot* slot, const KbFacet* facet, bool value) {
  std::ostringstream out;
  out << facet->name << ":" << facet->type << "=";
  const int count = value ? GetSlotValueCount(object, slot->name) : -1;
  if (count < 0 || FindOwnSlot(object, slot->name) < 0) {
    out << Word(facet->type, facet->value);
  } else {
    const KbValue* elements = kb::ElementsOf(facet);
    out << "[";
    for (int i = 0; i < count; ++i)
      out << (i ? " " : "") << Word(facet->type, elements ? elements[i] : 0);
    out << "]";
  }
  return out.str();
}

// Every object of the table (entries from 0), in table order.
inline std::string Store() {
  std::ostringstream out;
  for (int i = 0; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o) {
      out << i << " (none)\n";
      continue;
    }
    out << i << " " << o->name << " row " << static_cast<int>(o->sheet_row) << " mark " << o->mark
        << " box " << o->box[0] << " " << o->box[1] << " " << o->box[2] << " " << o->box[3]
        << " parents";
    for (int p = 0; p < o->parent_count; ++p) out << " " << o->parents[p]->name;
    out << "\n";
    for (int s = 0; s < o->slot_count; ++s) {
      const KbSlot* slot = o->slots[s];
      out << "  " << slot->name;
      for (int f = 0; f < slot->facet_count; ++f)
        out << " " << Facet(o, slot, slot->facets[f], f == 0);
      out << "\n";
    }
  }
  return out.str();
}

}  // namespace model_dump
