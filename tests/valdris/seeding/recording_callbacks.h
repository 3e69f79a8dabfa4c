/*
 * Hands seeding code a callback table whose functions log each call and return placeholder
 * objects, one per distinct name. The functions are static and reach their recorder through
 * Current(), so a recorder must be alive while its table is in use, and only one at a time.
 * Setters receive just an object pointer, which is turned back into a name by its address.
 */
#pragma once
// Seeding callbacks that record every call, for counting and ordering checks without a store.
#include <string>
#include <deque>
#include <vector>

#include "valdris/seeding/seed_phases.h"

// The setters fill this by position, so a change in field order silently shifts what they record.
struct RecordedCall {
  std::string kind;  // find, create, set_slot, add_value, set_facet, set_slot_real, set_facet_real
  std::string object;
  std::string parent, slot, facet;
  int type = 0;
  KbSeedValue value = 0;
  double real = 0.0;
};

class RecordingCallbacks {
 public:
  static RecordingCallbacks*& Current() {
    static RecordingCallbacks* current = nullptr;
    return current;
  }
  RecordingCallbacks() { Current() = this; }
  // Clears the pointer whichever recorder it holds, so a second one must not overlap the first.
  ~RecordingCallbacks() { Current() = nullptr; }

  KbSeedCallbacks Table() const {
    return {Find, Create, SetSlot, AddValue, SetFacet, SetSlotReal, SetFacetReal, nullptr};
  }
  int Count(const std::string& kind) const {
    int n = 0;
    for (const RecordedCall& c : calls) n += c.kind == kind;
    return n;
  }

  std::vector<RecordedCall> calls;
  // A deque keeps every handed-out record where it is, however many objects are seen.
  std::deque<KbObjectHead> objects;
  // Runs parallel to objects: the name at index i belongs to the record at index i.
  std::vector<std::string> object_names;

 private:
  // Find and Create both end here, so finding an unknown name also yields a record, never null,
  // and a later create of that name returns the same pointer.
  static KbObjectHead* Record(RecordedCall call) {
    RecordingCallbacks* self = Current();
    self->calls.push_back(call);
    for (std::size_t i = 0; i < self->object_names.size(); ++i)
      if (self->object_names[i] == call.object) return &self->objects[i];
    self->object_names.push_back(call.object);
    self->objects.emplace_back();
    return &self->objects.back();
  }
  static std::string NameOf(KbObjectHead* object) {
    RecordingCallbacks* self = Current();
    for (std::size_t i = 0; object && i < self->objects.size(); ++i)
      if (&self->objects[i] == object) return self->object_names[i];
    return "(null)";
  }
  static KbObjectHead* Find(const char* name) {
    RecordedCall call;
    call.kind = "find";
    call.object = name;
    return Record(call);
  }
  static KbObjectHead* Create(const char* name, const char* const* parents) {
    RecordedCall call;
    call.kind = "create";
    call.object = name;
    // Only the first parent is kept; the array must hold at least one name.
    call.parent = parents[0];
    return Record(call);
  }
  static void SetSlot(KbObjectHead* o, const char* slot, int type, KbSeedValue value) {
    Current()->calls.push_back({"set_slot", NameOf(o), "", slot, "", type, value});
  }
  // The unnamed int argument is not recorded.
  static void AddValue(KbObjectHead* o, const char* slot, int, int type, KbSeedValue value) {
    Current()->calls.push_back({"add_value", NameOf(o), "", slot, "", type, value});
  }
  static void SetFacet(KbObjectHead* o, const char* slot, const char* facet, int type,
                       KbSeedValue value) {
    Current()->calls.push_back({"set_facet", NameOf(o), "", slot, facet, type, value});
  }
  static void SetSlotReal(KbObjectHead* o, const char* slot, double x) {
    Current()->calls.push_back({"set_slot_real", NameOf(o), "", slot, "", 9, 0, x});
  }
  static void SetFacetReal(KbObjectHead* o, const char* slot, const char* facet, double x) {
    Current()->calls.push_back({"set_facet_real", NameOf(o), "", slot, facet, 9, 0, x});
  }
};
