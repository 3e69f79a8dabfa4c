// Slot lines of one object: the saved slots its class lists, each by its value type, and the
// drawings and function diagrams it owns.
#include <cstdio>
#include <cstring>
#include <string>

#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "sheets/circuit_file_format.h"
#include "sheets/circuit_file_names.h"
#include "sheets/circuit_file_writer_internal.h"

namespace circuit_file {
namespace {

std::string DerivedFlagName(const char* slot) {
  char name[512];
  std::snprintf(name, sizeof name, Text(names::kStrDerivedFlagFormat), slot);
  return name;
}

bool IsDrawingSlotName(const char* slot) {
  return std::strncmp(slot, DrawingSlot(), kDrawingPrefixLength) == 0;
}

std::string FormatFloat(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

void BodyWriter::WriteDerivedFlag(KbObject* object, const char* slot, bool defined) {
  const std::string flag = DerivedFlagName(slot);
  const bool set = kb::ReadSlot<bool>(object, flag.c_str()).value_or(false);
  if (set) {
    Put(" S " + flag + " B T\n");
  } else if (defined) {
    Put(" S " + flag + " B F\n");
  }
}

void BodyWriter::WriteDrawingReference(KbObject* object, const char* slot) {
  if (static_cast<int>(drawings_.size()) >= kOwnerTableLimit) {
    too_many_ = true;  // the reader takes drawing numbers below 32,000 only
    return;
  }
  const KbValue word = GetSlotValue(object, slot);
  Put(std::string(" S ") + slot + " V " + std::to_string(drawings_.size()) + "\n");
  drawings_.push_back(kb::PointerOf<const DxfPrimitive>(word));
}

void BodyWriter::WriteDiagramReference(KbObject* object) {
  for (KbObject* owner : diagram_owners_)
    if (owner == object) return;
  if (static_cast<int>(diagram_owners_.size()) >= kOwnerTableLimit) {
    too_many_ = true;
    return;
  }
  Put(std::string(" S ") + DiagramLinesSlot() + " V " + std::to_string(diagram_owners_.size()) +
      "\n");
  diagram_owners_.push_back(object);
}

void BodyWriter::WriteSavedSlot(KbObject* object, const char* slot) {
  // A slot line holds one value. A list's value word is the address of its elements, not a
  // value: written as one, it came back as a number from memory (a wire's geometry lists, which
  // its point lines carry, read back with an address as their first point). Only the text list
  // has lines for its values, and function-diagram lines go to their own section.
  if (GetSlotValueCount(object, slot) >= 0 && std::strcmp(slot, TextListSlot()) != 0 &&
      std::strcmp(slot, DiagramLinesSlot()) != 0) {
    return;
  }
  const bool undefined = kb::ReadFacet<bool>(object, slot, UndefinedFacet()).value_or(false);
  const int type = GetSlotValueType(object, slot);
  if (undefined && (type == kKbNone || type == 0) && !IsDrawingSlotName(slot) &&
      std::strcmp(slot, DiagramLinesSlot()) != 0) {
    // Read back as undefined, the slot has no value to tell its type by: still undefined.
    WriteDerivedFlag(object, slot, false);
    Put(std::string(" F ") + slot + " " + UndefinedFacet() + " BOOLEAN T\n");
    return;
  }
  switch (type) {
    case kKbSymbolValue: {
      if (std::strcmp(slot, TextListSlot()) == 0) {
        const int count = GetSlotValueCount(object, slot);
        for (int i = 0; count >= 2 && i < count; ++i) {
          const auto value = kb::ReadSlotElement<kb::Symbol>(object, slot, i);
          Put(" A " + OneLine(value ? value->text : "") + "\n");
        }
        return;
      }
      WriteDerivedFlag(object, slot, !undefined);
      if (undefined) {
        Put(std::string(" F ") + slot + " " + UndefinedFacet() + " BOOLEAN T\n");
      } else {
        Put(std::string(" S ") + slot + " S " + OneLine(kb::SlotText(object, slot)) + "\n");
      }
      return;
    }
    case kKbFloat:
      WriteDerivedFlag(object, slot, !undefined);
      if (undefined) {
        Put(std::string(" F ") + slot + " " + UndefinedFacet() + " BOOLEAN T\n");
      } else {
        Put(std::string(" S ") + slot + " F " + FormatFloat(GetSlotReal(object, slot)) + "\n");
      }
      return;
    case kKbBoolean:
      if (kb::ReadSlot<bool>(object, slot).value_or(false))
        Put(std::string(" S ") + slot + " B T\n");
      return;
    case kKbInt:
      Put(std::string(" S ") + slot + " I " +
          std::to_string(kb::ReadSlot<int>(object, slot).value_or(0)) + "\n");
      return;
    case kKbNone:
      if (IsDrawingSlotName(slot) && GetSlotValue(object, slot)) {
        WriteDrawingReference(object, slot);
      } else if (std::strcmp(slot, DiagramLinesSlot()) == 0 &&
                 GetSlotValueCount(object, slot) > 0) {
        WriteDiagramReference(object);
      }
      return;
    default:
      return;  // heap strings, objects, rules and strings are not saved this way
  }
}

void BodyWriter::WriteSlotLines(KbObject* object) {
  std::vector<std::string> done;
  const int listed = GetSlotValueCount(object, SavedSlotsList());
  for (int i = 0; i < listed; ++i) {
    const auto name = kb::ReadSlotElement<kb::Symbol>(object, SavedSlotsList(), i);
    if (!name || !name->text || !HasFacet(object, name->text, SaveFacet())) continue;
    WriteSavedSlot(object, name->text);
    done.emplace_back(name->text);
  }
  auto was_done = [&](const char* slot) {
    for (const std::string& d : done)
      if (d == slot) return true;
    return false;
  };
  // Drawings and function diagrams the object holds are saved even when its class does not
  // list them: without this a diagram or an embedded drawing is lost on the first save. So is
  // the drawing type the object holds itself: read back without it, the object would be neither
  // framed, hit nor moved (a pasted or reopened component could not be placed or dragged).
  for (int s = 0; s < object->slot_count; ++s) {
    const char* slot = object->slots[s]->name;
    if (!was_done(slot) && std::strcmp(slot, DrawTypeSlot()) == 0 &&
        GetSlotValueType(object, slot) == kKbInt) {
      WriteSavedSlot(object, slot);
      continue;
    }
    if (was_done(slot) || GetSlotValueType(object, slot) != kKbNone) continue;
    if (IsDrawingSlotName(slot) && GetSlotValue(object, slot)) {
      WriteDrawingReference(object, slot);
    } else if (std::strcmp(slot, DiagramLinesSlot()) == 0 && GetSlotValueCount(object, slot) > 0) {
      WriteDiagramReference(object);
    }
  }
  WriteAttributeList(object);
  WriteValveOffsetLines(object, done);
}

// The attribute list, listed as saved or not: a slot line holds one value, so each element gets
// a list line of its own, in order, empty ones too (they keep the name/value pairs aligned).
// A reader that does not know the line kind skips it and opens the rest of the file.
void BodyWriter::WriteAttributeList(KbObject* object) {
  const char* slot = AttributeListSlot();
  if (FindOwnSlot(object, slot) < 0) return;
  const int count = GetSlotValueCount(object, slot);
  const int type = GetSlotValueType(object, slot);
  if (count < 1 || (type != kKbSymbolValue && type != kKbString && type != kKbHeapString)) return;
  const char letter = type == kKbSymbolValue ? 'S' : 'T';
  for (int i = 0; i < count; ++i) {
    const char* text = kb::TextOf({type, GetSlotListValue(object, slot, i)});
    Put(std::string(" ") + kListLineKind + " " + slot + " " + letter + " " + OneLine(text) + "\n");
  }
}

// The valve's configuration names an offset slot per position ("OFFSET_(1tC3P)") and keeps the
// rest position's offset in a slot that is never inherited; no class can list them, so without
// these lines a saved valve came back without its offsets (and a later configuration moved its
// box by the wrong amount).
void BodyWriter::WriteValveOffsetLines(KbObject* object, const std::vector<std::string>& done) {
  if (!IsDxfObject(object) || !IsInstanceOf(object, Text(names::kStrCombiValveClass))) return;
  const char* marker = Text(names::kStrValveOffsetMarker);
  const std::size_t marker_length = std::strlen(marker);
  const char* rest_offset = Sym(names::kSymRestOffset);
  for (int s = 0; s < object->slot_count; ++s) {
    const char* slot = object->slots[s]->name;
    if (!slot || GetSlotValueType(object, slot) != kKbInt ||
        (std::strncmp(slot, marker, marker_length) != 0 && std::strcmp(slot, rest_offset) != 0))
      continue;
    bool written = false;
    for (const std::string& d : done) written = written || d == slot;
    if (!written)
      Put(std::string(" S ") + slot + " I " +
          std::to_string(kb::ReadSlot<int>(object, slot).value_or(0)) + "\n");
  }
}

}  // namespace circuit_file
