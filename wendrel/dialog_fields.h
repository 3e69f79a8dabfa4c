#pragma once
// What the property dialogs share: millimetres and points for drawing units, whole-number
// fields with their ranges, the colour list, and the texts of the controls.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "dialogs/dialog_host.h"
#include "dialogs/dialog_template.h"
#include "wendrel/editor_texts.h"
#include "wendrel/property_dialog.h"

namespace wendrel {

// One drawing unit is 0.254 mm.
inline constexpr double kMillimetresPerUnit = 0.254;
inline constexpr double kUnitsPerMillimetre = 3.937007874015748;

int millimetresShown(double units);
// The length for the millimetres in the field: unchanged keeps the exact `units`.
double unitsFromMillimetres(int entered, double units);
int pointsShown(int32_t font_size);
// Only 5 .. 49 points change the size.
int32_t fontSizeFromPoints(int entered, int32_t font_size);

// The 16 colours of the colour lists, in list order (0x00BBGGRR).
inline constexpr uint32_t kDialogColours[16] = {
    0xFFFFFF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xC0C0C0,
    0x808080, 0x808000, 0x800080, 0x008080, 0x800000, 0x008000, 0x000080, 0x000000};
// A colour not in the list selects the first one.
int colourIndex(uint32_t colour);
void fillColours(DialogHost& host, int control, uint32_t colour);
uint32_t selectedColour(DialogHost& host, int control, uint32_t colour);

// The control's whole number when it lies within minimum .. maximum.
std::optional<int> readWholeNumber(DialogHost& host, int control, int minimum, int maximum);

// One row of a dialog's control table.
ControlSpec control(int id, ControlKind kind, std::string text = std::string(), int limit = 0,
                    int group = 0, bool joins_row = false);

// Each control's text from the editor's texts.
void setControlTexts(DialogHost& host, const EditorTexts& texts, std::initializer_list<int> ids);
// Caption, control texts and the standard buttons' texts.
void startDialog(DialogHost& host, const EditorTexts& texts, int dialog_id,
                 std::initializer_list<int> ids);

// Reads fields in order and stops at the first problem.
class FieldReader {
 public:
  explicit FieldReader(DialogHost& host) : host_(host) {}
  int whole(int control, int minimum, int maximum);
  const std::optional<RangeProblem>& problem() const { return problem_; }

 private:
  DialogHost& host_;
  std::optional<RangeProblem> problem_;
};

}  // namespace wendrel
