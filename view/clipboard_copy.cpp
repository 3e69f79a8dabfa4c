/*
 * Works out sizes and text for a copy of the sheet from plain values and the object table. The
 * frame calculation turns a drawing extent into a pixel size and a physical size, the label search
 * finds the widest designation, and the text conversion prepares a text object's content.
 */
#include "view/clipboard_copy.h"

#include <algorithm>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "platform/code_page.h"
#include "view/measure_primitive.h"

namespace view {

bool ComputeClipboardFrame(const DrawingExtent& extent, int border, const ScreenMeasures& screen,
                           ClipboardFrame* frame) {
  if (extent.right < extent.left || extent.bottom < extent.top) return false;
  // 1024 drawing units make one grid unit. An extent from 0 to 10240 spans 10 units and needs 11
  // pixels, because both edges are drawn.
  const std::int64_t units_w = (extent.right - extent.left) / 1024;
  const std::int64_t units_h = (extent.bottom - extent.top) / 1024;
  ClipboardFrame f;
  f.bitmap_width = units_w + 1;
  f.bitmap_height = units_h + 1;
  // The sides are tested first, so the product is formed only from values that cannot overflow it.
  f.bitmap_fits = f.bitmap_width <= kMaxClipboardSide && f.bitmap_height <= kMaxClipboardSide &&
                  f.bitmap_width * f.bitmap_height <= kMaxClipboardPixels;
  if (screen.width_mm > 0 && screen.height_mm > 0 && screen.width_pixels > 0 &&
      screen.height_pixels > 0) {
    // One grid unit is one screen pixel.
    f.frame_width = units_w * screen.width_mm * 100 / screen.width_pixels;
    // Multiplying before dividing keeps the fraction: 960 units on a screen 1920 pixels and 500 mm
    // high give 25000.
    f.frame_height = units_h * screen.height_mm * 100 / screen.height_pixels;
  } else {
    f.frame_width = static_cast<std::int64_t>(border * static_cast<double>(units_w) * 0.2794);
    f.frame_height = static_cast<std::int64_t>(border * static_cast<double>(units_h) * 0.2794);
  }
  *frame = f;
  return true;
}

std::int64_t WidestDesignationLabel(int sheet, bool selected_only) {
  constexpr std::int64_t kMargin = 4 * 1024;
  const char* slot = circuit_slots::Str(names::kStrDesignationSlot);
  std::int64_t widest = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != sheet || (selected_only && o->mark != 1)) continue;
    const char* text = kb::SlotText(o, slot);
    if (text != nullptr && *text != '\0')
      widest = std::max<std::int64_t>(widest, MeasureLabelWidth(sheet, text) + kMargin);
  }
  return widest;
}

std::string ClipboardText(const std::string& text, int code_page) {
  std::string lines = text;
  std::replace(lines.begin(), lines.end(), '|', '\n');
  return platform::CodePageToUtf8(lines, code_page);
}

}  // namespace view
