#pragma once
// A switching component shows the symbol of its current state, and that state is often decided
// by another element of the sheet with the same designation: a relay coil, a pressure switch, a
// sensor on a cylinder, a limit valve. These lookups find that element, choose the symbol facet
// that belongs to it, derive switched positions from sensors, shift ports when a switched
// position changes the symbol width, and find objects by designation.
#include "kb/kb_types.h"

// The actuating element of `designation` for the object: its remembered link when that still
// matches, else the first such element of the sheet; null when there is none.
KbObject* FindVariantObject(KbObject* object, const char* designation);
// Finds the element on the object's sheet (designation_index.h) and remembers it in the
// object's link; drops the link when there is none.
KbObject* FindDefaultVariantObject(KbObject* object);
// The symbol name the element's class gives for the state facet; a sensor on the cylinder's
// piston switches to the marked state (written to *out_state). Null for other classes.
const char* SelectActuatorFacet(KbObject* object, KbObject* element, const char* state_slot,
                                const char* marked_state, const char* state_facet,
                                const char** out_state);
// The facet of the object's switch-type slot, or `fallback` when it has no switch type.
const char* SelectSwitchTypeFacet(KbObject* object, const char* state_facet, const char* fallback);
// The switched position derived from the sensors and limit valves that actuate the
// component's ports; stored in its position slot and returned.
const char* ResolveSensorSwitchedPosition(KbObject* component, const char* default_position,
                                          const char* position_a, const char* position_b,
                                          const char* port_slot_a, const char* port_slot_b);
// Moves the flow ports on the changing side when the symbol width changes; 0.
int ShiftPortsForWidth(KbObject* component, int angle, int old_width, int new_width);
// The object of the sheet that carries the designation: 0 none, 1 a mechanical port, 2 another.
// One found by searching is remembered in the link slot unless `remember` is false (an export
// reads the sheet and leaves it as it was).
int FindObjectByDesignation(KbObject* object, int sheet, const char* designation,
                            const char* link_slot, bool remember = true);
// Shows a helper object in the state of a value, then draws it at (x, y).
void DrawHelperObjectInState(int sheet, bool running, KbObject* object, double value, bool no_value,
                             const char* picture, int x, int y);
// The dot of a point object (T-junction) on the screen.
void DrawPointMarker(int sheet, KbObject* object, int x, int y);

// Colours of a helper object with and without a value.
inline constexpr int kHelperFullColour = 0x0000FF;
inline constexpr int kHelperEmptyColour = 0xC0C0C0;
