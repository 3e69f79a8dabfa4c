/*
 * Converts drawing units to the whole numbers a property dialog shows and back, and carries texts,
 * colours and numbers to and from its controls. Showing a value rounds it, so the ways back also
 * take the old value and can return it. A dialog can read its number fields in a row through one
 * FieldReader and check once at the end for a problem.
 */
#include "wendrel/dialog_fields.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "wendrel/editor_state.h"

namespace wendrel {

int millimetresShown(double units) {
  return static_cast<int>(std::lround(units * kMillimetresPerUnit));
}

// Without the first test, confirming an untouched field would change the length: 100 units show as
// 25 mm, and 25 mm alone would give about 98.4 units.
double unitsFromMillimetres(int entered, double units) {
  if (entered == millimetresShown(units)) return units;
  return entered * kUnitsPerMillimetre;
}

int pointsShown(int32_t font_size) { return static_cast<int>(std::lround(font_size * 0.625)); }

// A size of 14 shows as 9 points (8.75 rounded), and 9 points give 14 again (14.4 rounded).
int32_t fontSizeFromPoints(int entered, int32_t font_size) {
  if (entered <= 4 || entered >= 50) return font_size;
  return static_cast<int32_t>(std::lround(entered * 1.6));
}

int colourIndex(uint32_t colour) {
  for (int i = 0; i < 16; ++i)
    if (kDialogColours[i] == colour) return i;
  return 0;
}

void fillColours(DialogHost& host, int control, uint32_t colour) {
  std::vector<std::string> items;
  for (uint32_t c : kDialogColours) {
    char name[8];
    std::snprintf(name, sizeof name, "%06X", static_cast<unsigned>(c));
    items.emplace_back(name);
  }
  host.SetComboItems(control, items);
  host.SetComboSelection(control, colourIndex(colour));
}

uint32_t selectedColour(DialogHost& host, int control, uint32_t colour) {
  const int index = host.GetComboSelection(control);
  return index >= 0 && index < 16 ? kDialogColours[index] : colour;
}

// Spaces around the number are accepted, but an empty field, "12x" or "1.5" is not. strtol reports
// overflow only through errno, which therefore has to be zeroed first. The range test precedes the
// cast to int.
std::optional<int> readWholeNumber(DialogHost& host, int control, int minimum, int maximum) {
  const std::string text = host.GetText(control);
  const char* start = text.c_str();
  while (*start == ' ') ++start;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(start, &end, 10);
  if (end == start || errno != 0) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0' || value < minimum || value > maximum) return std::nullopt;
  return static_cast<int>(value);
}

ControlSpec control(int id, ControlKind kind, std::string text, int limit, int group,
                    bool joins_row) {
  ControlSpec spec;
  spec.id = id;
  spec.kind = kind;
  spec.text = std::move(text);
  spec.limit = limit;
  spec.group = group;
  spec.joins_row = joins_row;
  return spec;
}

void setControlTexts(DialogHost& host, const EditorTexts& texts, std::initializer_list<int> ids) {
  for (int id : ids) host.SetText(id, texts.lookup(id));
}

void startDialog(DialogHost& host, const EditorTexts& texts, int dialog_id,
                 std::initializer_list<int> ids) {
  host.SetCaption(texts.lookup(dialog_id));
  setControlTexts(host, texts, {1, 2, 9});
  setControlTexts(host, texts, ids);
}

// After the first problem the controls are no longer read, and the returned minimum is only a
// filler: callers must check problem() before they use the values.
int FieldReader::whole(int control, int minimum, int maximum) {
  if (problem_) return minimum;
  const std::optional<int> value = readWholeNumber(host_, control, minimum, maximum);
  if (!value) {
    problem_ = RangeProblem{control, minimum, maximum};
    return minimum;
  }
  return *value;
}

bool runPropertyDialog(PropertyDialog& dialog) {
  PropertyDialogRunner* runner = editorState().dialogs;
  return runner != nullptr && runner->run(dialog);
}

}  // namespace wendrel
