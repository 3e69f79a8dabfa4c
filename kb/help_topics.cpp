/*
 * Finds the help topic for what a sheet shows or has selected, and the help file to go with it.
 * Both topic queries first check for a picture window, whose component is found by its displayed
 * title. Otherwise they walk the object table, map each selected object to the component it stands
 * for and compare the topics as they go. The help topic comes from the most specific source that
 * has one: a facet chosen by the variant or switch type, then the component's plain slot.
 */
#include "kb/help_topics.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "platform/paths.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr const char* kDisplayNameSlot = "dialog_display_name";
constexpr const char* kTopicListSlot = "topic";
constexpr const char* kSwitchTypeSlot = "SWITCH_TYPE";
constexpr const char* kSensorTopicFormat = "Wegaufnehmer%d";
constexpr const char* kLineClass = "linie";
constexpr const char* kFramedClass = "rechteck";
constexpr int kPictureSheet = 8;

CircuitHost& Host() { return GetCircuitHost(); }

// A picture window named by a file path shows a file, not a component.
bool ShowsComponent(int sheet_row, std::string* name) {
  if (sheet_row <= 0 || Host().GetSheetType(sheet_row) != kPictureSheet) return false;
  *name = Host().GetSheetName(sheet_row);
  // The name is already filled in here even if a path makes the result false, so it counts for the
  // caller only after true.
  return name->find('/') == std::string::npos && name->find('\\') == std::string::npos;
}

bool DisplayTextIs(KbObject* o, const char* slot, const std::string& title) {
  const char* symbol = kb::SlotText(o, slot);
  if (!symbol) return false;  // a null display text matches nothing
  const std::string text = Host().GetSymbolDisplayText(symbol);
  // The test for empty text keeps a window with an empty name from matching components that have
  // no display text.
  return !text.empty() && text == title;
}

KbObject* ShownComponent(const std::string& title, bool display_name_too) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o) continue;
    if (DisplayTextIs(o, Sym(names::kSymTitle), title) ||
        (display_name_too && DisplayTextIs(o, kDisplayNameSlot, title)))
      return o;
  }
  return nullptr;
}

// The component whose help a selected object shows; null for a library entry that names none.
KbObject* ComponentOf(KbObject* o, int sheet_row) {
  // The named component counts only if it resolves to a valid object; otherwise the object is
  // treated as if the slot were not there.
  if (const char* name = kb::SlotText(o, Str(names::kStrHelpComponentSlot)))
    if (KbObject* k = Host().ResolveNamedObject(name); IsValidObject(k)) return k;
  if (sheet_row > 0 && Host().GetSheetType(sheet_row) == kHostSheetLibrary) {
    // A library entry does not fall back on itself: null from here makes both topic queries return
    // -1.
    const char* name = kb::SlotText(o, Str(names::kStrLibraryComponentSlot));
    return name ? FindObject(name) : nullptr;
  }
  return o;
}

int TopicFacet(KbObject* k, const char* facet) {
  // A missing facet gives -1, which the caller's test for d <= 0 turns into the next fallback.
  return kb::ReadFacet<int>(k, Sym(names::kSymHelpTopic), facet).value_or(-1);
}

const char* NameOf(const KbObject* o) { return o && o->name ? o->name : nullptr; }

// The class whose name selects a variant's topic facet: the first parent of the variant's
// first parent class, or that class itself when its parent is the framed class.
const char* VariantTopicClass(KbObject* variant) {
  if (!variant || variant->parent_count < 1) return nullptr;
  KbObject* parent = variant->parents[0];
  if (!IsValidObject(parent)) return nullptr;
  if (parent->parent_count < 1 || !IsValidObject(parent->parents[0])) return NameOf(parent);
  const char* grand = NameOf(parent->parents[0]);
  if (grand && std::string(grand) == kFramedClass) return NameOf(parent);
  return grand;
}

bool Readable(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  return file.good();
}

}  // namespace

int GetSelectionHelpTopic(int sheet_row) {
  std::string title;
  if (ShowsComponent(sheet_row, &title)) {
    KbObject* shown = ShownComponent(title, true);
    return shown ? kb::ReadSlot<int>(shown, Sym(names::kSymHelpTopic)).value_or(-1) : -1;
  }
  int topic = -1;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet_row || o->mark != kMarkSelected) continue;
    KbObject* k = ComponentOf(o, sheet_row);
    // One selected object without a component ends the query, whatever topic the earlier ones
    // gave.
    if (!k) return -1;
    const int a = kb::ReadSlot<int>(k, kSwitchTypeSlot).value_or(0);
    int d = -1;
    const char* variant_name = kb::SlotText(k, Sym(names::kSymTag));
    KbObject* variant = variant_name ? Host().FindVariantObject(k, variant_name) : nullptr;
    if (IsValidObject(variant)) {
      if (const char* cls = VariantTopicClass(variant)) d = TopicFacet(k, cls);
      if (d > 0 && topic >= 0 && d != topic) return -1;
      // The facet's name is the class name with the switch type appended, so type 3 adds "3". The
      // result replaces the variant's topic even when it is -1, and then the sensor facet below
      // gets its turn.
      if (a > 0 && IsInstanceOf(variant, Str(names::kStrSixLabelClass))) {
        char facet[256];
        std::snprintf(facet, sizeof facet, "%s%d", Str(names::kStrSixLabelClass), a);
        d = TopicFacet(k, facet);
      }
    }
    // Reached with a switch type but no positive topic so far: type 3 reads the facet
    // "Wegaufnehmer3".
    if (d <= 0 && a > 0) {
      char facet[64];
      std::snprintf(facet, sizeof facet, kSensorTopicFormat, a);
      d = TopicFacet(k, facet);
    }
    int e = kb::ReadSlot<int>(k, Sym(names::kSymHelpTopic)).value_or(0);
    // A line without a topic of its own borrows that of the wire reached through its gate and the
    // gate's peer.
    if (e < 1 && IsInstanceOf(k, kLineClass)) {
      // Missing links on the way count as no topic.
      KbObject* gate = LinkedObject(k, Sym(names::kSymGate));
      KbObject* peer = gate ? LinkedObject(gate, Sym(names::kSymPeer)) : nullptr;
      KbObject* wire = peer ? LinkedObject(peer, Sym(names::kSymWire)) : nullptr;
      e = wire ? kb::ReadSlot<int>(wire, Sym(names::kSymHelpTopic)).value_or(0) : 0;
    }
    // The plain slot is the last resort, so a positive facet topic wins over it.
    if (d <= 0) {
      if (e > 0 && topic >= 0 && e != topic) return -1;
      d = e;
    }
    topic = d;
  }
  return topic;
}

int GetSelectionTopic(int sheet_row, int index) {
  std::string title;
  if (ShowsComponent(sheet_row, &title)) {
    KbObject* shown = ShownComponent(title, false);
    return shown ? kb::ReadSlotElement<int>(shown, kTopicListSlot, index).value_or(-1) : -1;
  }
  int topic = -1;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet_row || o->mark != kMarkSelected) continue;
    KbObject* k = ComponentOf(o, sheet_row);
    if (!k) return -1;
    // A missing element counts as 0. Elements 7 and 7 give 7, while 7 followed by 8, or by a
    // missing element, gives -1.
    const int a = kb::ReadSlotElement<int>(k, kTopicListSlot, index).value_or(0);
    if (a < 0 || topic < 0)
      topic = a;
    else if (a != topic)
      return -1;
  }
  return topic;
}

const char* FindHelpFile() {
  // Static, so the returned text outlives the call; the next call overwrites it, and a caller that
  // keeps it longer needs a copy.
  static std::string path;
  const std::string folder = platform::JoinPath(Host().GetBaseFolder(), kHelpFolder);
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) {
    // The .chm file is preferred; the .hlp file of the same base name is tried only when this one
    // cannot be read.
    path = platform::JoinPath(folder, platform::ReplaceExtension(kHelpFileName, ".chm"));
    if (Readable(path)) return path.c_str();
  }
  path = platform::JoinPath(folder, kHelpFileName);
  if (Readable(path)) return path.c_str();
  std::string found;
  if (!Host().LocateDataFile(platform::JoinPath(kHelpFolder, kHelpFileName), &found))
    return nullptr;
  // The search may offer a path that still cannot be read: give up instead of asking again.
  if (!Readable(found)) return nullptr;
  path = found;
  return path.c_str();
}
