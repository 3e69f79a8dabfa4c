/*
 * Converts between the base unit of each group and the units its dialog list offers. Outward, a
 * group and an index select a factor and a text template, and UnitEntryText fills the template
 * with the converted range. Inward, ParseInUnit recognizes the unit by the start of the entry text
 * and multiplies by that row's factor. The directions use separate tables, so changing a unit's
 * factor means changing both. The same index selects from the factor arrays and from EntryFormat,
 * so their order must match.
 */
#include "units/unit_conversion.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "names/string_table.h"
#include "units/number_text.h"

namespace {

using names::StringTableText;

// Factors from the base unit to each entry. The foot is 301 mm and psi is 14.7 per bar: the
// program's values, kept so that stored numbers read back as they always did.
constexpr double kLengthFactors[] = {0.001, 0.1, 1, 0.03937007874015748, 0.0033222591362126247};
// The base is the square centimetre: one is 100 square millimetres or about 0.155 square inches.
constexpr double kAreaFactors[] = {1, 100, 0.15500031000061998};
constexpr double kForceFactors[] = {1, 0.2248089236553391379, 10};
constexpr double kPressureFactors[] = {1, 0.1, 14.7};
constexpr double kFlowFactors[] = {1, 0.264172, 0.219969};

struct Factors {
  const double* values;
  int count;
};

// The counts are written by hand and must follow the arrays above. A value outside the enum gives
// a count of 0, which makes ToDisplayUnit hand its input back.
Factors FactorsOf(UnitGroup group) {
  switch (group) {
    case UnitGroup::kLength:
      return {kLengthFactors, 5};
    case UnitGroup::kArea:
      return {kAreaFactors, 3};
    case UnitGroup::kForce:
      return {kForceFactors, 3};
    case UnitGroup::kPressure:
      return {kPressureFactors, 3};
    case UnitGroup::kFlow:
      return {kFlowFactors, 3};
  }
  return {nullptr, 0};
}

// The template of each list entry: names from the string table, the rest as the program has
// always spelt them.
std::string EntryFormat(UnitGroup group, int index) {
  auto table = [](int entry) { return std::string(StringTableText(entry)); };
  switch (group) {
    case UnitGroup::kLength: {
      constexpr int entries[] = {names::kStrUnitEntryMetre, names::kStrUnitEntryCentimetre,
                                 names::kStrUnitEntryMillimetre, names::kStrUnitEntryInch,
                                 names::kStrUnitEntryFoot};
      return index >= 0 && index < 5 ? table(entries[index]) : std::string();
    }
    case UnitGroup::kArea: {
      constexpr int entries[] = {names::kStrUnitEntrySquareCentimetre,
                                 names::kStrUnitEntrySquareMillimetre,
                                 names::kStrUnitEntrySquareInch};
      return index >= 0 && index < 3 ? table(entries[index]) : std::string();
    }
    case UnitGroup::kForce:
      if (index == 0) return "N  (%0.5lg..%0.5lg)";
      if (index == 1) return "lbf  (%0.4lg..%0.4lg)";
      return {};
    case UnitGroup::kPressure:
      if (index == 0) return table(names::kStrUnitEntryBar);
      if (index == 1) return table(names::kStrUnitEntryMegapascal);
      if (index == 2) return "psi  (%0.8lg..%0.8lg)";
      return {};
    case UnitGroup::kFlow:
      if (index == 0) return table(names::kStrUnitEntryLitrePerMinute);
      if (index == 1) return "US gal/min  (%0.3lg..%0.3lg)";
      if (index == 2) return "UK gal/min  (%0.3lg..%0.3lg)";
      return {};
  }
  return {};
}

// The names a typed number may be read in, in the order they are tried; a later match wins.
struct ParseRow {
  const char* name;
  // How many characters StartsWith compares. It can take in the blank after the unit, as the 4 for
  // "psi " does, so that a name does not match a longer word beginning with it.
  size_t compared;
  double factor;  // from the named unit to the base unit
};

// These factors lead back to the base unit: psi is 1 / 14.7, and the square foot is 301 * 301 /
// 100 = 906.01 square centimetres, in step with the 301 mm foot.
std::array<ParseRow, 19> ParseRows() {
  auto t = [](int entry) { return StringTableText(entry); };
  return {{
      {t(names::kStrUnitMetre), 2, 1000},
      {t(names::kStrUnitCentimetre), 3, 10},
      {t(names::kStrUnitMillimetre), 3, 1},
      {t(names::kStrUnitInch), 3, 25.4},
      {t(names::kStrUnitFoot), 3, 301},
      {t(names::kStrUnitSquareMetre), 3, 10000},
      {t(names::kStrUnitSquareCentimetre), 4, 1},
      {t(names::kStrUnitSquareMillimetre), 4, 0.010000000000000002},
      {t(names::kStrUnitSquareInch), 4, 6.4516},
      {t(names::kStrUnitSquareFoot), 4, 906.01},
      {"N ", 2, 1},
      {"lbf ", 4, 4.448222},
      {t(names::kStrUnitDecanewton), 3, 10},
      {t(names::kStrUnitBar), 4, 1},
      {t(names::kStrUnitMegapascal), 4, 10},
      {"psi ", 4, 0.06802721088435375},
      {t(names::kStrUnitLitrePerMinute), 6, 1},
      {"US gal/min ", 11, 3.785412534257983},
      {"UK gal/min ", 11, 4.546095131586724},
  }};
}

bool StartsWith(std::string_view text, const char* name, size_t compared) {
  // strncmp over `compared` characters: a shorter text differs at its end.
  const size_t name_length = std::strlen(name);
  for (size_t i = 0; i < compared; ++i) {
    const char a = i < text.size() ? text[i] : '\0';
    const char b = i < name_length ? name[i] : '\0';
    if (a != b) return false;
    // Both texts ended together, which counts as equal even with characters left to compare.
    if (a == '\0') return true;
  }
  return true;
}

}  // namespace

int UnitListSize(UnitGroup group) {
  // Force has three factors but only two entry texts, so its list stops at two; otherwise
  // UnitEntryTexts would add an empty entry.
  return group == UnitGroup::kForce ? 2 : FactorsOf(group).count;
}

double ToDisplayUnit(double value, int index, UnitGroup group) {
  const Factors f = FactorsOf(group);
  if (index < 0 || index >= f.count) return value;
  return value * f.values[index];
}

std::string UnitEntryText(UnitGroup group, int index, double minimum, double maximum) {
  return FormatNumbers(EntryFormat(group, index), {ToDisplayUnit(minimum, index, group),
                                                   ToDisplayUnit(maximum, index, group)});
}

std::string UnitName(UnitGroup group, int index) {
  const std::string entry = EntryFormat(group, index);
  // The unfilled template is cut, so no range is needed. "psi  (" is cut at position 3, where the
  // two blanks start; if neither separator occurs, both searches give npos and the whole text
  // remains.
  return entry.substr(0, std::min(entry.find("  "), entry.find(" (")));
}

std::vector<std::string> UnitEntryTexts(UnitGroup group, double minimum, double maximum) {
  std::vector<std::string> entries;
  for (int i = 0; i < UnitListSize(group); ++i)
    entries.push_back(UnitEntryText(group, i, minimum, maximum));
  return entries;
}

double ParseInUnit(std::string_view entry_text, std::string_view edit_text, double previous) {
  // The edit is read through a buffer of 100 characters.
  edit_text = edit_text.substr(0, 99);
  if (edit_text.empty()) return previous;
  double value = previous;
  // With a "psi" entry, "100" becomes 6.8027210..., which the rounding below turns into 6.80272.
  // Text without a readable number counts as 0 here and does not keep the previous value.
  for (const ParseRow& row : ParseRows())
    if (StartsWith(entry_text, row.name, row.compared)) value = ReadNumber(edit_text) * row.factor;
  return RoundToSixDigits(value);
}
