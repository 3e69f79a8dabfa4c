#pragma once
// What the relay, contact and switch families keep beside their label: a state slot holding
// one of two texts (a relay "ON" or "OFF", a contact "OPEN" or "CLOSED"), with its set flag
// and "UNKNOWN" facet, or a switch's type. The record carries the state in its first radio
// words and its set flag in flag B; the switch type in radio words 1-3.
#include "dialogs/component_families.h"

struct KbObject;

inline constexpr const char* kRelayStateSlot = "STATUS";
inline constexpr const char* kRelayStateOn = "ON";
inline constexpr const char* kRelayStateOff = "OFF";
inline constexpr const char* kContactStateOpen = "OPEN";
inline constexpr const char* kContactStateClosed = "CLOSED";
// A switch that is drawn from this list is a switch family's; without it, a contact's.
inline constexpr const char* kSwitchDrawingSlot = "dxf_prim_list16";

// The component matches the family's condition on its drawing list.
bool MatchesDrawingCondition(const ComponentFamily& family, KbObject* component);

// Fills the record's state words (and set flag) or switch type from the component.
void ReadFamilyState(const ComponentFamily& family, KbObject* component, ParameterRecord& record);

// Whether storing the record's state or switch type changes the component: a state or type
// is no text, so the undo step must hold the whole component.
// Only a state the dialog changed is stored: a label edited alone stays a texts-only step.
bool FamilyStateChanges(const ComponentFamily& family, KbObject* component,
                        const ParameterRecord& record, const ParameterRecord& opened);
// Stores the record's state or switch type, and sets the family's restored slot back to its
// initial value.
void WriteFamilyState(const ComponentFamily& family, KbObject* component,
                      const ParameterRecord& record, const ParameterRecord& opened);

// A switch whose type is decided by what it is (a position sensor) shows it without a choice.
int FixedSwitchVariant(KbObject* component);
