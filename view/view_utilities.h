#pragma once
// Small routines the view, the output commands and the timer share: picture-file filters, the
// extent of a sheet's drawing with its text measure, the tip colour, registry strings.
#include <string>
#include <string_view>
#include <vector>

// The default extension of a filter text ("Bitmaps (*.bmp)|*.bmp|..." gives "bmp"): the text
// after the first "*." up to ")" (or the next '|' or ';'), at most 30 characters.
std::string DefaultExtensionFromFilter(std::string_view filter);
// The 1-based position of the first filter entry whose pattern's extension is the path's,
// else 1.
int SelectedFilterIndex(std::string_view filter, std::string_view path);
// The filter's (description, pattern) pairs.
struct FilterEntry {
  std::string description;
  std::string pattern;
};
std::vector<FilterEntry> SplitFilter(std::string_view filter);

// Width in drawing units of a text on the sheet at its zoom; 0 for null, length × 11,264 when
// it cannot be measured.
int MeasureSheetText(int sheet, const char* text);
// The same measure with the font height the caller gives for the sheet's zoom.
int MeasureSheetTextAtHeight(int sheet, const char* text, double font_height);
// 11,264 a character divided by the sheet's zoom; 0 for no text.
int MeasureTipTextWidth(int sheet, const char* text);
// The zoom of a sheet as a divisor: not finite or not above 0 gives 1.0.
double SheetZoomDivisor(int sheet);

// The bounding rectangle of the sheet's objects (left, top, right, bottom) with the sheet's
// text measure; with `count` the sheet's page value is stored there first. 1 when objects
// count.
int GetSheetExtent(int sheet, int rect[4], int* count, int unused_a, int unused_b);

inline constexpr int kColorIndexInfoBackground = 24;
inline constexpr int kColorIndexInfoText = 23;
inline constexpr int kColorIndexWindow = 5;
inline constexpr unsigned kLightYellow = 0xB0FFFF;
// A black tip background reads as light yellow.
unsigned AdjustSystemColor(int index, unsigned color);

// The registry's strings live in halvard.ini's section "Quorvel" under "subkey\value name";
// the buffer is cleared, 1 when the value is there (at most 500 bytes kept).
int ReadRegistryString(const std::string& ini_path, std::string_view subkey,
                       std::string_view value_name, std::string* buffer);
