#pragma once
// Draws one object of a sheet in its state of this moment: the frame that prepares what every
// piece needs, chooses the symbol name, writes the designation and value labels by drawing
// kind, and hands the pieces to the component parts (component_parts.h).
#include <optional>
#include <string>

#include "kb/kb_types.h"

// Drawing kinds cached in the object (0 = not classified yet, 1 = none of the kinds).
inline constexpr int kDrawKindUnknown = 0;
inline constexpr int kDrawKindNone = 1;
inline constexpr int kDrawKindCylinder = 2;
// The components drawn with a designation or value label, the value displays and the
// switched-position components, each tested by its own class (DrawKindClass).
inline constexpr int kDrawKindSolenoid = 3;
inline constexpr int kDrawKindPressureSwitch = 4;
inline constexpr int kDrawKindIndicatorLight = 5;
inline constexpr int kDrawKindOffDelayRelay = 6;
inline constexpr int kDrawKindRelay = 7;
inline constexpr int kDrawKindOnDelayRelay = 8;
inline constexpr int kDrawKindCountingRelay = 9;
inline constexpr int kDrawKindPushButton = 10;
inline constexpr int kDrawKindLimitButton = 11;
inline constexpr int kDrawKindSwitch = 12;
inline constexpr int kDrawKindMotor = 13;
inline constexpr int kDrawKindLamp = 14;
inline constexpr int kDrawKindMakeContact = 15;
inline constexpr int kDrawKindBreakContact = 16;
inline constexpr int kDrawKindChangeoverContact = 17;
inline constexpr int kDrawKindPressureGauge = 18;
inline constexpr int kDrawKindFlowDisplay = 19;
inline constexpr int kDrawKindPressureDisplay = 20;
inline constexpr int kDrawKindDistanceMeter = 21;
inline constexpr int kDrawKindValueDisplay = 22;
inline constexpr int kDrawKindSwitchedPosition = 24;
inline constexpr int kDrawKindCounter = 25;
inline constexpr int kDrawKindPresetCounter = 26;
inline constexpr int kDrawKindDownCounter = 27;
inline constexpr int kDrawKindDifferenceCounter = 28;
inline constexpr int kDrawKindLevelDisplay = 29;
inline constexpr int kDrawKindTemperatureDisplay = 30;
inline constexpr int kDrawKindRollerValve = 31;
inline constexpr int kDrawKindTimeRelay = 32;
inline constexpr int kDrawKindBuzzer = 33;
inline constexpr int kDrawKindEndSwitch = 34;
inline constexpr int kDrawKindMakePushButton = 35;
inline constexpr int kDrawKindBreakPushButton = 36;
inline constexpr int kDrawKindProximitySwitch = 37;
inline constexpr int kDrawKindSecondSwitchedPosition = 38;
inline constexpr int kDrawKindLatchingRelay = 40;
inline constexpr int kDrawKindLatchingOnDelayRelay = 41;
inline constexpr int kDrawKindLatchingOffDelayRelay = 42;

// What one call of DrawComponentState prepared.
struct ComponentFrame {
  int sheet = 0;
  KbObject* object = nullptr;
  int x = 0, y = 0;
  double scale = 1.0;
  int half_width = 0, half_height = 0;
  int angle = 0;
  bool running = false;
  bool knowledge_base_sheet = false;
  bool library_sheet = false;
  bool circuit_sheet = false;
  int values_mask = 0;
  int mark_electrical = 0, mark_mechanical = 0, port_labels = 0;
  int mark = 0;
  int kind = 0;
  int contact_offset = 0;  // side offset of a contact's label
  // The three marker objects, looked up by name once per store edit (a reload replaces them).
  KbObject* markers[3] = {nullptr, nullptr, nullptr};
};

void DrawComponentState(int sheet, KbObject* object, int x, int y);

// Where the painter writes the designation of a component of drawing kind `kind`: its offset
// from the symbol centre before turning, and its alignment; none for kinds whose designation it
// does not write beside the symbol. `contact_offset` is the contacts' side offset.
struct DesignationPlace {
  int dx = 0, dy = 0;
  int alignment = 0;
};
std::optional<DesignationPlace> KindDesignationPlace(int kind, int half_width, int half_height,
                                                     int contact_offset);
// The side offset of a contact's designation, from the actuating element its designation names.
int ContactLabelOffset(KbObject* object);

// The object's drawing kind, classified on first use and stored in the object.
int ComponentDrawKind(KbObject* object);
// The class name of drawing kind `kind`; null for a kind without a class.
const char* DrawKindClass(int kind);
// IsInstanceOf(object, DrawKindClass(kind)), the class found once per store edit, not by name
// at every test.
bool IsOfDrawKind(KbObject* object, int kind);
// The text a cylinder shows for a value, without the unit.
std::string CylinderValueText(double value);
// What a value display shows: its value and the text for it; none when its value slot has no
// value (or it is not a number).
struct ValueDisplayReading {
  double value = 0.0;
  std::string text;
};
std::optional<ValueDisplayReading> ReadValueDisplay(KbObject* object);

// Forgets the process-wide sound clock (tests).
void ResetComponentStateClock();
