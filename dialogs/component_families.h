#pragma once
// The component chain of the property switch: a component's class picks one parameter
// dialog, and its family says which real slots fill the record's values, in which scale,
// within which bounds, and whether the component's designation is edited too. Each family
// is one row of a table, in the order its classes are tested.
#include <array>
#include <string>
#include <vector>

#include "dialogs/parameter_record.h"
#include "dialogs/property_protocol.h"

struct KbObject;

// One real slot shown as a record value: shown = stored / stored_per_shown (a division, so
// that tenths read as the numbers the dialog shows and an untouched OK changes nothing).
struct FamilyValue {
  int value;  // index into the record's values
  int slot;   // string-table entry of the slot's name
  double stored_per_shown;
  bool whole;  // stored as its integer part
};

// A family's bounds, in check order; some depend on the component's class.
using FamilyBounds = std::vector<std::pair<int, RangeFault>> (*)(KbObject* component);

struct ComponentFamily {
  std::vector<int> classes;  // string-table entries of the family's classes
  int (*run)(ParameterRecord& record, const std::string& title, KbObject* component);
  std::vector<FamilyValue> values;
  bool designated;  // the dialog edits the component's designation
  FamilyBounds bounds;
  // String-table entry of a flag slot the record shows as flag A; 0 for none.
  int choice_flag_slot = 0;
  // The edit of a family whose record holds choices and labels rather than real values; it
  // runs `run` itself. Null for the value families. A family with neither this nor `run` ends
  // the chain: its classes open no parameter dialog.
  int (*choice_edit)(const ComponentFamily& family, KbObject* component,
                     const std::string& title) = nullptr;
  // Relays, contacts and switches (relay_families.h): a slot holding one of two state texts
  // (first, second), or the switch type instead; a slot set back to its initial value when
  // the family writes; and a condition on the component's drawing list (1: only with one,
  // -1: only without, 0: none).
  const char* state_slot = nullptr;
  std::array<const char*, 2> state_texts{};
  bool state_switch_type = false;
  int state_restored_slot = 0;
  int state_drawing_list = 0;
};

// The families in test order.
const std::vector<ComponentFamily>& ComponentFamilies();
// The first family one of whose classes `component` is an instance of; null when none.
const ComponentFamily* FindComponentFamily(KbObject* component);
// Opens the family's dialog on the component and writes back what OK changed: one undo step
// for the designation alone (texts), else for the whole component. 1 when written back.
int EditComponentFamily(const ComponentFamily& family, KbObject* component,
                        const std::string& title);
