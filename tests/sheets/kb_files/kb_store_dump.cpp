/*
 * Fills the process's knowledge-base store to a known starting point and turns its objects into
 * text for comparison. OpenSeededStore changes that store, while DumpSheet reads it and needs it
 * to be open. Values pass through Word, which puts names and contents in place of addresses, and
 * maps sort the output, so stores with equal content give equal text whatever order their objects,
 * slots and facets were added in. ReadLines and StreamOfLines leave the store alone and convert
 * between streams and lines.
 */
#include "tests/sheets/kb_files/kb_store_dump.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "kb/kb_command.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "names/seed_names.h"
#include "sheets/kb_file.h"
#include "valdris/seeding/seed_phases.h"

namespace {

// Without a precision, to_chars gives the shortest digits that read back as the same double, so
// 2.75 becomes "2.75" and two different finite values cannot look alike in a dump.
std::string Real(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Word(int type, KbValue word) {
  switch (type) {
    case kKbInt:
    case kKbBoolean:
      return std::to_string(static_cast<long long>(word));
    case kKbFloat:
      return Real(kb::Decode<double>(type, word).value_or(0.0));
    case kKbString:
    case kKbHeapString:
    case kKbSymbolValue:
      // The quotes keep an empty string, shown as '', apart from a null pointer.
      return word ? std::string("'") + kb::PointerOf<const char>(word) + "'" : "null";
    case kKbObjectValue:
    case kKbRule: {
      const KbObject* o = kb::PointerOf<KbObject>(word);
      return o ? std::string("@") + o->name : "null";
    }
    default:
      return "-";
  }
}

}  // namespace

void OpenSeededStore() {
  InitKnowledgeBase();
  const KbSeedCallbacks& cb = KbSeedCallbacksOfStore();
  const char* const dummy_parents[] = {names::SeedNameText(names::kSeedRechteck), ""};
  CreateObject("DUMMY_OBJ", dummy_parents);
  SeedPhase1(cb);
  SeedPhase2(cb);
  SeedPhase3(cb);
  SeedPhase4(cb);
  SeedPhase5(cb);
  SeedPhase6(cb);
  SeedPhase7(cb);
  SeedPhase8(cb);
  SeedPhase9(cb);
  SeedPhase10(cb);
  for (const char* line :
       {"OAV(DXF all_params SYMBOL dsd_prim_list)", "OSFV(DXF dsd_prim_list editable BOOLEAN TRUE)",
        "OAV(group all_params SET SYMBOL not_in_partslist)",
        "OSFV(group not_in_partslist editable BOOLEAN TRUE)"})
    ExecuteKbCommand(line);
}

std::string DumpSheet(int row, bool written_only) {
  std::map<std::string, std::string> by_name;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row) continue;
    std::ostringstream out;
    out << (o->child_count < 0 ? "instance" : "class") << " [";
    for (int p = 0; p < o->parent_count; ++p) out << (p ? "," : "") << o->parents[p]->name;
    out << "] row " << int{o->sheet_row} << " box " << o->box[0] << ' ' << o->box[1] << ' '
        << o->box[2] << ' ' << o->box[3] << '\n';
    std::map<std::string, std::string> slots;
    for (int s = 0; s < o->slot_count; ++s) {
      const KbSlot* slot = o->slots[s];
      if (written_only && !IsWrittenSlot(o, slot->name)) continue;
      std::ostringstream text;
      const KbFacet* value = slot->facets[0];
      // A negative count marks a single value held in value->value itself; from 0 up, that word is
      // the address of an array of count words. An empty list therefore still prints "list" and
      // differs from a single value.
      const int count = GetValueCount(slot);
      text << "  " << slot->name << " type " << value->type;
      if (count >= 0) {
        text << " list";
        const auto* elements = kb::PointerOf<const KbValue>(value->value);
        for (int e = 0; e < count; ++e) text << ' ' << Word(value->type, elements[e]);
      } else {
        text << ' ' << Word(value->type, value->value);
      }
      std::map<std::string, std::string> facets;
      for (int f = 1; f < slot->facet_count; ++f) {
        const KbFacet* facet = slot->facets[f];
        facets[facet->name] = std::to_string(facet->type) + ' ' + Word(facet->type, facet->value);
      }
      for (const auto& [name, facet] : facets) text << " | " << name << ' ' << facet;
      slots[slot->name] = text.str();
    }
    for (const auto& [name, text] : slots) out << text << '\n';
    by_name[o->name] = out.str();
  }
  std::string dump;
  for (const auto& [name, text] : by_name) dump += name + ": " + text;
  return dump;
}

std::vector<std::string> ReadLines(std::FILE* stream) {
  std::vector<std::string> lines;
  std::rewind(stream);
  std::string line;
  int c = 0;
  // c is an int so that the byte 0xFF stays distinct from EOF.
  while ((c = std::fgetc(stream)) != EOF) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::FILE* StreamOfLines(const std::vector<std::string>& lines) {
  std::FILE* stream = std::tmpfile();
  for (const std::string& line : lines) {
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
  }
  // Needed between writing and reading the same stream. The caller closes it, and the temporary
  // file goes with it.
  std::rewind(stream);
  return stream;
}
