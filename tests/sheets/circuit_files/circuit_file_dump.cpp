/*
 * Renders the objects of one sheet row as text, so that tests can compare two sheets, or one sheet
 * before and after a read, as strings. Dump walks the object table, writes class, short name, box
 * and mark, then the slots, with Value choosing the form by slot type. Addresses are replaced by
 * what they point to, and objects and slots are sorted by name, so neither memory layout nor
 * creation order affects the result.
 */
#include <map>
#include <sstream>

#include "kb/object_kind.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace circuit_file_test {
namespace {

// Drops the first four characters of longer names: "abcde" becomes "e", while "abcd" stays whole.
// Objects that differ only in that prefix therefore compare equal.
std::string ShortName(const KbObject* o) {
  if (!o) return "-";
  return std::strlen(o->name) > 4 ? o->name + 4 : o->name;
}

std::string Escaped(const char* text) {
  std::ostringstream out;
  // Read as unsigned so that a byte such as 0xE4 prints as \xe4 instead of a negative number. The
  // text must not be null.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p < 32 || *p >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", *p);
      out << hex;
    } else {
      out << *p;
    }
  }
  return out.str();
}

void DumpDrawing(std::ostringstream& out, const DxfPrimitive* p) {
  for (; p; p = p->next) {
    out << " [" << p->type;
    const int* words =
        reinterpret_cast<const int*>(reinterpret_cast<const char*>(p) + sizeof(DxfPrimitive));
    // The words behind the common record header are printed as ints: 16 bytes past it give 16 / 4
    // = 4. A text record has a fixed count, and its string is then printed by content.
    const int count =
        p->type == kDxfPrimitiveText
            ? 7
            : static_cast<int>((DxfPrimitiveSize(p->type) - sizeof(DxfPrimitive)) / sizeof(int));
    for (int i = 0; i < count; ++i) out << " " << words[i];
    if (p->type == kDxfPrimitiveText)
      out << " '" << Escaped(static_cast<const DxfTextPrimitive*>(p)->text) << "'";
    out << "]";
  }
}

std::string Value(KbObject* o, const char* slot, int type, KbValue word) {
  char text[64];
  switch (type) {
    case kKbInt:
      return std::to_string(static_cast<int>(word));
    case kKbBoolean:
      return word ? "T" : "F";
    case kKbFloat:
      // Seventeen significant digits tell any two different doubles apart.
      std::snprintf(text, sizeof text, "%.17g", *kb::PointerOf<double>(word));
      return text;
    case kKbSymbolValue:
    case kKbString:
    case kKbHeapString:
      return "'" + Escaped(kb::PointerOf<const char>(word)) + "'";
    case kKbObjectValue:
      return ShortName(kb::PointerOf<KbObject>(word));
    case kKbNone: {
      std::ostringstream out;
      // Only 13 characters are compared, so slots with the same start and a number behind it are
      // treated as drawings too.
      if (std::strncmp(slot, circuit_file::DrawingSlot(), 13) == 0) {
        DumpDrawing(out, kb::PointerOf<const DxfPrimitive>(word));
      } else if (std::strcmp(slot, circuit_file::DiagramLinesSlot()) == 0) {
        const char* line = kb::PointerOf<const char>(word);
        const std::string escaped = Escaped(line ? line : "");
        // The full length is printed beside the first 40 escaped characters, so a line of 100 and
        // one of 101 differ even if they start alike.
        out << "(" << std::strlen(line ? line : "") << ")" << escaped.substr(0, 40);
      } else {
        out << "?";
      }
      return out.str();
    }
    default:
      (void)o;
      return "type" + std::to_string(type);
  }
}

}  // namespace

std::string CircuitFileTest::Dump(int row) {
  std::map<std::string, std::string> objects;  // by name: the read order of wires differs
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row) continue;
    std::ostringstream out;
    out << (o->parent_count ? o->parents[0]->name : "?") << " " << ShortName(o) << " box "
        << o->box[0] << " " << o->box[1] << " " << o->box[2] << " " << o->box[3] << " mark "
        << o->mark << "\n";
    std::map<std::string, std::string> slots;
    for (int s = 0; s < o->slot_count; ++s) {
      const char* name = o->slots[s]->name;
      const std::string n = name;
      // What the reader adds or re-derives: check and length words, port-list words.
      if (n == circuit_file::CheckSlot() || n == circuit_file::LengthSlot() ||
          n.compare(0, 4, "gate") == 0)
        continue;
      const int count = GetSlotValueCount(o, name);
      const int type = GetSlotValueType(o, name);
      std::string values;
      // A negative count marks a single value rather than a list. A false boolean or a zero angle
      // is left out, so it compares equal to a missing slot.
      if (count < 0) {
        if (type == kKbBoolean && !GetSlotValue(o, name)) continue;
        if (n == circuit_file::AngleSlot() && GetSlotValue(o, name) == 0) continue;
        values = Value(o, name, type, GetSlotValue(o, name));
      } else {
        for (int k = 0; k < count; ++k)
          values += (k ? " | " : "") + Value(o, name, type, GetSlotListValue(o, name, k));
      }
      // An undefined value is not saved, only that it is undefined.
      if (kb::ReadFacet<bool>(o, name, circuit_file::UndefinedFacet()).value_or(false))
        values = "(undefined)";
      slots[n] = values;
    }
    for (const auto& [name, values] : slots) out << "  " << name << " = " << values << "\n";
    // Short names serve as keys, so they must be unique within a row; a repeated one would replace
    // the earlier entry.
    objects[ShortName(o)] = out.str();
  }
  std::string all;
  for (const auto& [name, text] : objects) all += text;
  return all;
}

}  // namespace circuit_file_test
