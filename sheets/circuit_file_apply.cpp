// Putting a checked circuit-file image on its sheet: objects, slots, links, function diagrams
// and symbol drawings. Out of memory takes back every object this read made.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/error_report.h"
#include "core/out_of_memory.h"
#include "kb/circuit_host.h"
#include "kb/groups.h"
#include "kb/kb_context.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "sheets/circuit_file_image.h"
#include "sheets/circuit_file_names.h"
#include "sheets/circuit_file_services.h"
#include "sheets/drawing_list_builders.h"
#include "sheets/sheet_table.h"

namespace circuit_file {
namespace {

// Pads the row to four digits, so row 3 and "V1" give "0003V1". ApplyConnection relies on that
// width when it drops the first four characters of a port's name.
std::string WithSheetPrefix(int row, const std::string& name) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%04d", row);
  return prefix + name;
}

// A layer number as a mask bit: below 1 counts as layer 1, above 8 sets none.
int LayerBit(int layer) {
  // Layer 0 gives 1, layer 3 gives 4, layer 8 gives 128 and layer 9 gives 0, so or-ing the result
  // into a mask changes nothing for a layer past 8.
  if (layer < 1) layer = 1;
  return layer > 8 ? 0 : 1 << (layer - 1);
}

bool IsTJunctionClass(KbObject* object, int class_index) {
  return InheritsFrom(object, Text(class_index)) != 0;
}

// Applies one image in a single pass of Run. Objects come first, because everything later refers
// to them by file index; their slot lines also fill the owner tables from which the diagram and
// drawing steps learn where a numbered block belongs. Each object made here is noted in created_,
// so that Undo can delete it without touching objects that were only reused.
class ImageApplier {
 public:
  ImageApplier(const ReadRequest& request, CircuitImage& image) : request_(request), image_(image) {
    row_ = GetSheetRow(request.row);
  }

  // The order matters: diagram frames and connections look up finished objects, and the repairs
  // look at port lists that ApplyConnection has filled. Running a repair earlier would find those
  // lists empty and add ports the file already supplies.
  void Run() {
    for (ObjectRecord& record : image_.objects) ApplyObject(record);
    ApplyDiagramLines();
    for (ConnectionRecord& record : image_.connections) ApplyConnection(record);
    // An insertion numbered 1 or higher gets neither function diagrams nor symbol drawings from
    // the file; ApplyConnection leaves out the wires' slot lines by the same test.
    if (request_.insertion_number < 1) {
      ApplyFunctionDiagrams();
      ApplySymbolBlocks();
    }
    RestoreJunctionPortSlots();
    RepairJunctions();
    RepairTwoPortUpgrades();
    // Each inserted object's layer is switched on for showing and editing, since it could
    // otherwise land on a hidden layer. Bits are only added here, and an object without a layer
    // value counts as layer 1.
    if (request_.insert && row_ && row_->layers) {
      for (KbObject* object : objects_) {
        const int layer = kb::ReadSlot<int>(object, LayerSlot()).value_or(0);
        const int bit = LayerBit(layer);
        row_->layers->show_mask |= bit;
        row_->layers->edit_mask |= bit;
      }
    }
    ApplySheetPart();
    // Bad indexes and missing links only leave their code behind while the image is applied, so
    // one of them does not stop the rest of the read.
    for (long code : image_.errors) ReportErrorCode(code, kKbModuleA, kKbModuleB);
  }

  // Takes back what this read made.
  void Undo() {
    // Newest first, so wires and repair ports go before the objects they were made for. An object
    // that is no longer valid by its turn is skipped.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
      if (IsValidObject(*it)) DeleteObject(*it);
    for (DxfPrimitive* list : orphan_lists_) GetCircuitHost().FreeDrawingList(list);
    created_.clear();
  }

 private:
  // Zero stands for "no current layer", also when the sheet has no row or no layer block. A result
  // above 0 therefore proves that row_ and row_->layers can be used.
  int CurrentLayer() const { return row_ && row_->layers ? row_->layers->current_layer : 0; }

  // File indexes are looked up here without an earlier range check, so a bad one yields null.
  // While slot lines are being applied the table holds only the objects made so far: a line can
  // name its own object or an earlier one, not a later one.
  KbObject* At(int index) const {
    return index >= 0 && index < static_cast<int>(objects_.size())
               ? objects_[static_cast<size_t>(index)]
               : nullptr;
  }

  void ApplySheetPart() {
    // An insertion leaves the page, the layer names and the pens of the sheet it goes into as they
    // are.
    if (request_.insert || !row_) return;
    const SheetPartRecord& s = image_.sheet;
    // A description the sheet already has wins over the one in the file.
    for (size_t i = 0; i < 3; ++i)
      if (s.descriptions[i] && !row_->descriptions[i]) row_->descriptions[i] = s.descriptions[i];
    // The page record has a short form with two values and a long one with five; after the short
    // form the paper size and the third page value keep what the sheet had.
    if (s.page) {
      row_->paper_format = (*s.page)[0];
      row_->page_value = (*s.page)[1];
      if (s.page_has_five) {
        row_->paper_width_mm = (*s.page)[2];
        row_->paper_height_mm = (*s.page)[3];
        row_->page_third = (*s.page)[4];
      }
    }
    // The block is made only when the file has layer data to put in it, so a sheet without layers
    // stays without one.
    if ((s.layer_block || s.masks || s.pens) && !row_->layers)
      row_->layers = std::make_unique<SheetLayerBlock>();
    if (!row_->layers) return;
    for (size_t i = 0; i < 8; ++i)
      if (s.layer_names[i]) row_->layers->names[i] = *s.layer_names[i];
    // The file's masks replace the sheet's. This cannot undo the bits Run added for inserted
    // objects, because that step and this one serve opposite values of the insert flag.
    if (s.masks) {
      row_->layers->show_mask = (*s.masks)[0];
      row_->layers->edit_mask = (*s.masks)[1];
    }
    if (s.pens) row_->layers->pens = *s.pens;
  }

  // Makes the object for one record, or returns the existing one when the file's name is kept and
  // already in use. An unnamed record gets a new name even when names are kept.
  KbObject* Create(ObjectRecord& record) {
    KbObject* object = nullptr;
    const std::string kept = request_.keep_names && !record.instance_name.empty()
                                 ? WithSheetPrefix(request_.row, record.instance_name)
                                 : std::string();
    // With spare_live_names set, a name that a live object holds is not reused: the record falls
    // through to the branch that gives it a new name.
    if (!kept.empty() && !(request_.spare_live_names && FindObject(kept.c_str()))) {
      const std::string& name = kept;
      // Must be asked before the create call, after which the name exists either way. A reused
      // object stays out of created_, or Undo would delete something that was there before the
      // read.
      const bool existed = FindObject(name.c_str()) != nullptr;
      object = CreateNamedInstanceOf(record.class_object, request_.row, name.c_str());
      if (object && !existed) created_.push_back(object);
    } else {
      const std::string class_name = record.class_object->name;
      object = CreateSheetInstance(class_name.c_str(), request_.row);
      if (object) created_.push_back(object);
    }
    // ApplyObject uses the result unchecked, so this call has to leave by an exception, which
    // ApplyCircuitImage turns into kOutOfMemory.
    if (!object) HandleOutOfMemory();
    return object;
  }

  void ApplyObject(ObjectRecord& record) {
    // A record that cannot be placed gets no entry in objects_ and so uses up no file index.
    if (!record.placeable) {
      // Slot lines after a class line change the class itself.
      current_ = record.class_object;
      for (const SlotLine& line : record.lines) ApplySlotLine(line);
      return;
    }
    KbObject* object = Create(record);
    // Stored before its slot lines run, so the position in objects_ follows the file's numbering
    // and a line may refer to the object itself.
    objects_.push_back(object);
    // The field is one byte wide, so a row number above 255 would lose its upper bits.
    object->sheet_row = static_cast<std::uint8_t>(request_.row);
    current_ = object;
    if (request_.insertion_number >= 1)
      kb::SetSlot(object, InsertionNumberSlot(), request_.insertion_number);
    for (size_t i = 0; i < 4; ++i) object->box[i] = record.box[i];
    kb::SetSlot(object, AngleSlot(), record.orientation);
    kb::SetSlot(object, LengthSlot(), record.length);
    const bool port = IsConnectionObject(object);
    // Inserted objects other than ports start with mark 1. A port starts at 0 and may get its own
    // mark from a slot line further down.
    object->mark = (request_.insert && !port) ? 1 : 0;
    if (!port && IsFramedObject(object)) {
      // An insertion under new names moves to the layer the user is working on, in place of the
      // layer in the file. ApplyValueSlot later skips the file's layer line for the same reason.
      if (request_.insert && !request_.keep_names && CurrentLayer() > 0) {
        kb::SetSlot(object, LayerSlot(), CurrentLayer());
        const int bit = LayerBit(CurrentLayer());
        row_->layers->show_mask |= bit;
        row_->layers->edit_mask |= bit;
      }
      kb::SetSlot(object, CheckSlot(), record.check);
    }
    for (const auto& p : record.points) AppendLineSegment(object, {p[0], p[1], p[2], p[3]});
    for (const SlotLine& line : record.lines) ApplySlotLine(line);
  }

  // ---- Slot lines --------------------------------------------------------------------------

  static std::vector<std::string> Fields(const std::string& text) {
    // Runs of blanks count as one separator, so no field is ever empty and callers may read its
    // first character. " S POS I 120" gives "S", "POS", "I" and "120"; an empty value at the end
    // gives no field at all, which is why callers check the count.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && text[i] == ' ') ++i;
      size_t j = i;
      while (j < text.size() && text[j] != ' ') ++j;
      if (j > i) out.push_back(text.substr(i, j - i));
      i = j;
    }
    return out;
  }

  // Serves for plain integer values as well as indexes. Only a number that fits in full is
  // accepted; on false the callers leave the line without effect.
  static bool Index(const std::string& field, int* value) {
    return ParseFileNumber(field, value) == NumberParse::kFits;
  }

  // Guards slots that a file line must not overwrite, either by the start of their name or by a
  // read-only facet on this object.
  bool Protected(KbObject* object, const std::string& slot) const {
    return slot.compare(0, kProtectedPrefixLength, ProtectedPrefix()) == 0 ||
           HasFacet(object, slot.c_str(), ReadOnlyFacet());
  }

  void ClearDerivedFlag(KbObject* object, const std::string& slot) {
    char name[600];
    std::snprintf(name, sizeof name, Text(names::kStrDerivedFlagFormat), slot.c_str());
    kb::SetSlot(object, name, false);
  }

  // The fields are the line letter, slot, facet, type and value; the type is not looked at, and a
  // value starting with T means true. Wires pass `checked` as false and so skip the protection
  // test.
  void ApplyFacetLine(KbObject* object, const std::vector<std::string>& f, bool checked) {
    if (f.size() < 5) return;
    if (checked && Protected(object, f[1])) return;
    const bool on = f[4][0] == 'T';
    kb::SetFacet(object, f[1].c_str(), f[2].c_str(), on);
    // Only switching a facet on clears the slot's derived flag; switching one off leaves the flag
    // alone.
    if (on) ClearDerivedFlag(object, f[1]);
  }

  static double ParseFloat(const std::string& text) {
    // Text that does not begin with a number leaves 0.0, and reading stops at the first character
    // that does not fit: "2.5x" gives 2.5 and "2,5" gives 2.
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);  // no locale
    return value;
  }

  void Register(std::vector<KbObject*>& table, int number, KbObject* owner) {
    // The upper limit keeps a single large number in a file from growing the table without bound.
    if (number < 0 || number >= kOwnerTableLimit) return;
    // Number 5 in an empty table makes six entries, with 0 to 4 null until they are claimed. If
    // two objects claim the same number, the later one gets the block.
    if (static_cast<int>(table.size()) <= number)
      table.resize(static_cast<size_t>(number) + 1, nullptr);
    table[static_cast<size_t>(number)] = owner;
  }

  static bool IsCombiValve(KbObject* object) {
    return IsDxfObject(object) && IsInstanceOf(object, Text(names::kStrCombiValveClass));
  }

  // A valve's offset slot "OFFSET_(1tC3P)" is also the facet "OFFSET_(1<tab>C3P)" of its
  // position slot: the tab a slot name cannot hold is written as the letter t.
  static void StoreValveOffsetFacet(KbObject* object, const std::string& slot, int value) {
    // Counted from zero, "OFFSET_(" fills positions 0 to 7, the digit is at 8 and the letter t at
    // 9. The length test below makes sure that position exists before it is written.
    constexpr std::size_t kTabAt = 9;
    if (slot.size() <= kTabAt || slot.find(Text(names::kStrValveOffsetMarker)) == std::string::npos)
      return;
    std::string facet = slot;
    facet[kTabAt] = '\t';
    kb::SetFacet(object, Text(names::kStrValvePositionSlot), facet.c_str(), value);
  }

  void ApplyValueSlot(KbObject* object, const std::string& text,
                      const std::vector<std::string>& f) {
    // An empty text value leaves three fields.
    if (f.size() < 4 && !(f.size() == 3 && f[2] == "S")) return;
    const std::string& slot = f[1];
    const char letter = f[2][0];
    if (Protected(object, slot)) return;
    switch (letter) {
      case 'B':
        kb::SetSlot(object, slot.c_str(), f[3][0] == 'T');
        break;
      case 'F':
        kb::SetSlot(object, slot.c_str(), ParseFloat(f[3]));
        break;
      case 'S': {
        // The value is the rest of the line after the type letter and one blank.
        const size_t at = text.find(' ', text.find(slot, 3) + slot.size() + 1);
        // In " S NAME S two words" the search starts at the type letter in position 8, finds the
        // blank at 9 and takes "two words" from 10. Cutting from the line, not from the fields,
        // keeps blanks inside the value.
        const std::string value = at == std::string::npos ? std::string() : text.substr(at + 1);
        kb::SetSlot(object, slot.c_str(), kb::Symbol{MakeSymbol(value.c_str(), 1)});
        // The valve's position list is also the list facet of its position slot.
        if (slot == PredefinedSymbol(names::kSymStatesFacet) && IsCombiValve(object))
          kb::SetFacet(object, Text(names::kStrValvePositionSlot), slot.c_str(),
                       kb::Symbol{MakeSymbol(value.c_str(), 1)});
        break;
      }
      case 'I': {
        int value = 0;
        if (!Index(f[3], &value)) return;
        // A port's mark lives in the object itself, so it is written to that field and no slot is
        // made for it.
        if (slot == MarkSlot() && IsConnectionObject(object)) {
          object->mark = value;
          return;
        }
        if (slot == LayerSlot()) {
          if (request_.insert && CurrentLayer() > 0) return;  // it keeps the current layer
          kb::SetSlot(object, slot.c_str(), value);
          // Reached in an insertion only when the sheet has no current layer: the file's layer is
          // then kept and switched on.
          if (request_.insert && row_ && row_->layers) {
            row_->layers->show_mask |= LayerBit(value);
            row_->layers->edit_mask |= LayerBit(value);
          }
          return;
        }
        kb::SetSlot(object, slot.c_str(), value);
        if (IsCombiValve(object)) StoreValveOffsetFacet(object, slot, value);
        return;
      }
      // The value is the number of a block stored elsewhere in the file, not something to keep in
      // the slot. It only records who is waiting for that block; ApplyFunctionDiagrams and
      // ApplySymbolBlocks put the real pointers into the slots.
      case 'V': {
        int number = -1;
        if (!Index(f[3], &number)) return;
        if (slot == DrawingSlot()) {
          Register(drawing_owners_, number, object);
        } else if (slot == DiagramLinesSlot()) {
          Register(diagram_owners_, number, object);
        } else if (slot.size() > kDrawingPrefixLength &&
                   slot.compare(0, kDrawingPrefixLength, DrawingSlot()) == 0) {
          // What follows the common prefix must be a number between the first and last numbered
          // drawing; it is then used directly as the position in numbered_owners_.
          int which = 0;
          if (Index(slot.substr(kDrawingPrefixLength), &which) && which >= kFirstNumberedDrawing &&
              which <= kLastNumberedDrawing) {
            Register(numbered_owners_[static_cast<size_t>(which)], number, object);
          }
        }
        return;
      }
      default:
        return;
    }
    // The slot has a value now, so it no longer counts as undefined.
    kb::SetFacet(object, slot.c_str(), UndefinedFacet(), false);
  }

  void ApplySlotLine(const SlotLine& line) {
    KbObject* object = current_;
    if (!object) return;
    const std::vector<std::string> f = Fields(line.text);
    int index = -1;
    switch (line.kind) {
      case 'A':
        kb::AppendSlot(
            object, TextListSlot(),
            kb::Symbol{MakeSymbol(line.text.size() > 3 ? line.text.c_str() + 3 : "", 1)});
        break;
      // C and T set the same slot from opposite ends: "C 2" makes object 2 point to the current
      // object, "T 2" makes the current object point to object 2. A bad index is passed over
      // silently in both.
      case 'C':
        if (f.size() >= 2 && Index(f[1], &index) && At(index))
          kb::SetSlot(At(index), TextCompSlot(), object);
        break;
      case 'T':
        if (f.size() >= 2 && Index(f[1], &index) && At(index))
          kb::SetSlot(object, TextCompSlot(), At(index));
        break;
      case 'G':
        // Membership is stored on both sides, the group's member list and the member's link back.
        // A member must come before its group in the file, since At does not know later objects
        // yet; otherwise the error code is noted.
        if (f.size() >= 2 && Index(f[1], &index) && At(index)) {
          kb::AppendSlot(object, MemberSlot(), At(index));
          kb::SetSlot(At(index), GroupLinkSlot(), object);
        } else {
          image_.errors.insert(kErrorBadGroupIndex);
        }
        break;
      case 'F':
        ApplyFacetLine(object, f, true);
        break;
      case 'S':
        ApplyValueSlot(object, line.text, f);
        break;
      case kListLineKind:
        ApplyListLine(object, line.text);
        break;
      default:
        break;
    }
  }

  // " L slot type value": one more element of a text list, the value the rest of the line
  // after the type letter and one blank (empty when the line ends there).
  void ApplyListLine(KbObject* object, const std::string& text) {
    // Starts behind the blank, the line letter and the next blank.
    const size_t slot_at = text.find_first_not_of(' ', 2);
    if (slot_at == std::string::npos) return;
    const size_t slot_end = text.find(' ', slot_at);
    if (slot_end == std::string::npos || slot_end + 1 >= text.size()) return;
    const std::string slot = text.substr(slot_at, slot_end - slot_at);
    if (slot != AttributeListSlot() || Protected(object, slot)) return;
    const char letter = text[slot_end + 1];
    // In " L ATTR S red pump" the slot ends at 7, the type letter is at 8, its blank at 9 and the
    // value starts at 10, which is slot_end + 3.
    const size_t value_at = slot_end + 3;
    const std::string value = value_at < text.size() ? text.substr(value_at) : std::string();
    if (slot_end + 2 < text.size() && text[slot_end + 2] != ' ') return;
    if (letter == 'S')
      kb::AppendSlot(object, slot.c_str(), kb::Symbol{MakeSymbol(value.c_str(), 1)});
    else if (letter == 'T')
      kb::AppendSlot(object, slot.c_str(), value.c_str());
  }

  // ---- Diagrams and connections ---------------------------------------------------------------

  void ApplyDiagramLines() {
    for (const DiagramRecord& d : image_.diagrams) {
      KbObject* frame = At(d.frame);
      if (!frame) continue;
      // A negative target index means the record names its object; that name is looked up as
      // written, without the sheet prefix.
      KbObject* target = d.target >= 0 ? At(d.target) : FindObject(d.name.c_str());
      if (!target || !IsCadRectObject(frame) ||
          !InheritsFrom(frame, Text(names::kStrDiagramFrameKind)))
        continue;
      // A name can lead to an object on another sheet, which must not become part of this frame.
      if (target->sheet_row == request_.row) kb::AppendSlot(frame, DiagramCompSlot(), target);
    }
  }

  // Simpler than ApplyValueSlot: there is no protection test, a symbol is a single word, and only
  // S and F values clear the undefined facet.
  void ApplyConnectionSlotLine(KbObject* wire, const SlotLine& line) {
    const std::vector<std::string> f = Fields(line.text);
    if (line.kind == 'F') {
      ApplyFacetLine(wire, f, false);
      return;
    }
    if (line.kind != 'S' || f.size() < 4) return;
    const char* slot = f[1].c_str();
    int value = 0;
    switch (f[2][0]) {
      case 'S':
        kb::SetSlot(wire, slot, kb::Symbol{MakeSymbol(f[3].c_str(), 1)});
        break;
      case 'B':
        kb::SetSlot(wire, slot, f[3][0] == 'T');
        break;
      case 'F':
        kb::SetSlot(wire, slot, ParseFloat(f[3]));
        break;
      case 'I':
        if (Index(f[3], &value)) kb::SetSlot(wire, slot, value);
        return;
      default:
        return;
    }
    if (f[2][0] == 'S' || f[2][0] == 'F') kb::SetFacet(wire, slot, UndefinedFacet(), false);
  }

  // Handles two kinds of record. Without `link`, b becomes a port owned by a; with it, a and b are
  // two ports joined by a wire object.
  void ApplyConnection(ConnectionRecord& c) {
    KbObject* a = nullptr;
    KbObject* b = nullptr;
    if (c.by_name) {
      a = FindObject(WithSheetPrefix(request_.row, c.name_a).c_str());
      b = FindObject(WithSheetPrefix(request_.row, c.name_b).c_str());
    } else {
      a = At(c.a);
      b = At(c.b);
    }
    if (!a || !b) {
      image_.errors.insert(kErrorLinkNotFound);
      return;
    }
    if (!c.link) {
      // The port is reachable from its owner through the list and through the slot named in the
      // record, and points back to the owner. The junction repairs later read this list, so its
      // order is the order of the records.
      kb::AppendSlot(a, PortListSlot(), b);
      kb::SetSlot(b, OwnerSlot(), a);
      kb::SetSlot(a, c.word.c_str(), b);
      // A junction's ports are internal: without the mark a read junction's free port counted
      // as an open point in the circuit check. A configurable valve's are not all internal (its
      // working ports and the gates its parts place are wired): the file's mark line says which.
      if (IsTJunctionClass(a, names::kStrJunctionClass)) b->mark = 4;
      return;
    }
    // Both ports must point at each other, so every slot is set in both directions.
    kb::SetSlot(a, PeerSlot(), b);
    kb::SetSlot(b, PeerSlot(), a);
    kb::SetSlot(a, GateSlot(), b);
    kb::SetSlot(b, GateSlot(), a);
    // A port that already has a wire keeps it, and no second one is made for the same link.
    KbObject* wire = kb::SlotObject(b, WireSlot());
    if (!wire) {
      // The second name loses its four-digit sheet prefix: "0002P1" and "0002P7" give "0002P1-P7".
      const std::string name =
          std::string(a->name) + "-" + (std::strlen(b->name) > 4 ? b->name + 4 : b->name);
      const bool existed = FindObject(name.c_str()) != nullptr;
      // A connection class the store lacks is made, as a new sheet instance's class would be.
      if (c.class_object) {
        wire = CreateNamedInstanceOf(c.class_object, request_.row, name.c_str());
      } else {
        CreateNamedInstance(c.class_name.c_str(), name.c_str());
        wire = FindObject(name.c_str());
      }
      if (!wire) HandleOutOfMemory();
      // A wire found under this name existed before the call, so Undo must not delete it on this
      // link's account.
      if (!existed) created_.push_back(wire);
      wire->sheet_row = static_cast<std::uint8_t>(request_.row);
      kb::SetSlot(wire, PeerSlot(), b);
      kb::SetSlot(wire, EndSlot1(), a);
      kb::SetSlot(wire, EndSlot2(), b);
    }
    kb::SetSlot(a, WireSlot(), wire);
    kb::SetSlot(b, WireSlot(), wire);
    if (request_.insert && !request_.keep_names && CurrentLayer() > 0)
      kb::SetSlot(wire, LayerSlot(), CurrentLayer());
    if (request_.insertion_number < 1)
      for (const SlotLine& line : c.lines) ApplyConnectionSlotLine(wire, line);
  }

  // ---- Function diagrams and symbol drawings ---------------------------------------------------

  static KbObject* Owner(const std::vector<KbObject*>& table, long number) {
    return number >= 0 && number < static_cast<long>(table.size())
               ? table[static_cast<size_t>(number)]
               : nullptr;
  }

  // Gives each owner its own copies of the diagram's text lines. Lines under a number that no
  // object claimed are dropped.
  void ApplyFunctionDiagrams() {
    for (auto& [number, lines] : image_.function_diagrams) {
      KbObject* owner = Owner(diagram_owners_, number);
      if (!owner) continue;
      // The old lines go first, or the new ones would be appended behind them.
      FreeDiagramLines(owner);
      for (const std::string& line : lines) {
        char* copy = static_cast<char*>(AllocBlock(line.size() + 1));
        if (!copy) HandleOutOfMemory();
        std::memcpy(copy, line.c_str(), line.size() + 1);
        // A list that is full (the store reported it) takes no more lines: the rest go.
        if (!AddSlotValue(owner, DiagramLinesSlot(), 0, kKbNone, kb::WordOf(copy))) {
          // The slot did not take this copy, so nobody else would free it.
          FreeBlock(copy);
          break;
        }
      }
    }
  }

  static void FreeDiagramLines(KbObject* owner) {
    const int own = FindOwnSlot(owner, DiagramLinesSlot());
    if (own < 0) return;
    // Only this value type holds raw block pointers here; values of another type must not be
    // passed to FreeBlock. The blocks are freed before the slot is deleted, because the slot holds
    // the pointers to them.
    if (GetSlotValueType(owner, DiagramLinesSlot()) == kKbNone) {
      const int count = GetSlotValueCount(owner, DiagramLinesSlot());
      for (int i = 0; i < count; ++i)
        if (KbValue block = GetSlotListValue(owner, DiagramLinesSlot(), i))
          FreeBlock(kb::PointerOf<void>(block));
    }
    DeleteSlot(owner, own);
  }

  // Turns the records into a linked drawing list through the shared list builder. The builder is
  // reset before and after, so neither an earlier list nor this one runs into the next. The values
  // stand in the order of each call's parameters, and a record of another type adds nothing.
  DxfPrimitive* Build(const SymbolBlock& block) {
    ResetDxfPrimitiveListBuilder();
    SetDxfPrimitiveListHead(nullptr);
    SetDxfPrimitiveListTail(nullptr);
    static const char* kLayer = "0";
    for (const PrimitiveRecord& p : block.primitives) {
      const auto& v = p.values;
      switch (p.type) {
        case 1:
          AddLinePrimitive(v[0], v[1], v[2], v[3]);
          break;
        case 2:
          AddStyledLinePrimitive(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
          break;
        case 3:
          AddCirclePrimitive(v[0], v[1], v[2], v[3], v[4], kLayer, 0);
          break;
        case 4:
          AddArcPrimitive(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
          break;
        case 5:
          AddSolidPrimitive(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
          break;
        case 6:
          AddDotPrimitive(v[0], v[1], v[2], v[3], v[4], kLayer, 0);
          break;
        case 7:
          AddTextPrimitive(v[0], v[1], v[2], v[3], v[4], v[5], v[6], p.text.c_str());
          break;
        default:
          break;
      }
    }
    TerminateDxfPrimitiveList(nullptr);
    // The head has to be fetched before the reset below, which prepares the builder for the next
    // list.
    DxfPrimitive* head = GetDxfPrimitiveListHead();
    ResetDxfPrimitiveListBuilder();
    return head;
  }

  // The drawing lists an owner already holds are freed once, before its first new one.
  void FreeOldDrawings(KbObject* owner) {
    // One owner can receive several blocks, a plain drawing and numbered ones. Freeing again at
    // the second block would destroy the list just stored for the first.
    for (KbObject* done : freed_owners_)
      if (done == owner) return;
    freed_owners_.push_back(owner);
    auto free_slot = [&](const char* slot) {
      const int own = FindOwnSlot(owner, slot);
      if (own < 0) return false;
      if (GetSlotValueType(owner, slot) == kKbNone)
        if (KbValue list = GetSlotValue(owner, slot))
          GetCircuitHost().FreeDrawingList(kb::PointerOf<void>(list));
      // The list is freed while the slot still gives its address; deleting the slot first would
      // lose it.
      DeleteSlot(owner, own);
      return true;
    };
    free_slot(DrawingSlot());
    for (int n = kFirstNumberedDrawing; n <= kLastNumberedDrawing; ++n) {
      char slot[64];
      std::snprintf(slot, sizeof slot, Text(names::kStrDrawingListFormat), n);
      free_slot(slot);
    }
  }

  // Finds each block's owner, builds the list and hands it to the owner's slot. The plain drawing
  // table is asked first, then the numbered ones from the lowest up, and the first owner found
  // gets the block.
  void ApplySymbolBlocks() {
    for (const SymbolBlock& block : image_.blocks) {
      if (block.number < 0) continue;
      KbObject* owner = Owner(drawing_owners_, block.number);
      std::string slot = DrawingSlot();
      for (int n = kFirstNumberedDrawing; !owner && n <= kLastNumberedDrawing; ++n) {
        owner = Owner(numbered_owners_[static_cast<size_t>(n)], block.number);
        if (owner) {
          char name[64];
          // The slot name must match the table in which the owner was found, so that the list
          // lands in the numbered slot the file meant.
          std::snprintf(name, sizeof name, Text(names::kStrDrawingListFormat), n);
          slot = name;
        }
      }
      if (!owner) continue;  // a block without an owner is dropped, nothing built
      FreeOldDrawings(owner);
      DxfPrimitive* list = Build(block);
      // A list this file gave the slot before is replaced: free it.
      if (FindOwnSlot(owner, slot.c_str()) >= 0 && GetSlotValueType(owner, slot.c_str()) == kKbNone)
        if (KbValue old = GetSlotValue(owner, slot.c_str()))
          GetCircuitHost().FreeDrawingList(kb::PointerOf<void>(old));
      // From here the slot holds the only pointer to the list, and a later replacement must free
      // it through the host.
      SetSlotValue(owner, slot.c_str(), kKbNone, kb::WordOf(list));
    }
  }

  // ---- Repairs -------------------------------------------------------------------------------

  // A junction the linking code made has four ports in its four port slots, in the order of
  // its port list; the file keeps only the list. Without the slots a reloaded junction found
  // neither its free port nor its linked ones. A junction of the older one-port form is left
  // to RepairJunctions.
  void RestoreJunctionPortSlots() {
    static constexpr int kSlots[] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3,
                                     names::kSymTPort4};
    for (KbObject* object : objects_) {
      if (!object || !IsTJunctionClass(object, names::kStrJunctionClass)) continue;
      if (GetSlotValueCount(object, PortListSlot()) != 4) continue;
      // The slots are filled only when all four are empty; a junction with even one set is left as
      // it is.
      bool empty = true;
      for (int slot : kSlots) empty = empty && !kb::SlotObject(object, Sym(slot));
      if (!empty) continue;
      for (int k = 0; k < 4; ++k)
        if (KbObject* port =
                kb::ReadSlotElement<KbObject*>(object, PortListSlot(), k).value_or(nullptr))
          kb::SetSlot(object, Sym(kSlots[k]), port);
    }
  }

  void RepairJunctions() {
    for (KbObject* object : objects_) {
      int kind = 0;
      if (IsTJunctionClass(object, names::kStrPneumaticJunctionClass))
        kind = kPortPneumatic;
      else if (IsTJunctionClass(object, names::kStrElectricJunctionClass))
        kind = kPortElectric;
      // Skips objects of other classes and junctions that already have their own port, so a reused
      // junction does not get another.
      if (!kind || kb::SlotObject(object, JunctionPortSlot())) continue;
      // A port the file listed becomes the junction's own; only a junction without one gets a new
      // port.
      KbObject* port = kb::ReadSlotElement<KbObject*>(object, PortListSlot(), 0).value_or(nullptr);
      if (!port) {
        // The new port is placed at the first two box coordinates of its junction.
        port =
            CreatePort(object, request_.row, object->box[0], object->box[1], 0, 0, kind, nullptr);
        if (!port) HandleOutOfMemory();
        created_.push_back(port);
      }
      kb::SetSlot(object, JunctionPortSlot(), port);
      // The same mark ApplyConnection gives a junction's listed ports, so this one is not counted
      // as an open point either.
      port->mark = 4;
    }
  }

  // Older files hold two-port components with two ports: when the knowledge base has the
  // upgrade object, each gets its second pair and is connected to it, keeping its value.
  void RepairTwoPortUpgrades() {
    KbObject* upgrade = FindObject(Text(names::kStrTwoPortUpgradeClass));
    if (!upgrade) return;
    const char* upgraded = Text(names::kStrTwoPortUpgradedClass);
    const char* value_slot = Text(names::kStrTwoPortValueSlot);
    for (KbObject* object : objects_) {
      if (!object || object->child_count != -1 || !IsInstanceOf(object, upgraded)) continue;
      // A component with four or more ports is complete, so reading it again adds nothing.
      if (circuit_slots::ValueCount(object, PortListSlot()) >= 4) continue;
      // Read before the ports are made and connected, and written back afterwards, so the
      // component keeps its value whatever those steps set.
      const std::optional<double> value = kb::ReadSlot<double>(object, value_slot);
      for (const int slot : {names::kStrTwoPortPortSlotA, names::kStrTwoPortPortSlotB}) {
        KbObject* port =
            CreatePort(object, request_.row, object->box[0], object->box[1], 0, 0, 0, nullptr);
        if (!port) HandleOutOfMemory();
        created_.push_back(port);
        kb::SetSlot(object, Text(slot), port);
      }
      GetCircuitHost().ConnectPorts(object, upgrade, 0, 0, 0);
      // The one old value serves both pairs of ports; a component without a value gets neither
      // slot.
      if (value) {
        kb::SetSlot(object, value_slot, *value);
        kb::SetSlot(object, Text(names::kStrTwoPortSecondValueSlot), *value);
      }
    }
  }

  const ReadRequest& request_;
  // Not const, because bad references add their codes to image_.errors. Neither the request nor
  // the image is owned, so both must outlive the applier.
  CircuitImage& image_;
  SheetRow* row_ = nullptr;
  // The target of slot lines: the object last made, or a class while its own lines are applied.
  KbObject* current_ = nullptr;
  std::vector<KbObject*> objects_;  // by file index
  std::vector<KbObject*> created_;  // what Undo takes back
  // The position is the block number from a V line, the entry the object whose slot waits for that
  // block; unclaimed numbers are null.
  std::vector<KbObject*> drawing_owners_;
  std::vector<KbObject*> diagram_owners_;
  // One table for each drawing number; the extra entry lets the number itself be the position.
  std::array<std::vector<KbObject*>, kLastNumberedDrawing + 1> numbered_owners_;
  std::vector<KbObject*> freed_owners_;
  std::vector<DxfPrimitive*> orphan_lists_;
};

// Group links of the file: a group that is its own member or ancestor is damage.
bool HasGroupCycle(const CircuitImage& image) {
  // One edge list per placed object, indexed by file index, so each record.index must be below
  // instance_count.
  std::vector<std::vector<int>> members(static_cast<size_t>(image.instance_count));
  for (const ObjectRecord& record : image.objects) {
    if (!record.placeable) continue;
    for (const SlotLine& line : record.lines) {
      if (line.kind != 'G') continue;
      int index = -1;
      const size_t at = line.text.find_first_not_of(' ', 2);
      if (at == std::string::npos ||
          ParseFileNumber(line.text.substr(at, line.text.find(' ', at) - at), &index) !=
              NumberParse::kFits)
        continue;
      // An object that lists itself, such as object 5 with the line "G 5", is refused at once and
      // needs no search.
      if (index == record.index) return true;
      // Only objects already read can be members (the reader ignores later indexes).
      if (index >= 0 && index < record.index)
        members[static_cast<size_t>(record.index)].push_back(index);
    }
  }
  // Depth-first search for a cycle over group -> member edges.
  std::vector<int> state(members.size(), 0);
  // State 0 means not visited, 1 on the path being followed, 2 finished. Meeting a 1 again closes
  // a cycle, while a 2 is merely a member shared by two groups. The stack is kept in a vector, so
  // deep nesting does not use up the call stack.
  for (size_t start = 0; start < members.size(); ++start) {
    if (state[start]) continue;
    std::vector<std::pair<int, size_t>> stack{{static_cast<int>(start), 0}};
    state[start] = 1;
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      const auto& edges = members[static_cast<size_t>(node)];
      if (next < edges.size()) {
        // `next` moves on before the push below, which may relocate the stack and leave `node` and
        // `next` referring to old memory.
        const int to = edges[next++];
        if (state[static_cast<size_t>(to)] == 1) return true;
        if (state[static_cast<size_t>(to)] == 0) {
          state[static_cast<size_t>(to)] = 1;
          stack.push_back({to, 0});
        }
      } else {
        state[static_cast<size_t>(node)] = 2;
        stack.pop_back();
      }
    }
  }
  return false;
}

}  // namespace

// Refuses an image before the sheet is touched, for group cycles or for lack of room in the object
// table.
CircuitReadFailure CheckCircuitImage(const ReadRequest& request, const CircuitImage& image) {
  (void)request;
  if (HasGroupCycle(image)) return CircuitReadFailure::kGroupCycle;
  // Reused objects are counted as if they were new. Each link adds one for its wire, or two when
  // its connection class has to be made as well: 10 objects, 3 links of known classes and 1 of an
  // unknown class need 15.
  long needed = image.instance_count;
  for (const ConnectionRecord& c : image.connections)
    needed += c.link ? (c.class_object ? 1 : 2) : 0;
  for (const ObjectRecord& record : image.objects) {
    if (record.placeable &&
        (InheritsFrom(record.class_object, Text(names::kStrPneumaticJunctionClass)) ||
         InheritsFrom(record.class_object, Text(names::kStrElectricJunctionClass)))) {
      // Room for the port RepairJunctions may have to create, counted even when the file brings
      // one.
      ++needed;
    }
  }
  // Filling the table exactly is allowed: with a limit of 1000, 985 objects present and 15 needed
  // pass, and 16 are refused.
  if (ObjectTableCount() + needed > Kb().max_objects) return CircuitReadFailure::kTooManyObjects;
  return CircuitReadFailure::kReadOk;
}

// Meant to run after CheckCircuitImage has accepted the image, since group cycles are not looked
// for again here.
CircuitReadFailure ApplyCircuitImage(const ReadRequest& request, CircuitImage& image) {
  ImageApplier applier(request, image);
  // Memory can run out in the object store or in the standard containers and strings, each with
  // its own exception; both end in the same Undo and the same result.
  try {
    applier.Run();
  } catch (const OutOfMemory&) {
    applier.Undo();
    return CircuitReadFailure::kOutOfMemory;
  } catch (const std::bad_alloc&) {
    applier.Undo();
    return CircuitReadFailure::kOutOfMemory;
  }
  return CircuitReadFailure::kReadOk;
}

}  // namespace circuit_file
