#pragma once
// The unit chosen last for each kind of field: seventeen digits, program-wide, stored in the
// settings file as one text. Dialogs with unit lists read them when they open and write them
// when they close; the view shows state values in the display units kept beside them.

#include <array>
#include <string>
#include <string_view>

#include "units/unit_conversion.h"

// What each digit chooses.
enum UnitDigit : int {
  kUnitCylinderStroke = 0,
  kUnitCylinderPosition = 1,
  kUnitSpare2 = 2,  // read and written back; nothing reads it
  kUnitIntermediatePosition = 3,
  kUnitPistonArea = 4,
  kUnitAnnulusArea = 5,
  kUnitForceDisplay = 6,
  kUnitScalePosition0 = 7,  // ... 12: the distance scale's six positions
  kUnitSpare13 = 13,        // read and written back; nothing reads it
  kUnitPressure = 14,
  kUnitPressureSecondary = 15,  // the accumulator's charging pressure
  kUnitFlow = 16,
};
inline constexpr int kUnitDigitCount = 17;

struct UnitSettings {
  std::array<int, kUnitDigitCount> digits{};
  int pressure_unit_at_load = 0;  // digit 14 as the last read left it
  // The view's copies.
  int display_pressure_unit = 0;
  int display_flow_unit = 0;
  int display_force_unit = 0;
  bool operator==(const UnitSettings&) const = default;
};

// Where the digits are stored: the settings file and its section.
struct UnitSettingsStore {
  std::string path;
  std::string section;
};

// The program-wide settings; all zero at start.
UnitSettings& CurrentUnitSettings();
// Back to the start state and the default store (tests).
void ResetUnitSettings();
// The settings file the digits go to; by default halvard.ini, section "Kestrane".
void SetUnitSettingsStore(UnitSettingsStore store);
const UnitSettingsStore& GetUnitSettingsStore();

// Takes the stored digits (a text of 17 characters or more), then notes the primary pressure
// unit as read. A digit that is no digit, or names no entry of its group's list, keeps its
// value: the file may have been edited by hand.
void ReadUnitSettings();
// Reconciles the two pressure digits (a change of the primary wins, else the secondary's is
// taken over), refreshes the display copies and stores the digits. Never throws.
void WriteUnitSettings() noexcept;

// The seventeen digits as stored; and taking such a text into `settings` (the checks above).
std::string UnitDigitsText(const UnitSettings& settings);
void ApplyUnitDigitsText(UnitSettings& settings, std::string_view text);
// The group whose list digit k chooses in, for the check of a stored digit; spare digits
// take any digit.
int UnitDigitLimit(int digit);

// The state-variable dialog's choices: read, set the digit(s) and the display copy, write.
void SetPressureUnit(int index);
void SetFlowUnit(int index);
void SetForceUnit(int index);
