/*
 * Keeps the last chosen units in one program-wide record and moves them to and from the settings
 * file as a string of digits. Reading checks each digit against its limit and notes the pressure
 * unit; writing compares with that note to decide which of the two pressure digits wins. The order
 * is therefore read, change, write, as the Set functions do it.
 */
#include "units/unit_settings.h"

#include "names/string_table.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace {

UnitSettings g_settings;

UnitSettingsStore DefaultStore() { return {platform::SettingsFilePath(), "Kestrane"}; }

UnitSettingsStore& Store() {
  static UnitSettingsStore store = DefaultStore();
  return store;
}

// Longest text read from the file, as the program's buffer was.
constexpr size_t kMostStoredCharacters = 199;

void RefreshDisplayCopies(UnitSettings& s) {
  s.display_force_unit = s.digits[kUnitForceDisplay];
  s.display_pressure_unit = s.digits[kUnitPressure];
  s.display_flow_unit = s.digits[kUnitFlow];
}

}  // namespace

UnitSettings& CurrentUnitSettings() { return g_settings; }

void ResetUnitSettings() {
  g_settings = UnitSettings{};
  Store() = DefaultStore();
}

void SetUnitSettingsStore(UnitSettingsStore store) { Store() = std::move(store); }
const UnitSettingsStore& GetUnitSettingsStore() { return Store(); }

int UnitDigitLimit(int digit) {
  switch (digit) {
    case kUnitCylinderStroke:
    case kUnitCylinderPosition:
    case kUnitIntermediatePosition:
      return UnitListSize(UnitGroup::kLength);
    case kUnitPistonArea:
    case kUnitAnnulusArea:
      return UnitListSize(UnitGroup::kArea);
    case kUnitForceDisplay:
      return UnitListSize(UnitGroup::kForce);
    case kUnitPressure:
    case kUnitPressureSecondary:
      return UnitListSize(UnitGroup::kPressure);
    case kUnitFlow:
      return UnitListSize(UnitGroup::kFlow);
    default:
      if (digit >= kUnitScalePosition0 && digit < kUnitScalePosition0 + 6)
        return UnitListSize(UnitGroup::kLength);
      // Other digits accept 0 to 9, the range UnitDigitsText can write as one decimal character.
      return 10;
  }
}

std::string UnitDigitsText(const UnitSettings& settings) {
  std::string text;
  for (int d : settings.digits) text += static_cast<char>('0' + d);
  return text;
}

void ApplyUnitDigitsText(UnitSettings& settings, std::string_view text) {
  text = text.substr(0, kMostStoredCharacters);
  // The loop reads text[k] for all seventeen digits, so a shorter text changes none of them.
  // Characters after the seventeenth are ignored.
  if (text.size() > kUnitDigitCount - 1) {
    for (int k = 0; k < kUnitDigitCount; ++k) {
      const int index = text[k] - '0';
      if (index >= 0 && index < UnitDigitLimit(k)) settings.digits[k] = index;
    }
    RefreshDisplayCopies(settings);
  }
  // Set even when the text was too short, so that the next write compares with the value now held.
  settings.pressure_unit_at_load = settings.digits[kUnitPressure];
}

void ReadUnitSettings() {
  const char* fallback = names::StringTableText(names::kStrUnitSettingsDefault);
  const std::string text = platform::GetProfileString(
      Store().section, names::StringTableText(names::kStrUnitSettingsKey), fallback, Store().path);
  ApplyUnitDigitsText(g_settings, text);
}

void WriteUnitSettings() noexcept {
  try {
    UnitSettings& s = g_settings;
    // If 0 was loaded and only the secondary was set to 2, the primary becomes 2. If the primary
    // was set to 1, the secondary becomes 1. The note of the loaded unit is not moved here.
    if (s.digits[kUnitPressure] == s.pressure_unit_at_load)
      s.digits[kUnitPressure] = s.digits[kUnitPressureSecondary];
    else
      s.digits[kUnitPressureSecondary] = s.digits[kUnitPressure];
    RefreshDisplayCopies(s);
    platform::WriteProfileString(Store().section,
                                 names::StringTableText(names::kStrUnitSettingsKey),
                                 UnitDigitsText(s), Store().path);
  } catch (...) {
    // A settings file that cannot be written loses only the remembered units.
  }
}

void SetPressureUnit(int index) {
  ReadUnitSettings();
  if (index < 0 || index >= UnitDigitLimit(kUnitPressure)) index = g_settings.digits[kUnitPressure];
  g_settings.digits[kUnitPressure] = index;
  // With both digits equal, either branch in WriteUnitSettings leaves this choice in place.
  g_settings.digits[kUnitPressureSecondary] = index;
  WriteUnitSettings();
}

void SetFlowUnit(int index) {
  ReadUnitSettings();
  // An index outside the list keeps the digit just read, and the write still happens.
  if (index < 0 || index >= UnitDigitLimit(kUnitFlow)) index = g_settings.digits[kUnitFlow];
  g_settings.digits[kUnitFlow] = index;
  WriteUnitSettings();
}

void SetForceUnit(int index) {
  ReadUnitSettings();
  // The limit is 2, so index 2 is refused here although ToDisplayUnit has a factor for it.
  if (index < 0 || index >= UnitDigitLimit(kUnitForceDisplay))
    index = g_settings.digits[kUnitForceDisplay];
  g_settings.digits[kUnitForceDisplay] = index;
  WriteUnitSettings();
}
