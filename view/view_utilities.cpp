/*
 * Splits file filter texts, measures sheet text, finds a sheet's extent and reads strings kept in
 * an ini file. The text measures divide by SheetZoomDivisor, which is always finite and above 0,
 * and GetSheetExtent passes MeasureSheetText on as its measuring function. No state is kept here
 * between calls.
 */
#include <algorithm>
#include "view/view_utilities.h"

#include <cmath>
#include <cstring>

#include "kb/circuit_host.h"
#include "platform/ascii_case.h"
#include "platform/ini_file.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "view/measure_primitive.h"

namespace {

constexpr int kUnmeasuredCharWidth = 0x2C00;
constexpr size_t kExtensionLimit = 30;
constexpr size_t kRegistryValueLimit = 500;
constexpr char kRegistrySection[] = "Quorvel";

std::string_view ExtensionOf(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder name, so "a.b/file" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (platform::AsciiLower(a[i]) != platform::AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string DefaultExtensionFromFilter(std::string_view filter) {
  const size_t star = filter.find("*.");
  if (star == std::string_view::npos) return {};
  std::string_view rest = filter.substr(star + 2);
  const size_t end = rest.find_first_of(")|;");
  // When no end mark follows, end is npos and the limit of 30 alone applies.
  rest = rest.substr(0, std::min(end, kExtensionLimit));
  return std::string(rest);
}

std::vector<FilterEntry> SplitFilter(std::string_view filter) {
  std::vector<FilterEntry> entries;
  while (!filter.empty()) {
    const size_t bar = filter.find('|');
    if (bar == std::string_view::npos) break;
    FilterEntry e;
    e.description = std::string(filter.substr(0, bar));
    filter.remove_prefix(bar + 1);
    const size_t bar2 = filter.find('|');
    e.pattern = std::string(filter.substr(0, bar2));
    filter.remove_prefix(bar2 == std::string_view::npos ? filter.size() : bar2 + 1);
    // An empty pair ends the list: "A|*.a||" yields one entry, and whatever follows such a pair is
    // ignored.
    if (e.description.empty() && e.pattern.empty()) break;
    entries.push_back(std::move(e));
  }
  return entries;
}

int SelectedFilterIndex(std::string_view filter, std::string_view path) {
  const std::string_view extension = ExtensionOf(path);
  if (extension.empty()) return 1;
  int position = 0;
  for (const FilterEntry& e : SplitFilter(filter)) {
    // Counted before the pattern is looked at, so an entry without "*." still takes up a position.
    ++position;
    const size_t star = e.pattern.find("*.");
    if (star == std::string::npos) continue;
    std::string_view pattern = std::string_view(e.pattern).substr(star + 2);
    // Only the first extension of a pattern is compared: "*.jpg;*.jpeg" matches a path ending in
    // .jpg or .JPG, not .jpeg.
    pattern = pattern.substr(0, pattern.find(';'));
    if (SameText(pattern, extension)) return position;
  }
  return 1;
}

double SheetZoomDivisor(int sheet) {
  const double zoom = GetSheetScale(sheet);
  return std::isfinite(zoom) && zoom > 0.0 ? zoom : 1.0;
}

int MeasureSheetText(int sheet, const char* text) {
  // The font height grows with the zoom: 16 at zoom 1 and 22 at zoom 2.
  return MeasureSheetTextAtHeight(sheet, text, 6.0 * SheetZoomDivisor(sheet) + 10.0);
}

int MeasureSheetTextAtHeight(int sheet, const char* text, double font_height) {
  if (!text) return 0;
  const double zoom = SheetZoomDivisor(sheet);
  DrawPrimitive record{};
  record.type = DrawPrimitiveType::kText;
  record.sheet_row = sheet;
  record.text = const_cast<char*>(text);
  SetFontSize(record, static_cast<int>(std::clamp(font_height, 0.0, 32767.0)));
  platform::Rect extent{};
  if (!MeasurePrimitive(record, &extent, true)) {
    // The length is capped because 190000 * 11264 = 2,140,160,000 still fits an int; a longer text
    // could overflow the result.
    return static_cast<int>(std::min<size_t>(std::strlen(text), 190000) * kUnmeasuredCharWidth);
  }
  return static_cast<int>((static_cast<double>(extent.right) - extent.left) / zoom);
}

int MeasureTipTextWidth(int sheet, const char* text) {
  if (!text) return 0;
  const double width =
      static_cast<double>(std::strlen(text)) * kUnmeasuredCharWidth / SheetZoomDivisor(sheet);
  // Very long text or a tiny zoom could exceed int's range, so the width is held at 2,000,000,000
  // before the cast.
  return static_cast<int>(std::min(width, 2.0e9));
}

int GetSheetExtent(int sheet, int rect[4], int* count, int unused_a, int unused_b) {
  (void)unused_a;
  (void)unused_b;
  if (count) *count = GetSheetPageValue(sheet);
  // Writes through all four elements of rect, so the caller must supply a real array; only count
  // may be null.
  return GetSheetExtents(sheet, &rect[0], &rect[1], &rect[2], &rect[3], &MeasureSheetText, false,
                         false, false);
}

unsigned AdjustSystemColor(int index, unsigned color) {
  return index == kColorIndexInfoBackground && color == 0 ? kLightYellow : color;
}

int ReadRegistryString(const std::string& ini_path, std::string_view subkey,
                       std::string_view value_name, std::string* buffer) {
  buffer->clear();
  const std::string key = std::string(subkey) + "\\" + std::string(value_name);
  // Looking through the key names first tells a stored empty value, which returns 1, from a
  // missing one, which returns 0; the "" default alone would look the same for both. Names match
  // without regard to ASCII case.
  for (const std::string& name : platform::GetProfileKeyNames(kRegistrySection, ini_path)) {
    if (!SameText(name, key)) continue;
    std::string value = platform::GetProfileString(kRegistrySection, key, "", ini_path);
    if (value.size() > kRegistryValueLimit) value.resize(kRegistryValueLimit);
    *buffer = std::move(value);
    return 1;
  }
  return 0;
}
