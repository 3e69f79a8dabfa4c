#pragma once
// Physical units of the dialogs: five groups, each with a base unit that records hold, the
// factors to the units a list offers, and the reading of a number typed in a list's unit.

#include <string>
#include <string_view>
#include <vector>

enum class UnitGroup { kLength = 0, kArea = 1, kForce = 2, kPressure = 3, kFlow = 4 };

// How many entries the group's unit list offers: length 5, area, pressure and flow 3, force 2.
int UnitListSize(UnitGroup group);

// `value` (base unit) in the unit of entry `index`. An index without a factor leaves the value
// as it is (entry 0 of every group is the base unit). The force group also knows index 2.
double ToDisplayUnit(double value, int index, UnitGroup group);

// One list entry: the unit name, two blanks and the range converted into that unit,
// "psi  (0..5145)".
std::string UnitEntryText(UnitGroup group, int index, double minimum, double maximum);
// The unit's name as entry `index` of the group's list begins with ("m", "cm2", "psi"); empty
// for an index the list lacks.
std::string UnitName(UnitGroup group, int index);
// Every entry of the group's list, in order.
std::vector<std::string> UnitEntryTexts(UnitGroup group, double minimum, double maximum);

// What a dialog stores when the user typed `edit_text` with the list entry `entry_text`
// chosen: the number in that unit converted to the base unit, rounded to six significant
// digits. An empty edit keeps `previous` as it is; an entry naming no unit keeps it rounded.
double ParseInUnit(std::string_view entry_text, std::string_view edit_text, double previous);
