// Label widths for the sheet extents: a text record measured like the painter draws it.
#include <algorithm>
#include <cstring>

#include "sheets/sheet_table.h"
#include "view/measure_primitive.h"
#include "view/primitive_drawer.h"

namespace {

constexpr int kUnmeasuredCharWidth = 11 * 1024;

int MeasureWith(DrawPrimitive& record, int sheet_row, const char* text, int font_height,
                double divisor) {
  if (text == nullptr || text[0] == '\0') return 0;
  record.type = DrawPrimitiveType::kText;
  record.sheet_row = sheet_row;
  SetFontSize(record, font_height);
  record.text = const_cast<char*>(text);
  platform::Rect extent;
  const int measured = MeasurePrimitive(record, &extent, false);
  record.text = nullptr;
  if (!measured) return static_cast<int>(std::strlen(text)) * kUnmeasuredCharWidth;
  return static_cast<int>((extent.right - extent.left) / divisor);
}

}  // namespace

int MeasureSheetLabelWidth(int sheet_row, const char* text) {
  static DrawPrimitive record{};
  double zoom = GetSheetScale(sheet_row);
  if (zoom <= 0.0) zoom = 1.0;
  return MeasureWith(record, sheet_row, text, static_cast<int>(zoom * 4 + 11), zoom);
}

int MeasureLabelWidth(int sheet_row, const char* text) {
  static DrawPrimitive record{};
  return MeasureWith(record, sheet_row, text, 15, 1.0);
}

int MeasureSizedText(int sheet_row, const char* text, int size, int angle, bool follows_zoom) {
  if (text == nullptr || text[0] == '\0' || size <= 0) return 0;
  static DrawPrimitive record{};
  record.type = DrawPrimitiveType::kText;
  record.sheet_row = sheet_row;
  SetFontSize(record, size);
  SetFontFollowsZoom(record, follows_zoom);
  record.angle = angle * 10;
  record.text = const_cast<char*>(text);
  platform::Rect extent;
  double zoom = 1.0;
  const int measured = MeasurePrimitive(record, &extent, false, &zoom);
  record.text = nullptr;
  if (!measured || zoom <= 0.0) return 0;
  // The extent counts device pixels in 1/1024; a pixel of the device covers 1 / zoom units.
  return static_cast<int>(std::min((extent.right - extent.left) / zoom, 2147483647.0));
}

int MeasureSizedTextAtZoomOne(int sheet_row, const char* text, int size) {
  if (text == nullptr || text[0] == '\0' || size <= 0) return 0;
  static DrawPrimitive record{};
  record.type = DrawPrimitiveType::kText;
  record.sheet_row = sheet_row;
  SetFontSize(record, size);
  // The font is not scaled by the zoom, so its pixels are the grid units of zoom 1; the
  // window's own canvas is measured on even during a paint, whose device may differ.
  SetFontFollowsZoom(record, false);
  record.angle = 0;
  record.text = const_cast<char*>(text);
  platform::Rect extent;
  const int measured = MeasurePrimitive(record, &extent, true);
  record.text = nullptr;
  if (!measured) return 0;
  return extent.right - extent.left;
}
