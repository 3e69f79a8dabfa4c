#include "view/designation_index.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slot_watch.h"
#include "kb/symbols.h"
#include "view/actuating_classes.h"

using actuating::DesignationOf;

namespace {

constexpr int kFirstObject = 2;

struct DesignationIndex {
  std::uint64_t built_at = 0;  // the watched edit count; 0 never built
  // By NameComparisonKey: the bearers in table order, of every sheet.
  std::unordered_map<std::string, std::vector<KbObject*>> bearers;
};

DesignationIndex g_index;
bool g_enabled = true;

// Lines, ports, junctions and groups are never actuating elements. Their codes are tested at
// each lookup, as the walk does, since an object is classified lazily.
bool NeverActuates(const KbObject* o) {
  const int code = o->class_code;
  return code == kKindLineSegment || code == kKindConnection || code == kKindTriconnection ||
         code == kKindGroup;
}

void Enter(DesignationIndex& index, const char* name, KbObject* o) {
  std::vector<KbObject*>& list = index.bearers[NameComparisonKey(name)];
  if (list.empty() || list.back() != o) list.push_back(o);
}

void Rebuild(DesignationIndex& index) {
  index.bearers.clear();
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr) continue;
    // A rail is found by its marks only.
    if (actuating::IsSensorRail(o)) {
      for (int m = 0; m < actuating::kSensorMarks; ++m) {
        if (const char* mark = actuating::MarkName(o, m)) Enter(index, mark, o);
      }
      continue;
    }
    const char* designation = DesignationOf(o);
    if (designation && actuating::IsActuatingElement(o)) Enter(index, designation, o);
  }
  // The rebuild's own reads move nothing, so the count is still the one it started at.
  index.built_at = WatchedEditCount();
}

}  // namespace

KbObject* IndexedActuatingElement(KbObject* object) {
  if (object == nullptr) return nullptr;
  const char* designation = DesignationOf(object);
  if (designation == nullptr) return nullptr;
  if (g_index.built_at != WatchedEditCount()) Rebuild(g_index);
  const auto found = g_index.bearers.find(NameComparisonKey(designation));
  if (found == g_index.bearers.end()) return nullptr;
  for (KbObject* o : found->second) {
    if (o == object || o->sheet_row != object->sheet_row || NeverActuates(o)) continue;
    return o;
  }
  return nullptr;
}

KbObject* WalkForActuatingElement(KbObject* object) {
  if (object == nullptr) return nullptr;
  const char* designation = DesignationOf(object);
  if (designation == nullptr) return nullptr;
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o == object || o->sheet_row != object->sheet_row || NeverActuates(o))
      continue;
    // The cheap name test first; a rail is matched by its marks only.
    const bool match = actuating::IsSensorRail(o)
                           ? actuating::RailBears(o, designation)
                           : actuating::SameName(DesignationOf(o), designation) &&
                                 actuating::IsActuatingElement(o);
    if (match) return o;
  }
  return nullptr;
}

void SetDesignationIndexEnabled(bool enabled) { g_enabled = enabled; }

bool DesignationIndexEnabled() { return g_enabled; }
