#pragma once
// The model of one sheet as text, for comparing it before and after an edit, an undo, a redo
// or a save and read back; and the objects two such texts differ in, for a readable failure.
#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "sheets/circuit_file_names.h"

namespace undo_test {

// The model as a user sees it: objects by name with class, box and own slots (type and
// value; objects by name; lists in order). Selection, caches and counters are left out.
// Without routes the wires' stored routes are left out too: the connection pass draws a new
// wire from whichever end comes first in the object table, and objects an undo brings back
// come last, so a wire made again may be drawn from its other end.
inline std::string ModelDump(int row, bool routes = true) {
  std::map<std::string, std::string> objects;
  // A wire's drawn route: its generated segments and their links are the connection pass's
  // output, and a segment of no length draws nothing; a route made afresh and one brought up
  // to date may differ in those alone.
  const std::string geo[4] = {
      PredefinedSymbol(names::kSymGeometryX1), PredefinedSymbol(names::kSymGeometryX2),
      PredefinedSymbol(names::kSymGeometryY1), PredefinedSymbol(names::kSymGeometryY2)};
  // A wire object stands for the pair of points it joins: its name and which end it lists
  // first follow the order of its making (linking or reading), which the user never sees.
  std::map<const KbObject*, std::string> wires;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || !IsConnectionObject(o)) continue;
    KbObject* wire = kb::SlotObject(o, circuit_file::WireSlot());
    KbObject* peer = kb::SlotObject(o, circuit_file::PeerSlot());
    if (!wire || !peer) continue;
    const std::string a = o->name, b = peer->name;
    wires[wire] = "wire(" + std::min(a, b) + "," + std::max(a, b) + ")";
  }
  const std::string end_slots[2] = {PredefinedSymbol(names::kSymTPort1),
                                    PredefinedSymbol(names::kSymTPort2)};
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || (o->sheet_row != row && !wires.count(o)) || IsInstanceOf(o, "Leitung")) continue;
    const bool is_wire = wires.count(o) != 0;
    std::vector<bool> drawn;
    {
      std::vector<int> lists[4];
      for (int k = 0; k < 4; ++k) lists[k] = kb::ReadSlotElements<int>(o, geo[k].c_str());
      for (size_t e = 0; e < lists[0].size(); ++e) {
        bool zero = true;
        for (int k = 0; k < 4; k += 2)
          zero = zero && e < lists[k + 1].size() && lists[k][e] == lists[k + 1][e];
        drawn.push_back(!zero);
      }
    }
    std::ostringstream out;
    out << (o->parent_count ? o->parents[0]->name : "?") << " " << o->box[0] << " " << o->box[1]
        << " " << o->box[2] << " " << o->box[3];
    std::map<std::string, std::string> slots;
    for (int s = 0; s < o->slot_count; ++s) {
      KbSlot* slot = o->slots[s];
      std::ostringstream v;
      const int n = GetValueCount(slot);
      const KbFacet* f = slot->facets[0];
      auto one = [&](int type, KbValue word) {
        switch (type) {
          case kKbInt:
          case kKbBoolean:
            v << " " << type << ":" << static_cast<long long>(word);
            break;
          case kKbFloat:
            v << " F:" << *kb::PointerOf<double>(word);
            break;
          case kKbString:
          case kKbHeapString:
          case kKbSymbolValue:
            v << " " << type << ":'" << (word ? kb::PointerOf<const char>(word) : "") << "'";
            break;
          case kKbObjectValue: {
            const KbObject* target = word ? kb::PointerOf<KbObject>(word) : nullptr;
            auto alias = target ? wires.find(target) : wires.end();
            v << " O:"
              << (!target                ? "-"
                  : alias != wires.end() ? alias->second.c_str()
                                         : target->name);
            break;
          } break;
          default:
            v << " " << type << ":?";
        }
      };
      if (slot->name == std::string(circuit_file::CheckSlot())) continue;  // a file cache
      // The reader writes a zero angle and length into every object it makes; an object made
      // by an edit has none: both mean the same. Likewise a wire's layer 0, which a junction
      // copies from a wire without one and a file leaves out.
      const bool zero_default =
          (slot->name == std::string(circuit_file::AngleSlot()) ||
           slot->name == std::string(circuit_file::LengthSlot()) ||
           (wires.count(o) && slot->name == std::string(circuit_file::LayerSlot()))) &&
          n < 0 && f->type == kKbInt && f->value == 0;
      if (zero_default) continue;
      // Likewise a flag that is off (the reader's derived "set" flag of a saved slot among
      // them): the file keeps only the flags that are on, and a flag read as absent is off.
      const std::string name = slot->name;
      const bool flag_off = n < 0 && f->type == kKbBoolean && f->value == 0;
      if (flag_off) continue;
      // A point once unwired holds the reset values every unwired point has (not wired, no
      // flow resistance, no connection type); one never wired holds none.
      const bool reset_value =
          IsConnectionObject(o) && n < 0 &&
          ((name == PredefinedSymbol(names::kSymPortFlag) && f->type == kKbBoolean &&
            f->value == 0) ||
           (name == "R_H" && f->type == kKbFloat && *kb::PointerOf<double>(f->value) == 0.0) ||
           (name == "ex_type" && f->type == kKbSymbolValue && f->value &&
            std::string(kb::PointerOf<const char>(f->value)) ==
                circuit_file::Text(names::kStrDefaultExType)));
      if (reset_value) continue;
      if (name == PredefinedSymbol(names::kSymSegmentLink)) continue;
      if (is_wire && (name == end_slots[0] || name == end_slots[1])) continue;
      // A wire read from a file links its two points to each other through their line-port
      // slot too and names its other end as the wire's peer; one made by linking does
      // neither. Both ends stay in the wire's two end slots either way.
      if (name == PredefinedSymbol(names::kSymGate) && IsConnectionObject(o)) continue;
      if (name == PredefinedSymbol(names::kSymPeer) && !IsConnectionObject(o)) continue;
      // A wire's run colouring, written by whoever asks for its frame first.
      if (name == PredefinedSymbol(names::kSymLineKind) ||
          name == circuit_file::Text(names::kStrRunColorSlot))
        continue;
      const bool geometry = std::find(std::begin(geo), std::end(geo), name) != std::end(geo);
      if (geometry && !routes) continue;
      if (n >= 0) {
        for (int k = 0; k < n; ++k)
          if (!geometry || static_cast<size_t>(k) >= drawn.size() || drawn[static_cast<size_t>(k)])
            one(f->type, GetSlotListValue(o, slot->name, k));
      } else {
        one(f->type, f->value);
      }
      slots[slot->name] = v.str();
    }
    for (const auto& [name, value] : slots) out << "\n  " << name << " =" << value;
    objects[is_wire ? wires[o] : std::string(o->name)] = out.str();
  }
  std::string dump;
  for (const auto& [name, text] : objects) dump += name + " " + text + "\n";
  return dump;
}

// The objects of `a` and `b` whose dumps differ, for a readable failure.
inline std::string Difference(const std::string& a, const std::string& b) {
  auto blocks = [](const std::string& dump) {
    std::map<std::string, std::string> found;
    std::istringstream in(dump);
    std::string line, owner;
    while (std::getline(in, line)) {
      if (!line.empty() && line[0] != ' ') owner = line.substr(0, line.find(' '));
      found[owner] += line + "\n";
    }
    return found;
  };
  const std::map<std::string, std::string> ba = blocks(a), bb = blocks(b);
  std::string out;
  for (const auto& [owner, text] : ba) {
    auto it = bb.find(owner);
    if (it == bb.end() || it->second != text)
      out += "- " + text + "+ " + (it == bb.end() ? "(missing)\n" : it->second);
  }
  for (const auto& [owner, text] : bb)
    if (!ba.count(owner)) out += "- (missing)\n+ " + text;
  return out.size() > 4000 ? out.substr(0, 4000) : out;
}

}  // namespace undo_test
