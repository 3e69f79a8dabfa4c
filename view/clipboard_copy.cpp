#include "view/clipboard_copy.h"

#include <algorithm>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "platform/code_page.h"
#include "view/measure_primitive.h"

namespace view {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Patch32(std::vector<std::uint8_t>& out, std::size_t at, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmrStretchDibits = 81;
constexpr std::uint32_t kEmfSignature = 0x464D4520;

}  // namespace

bool ComputeClipboardFrame(const DrawingExtent& extent, int border, const ScreenMeasures& screen,
                           ClipboardFrame* frame) {
  if (extent.right < extent.left || extent.bottom < extent.top) return false;
  const std::int64_t units_w = (extent.right - extent.left) / 1024;
  const std::int64_t units_h = (extent.bottom - extent.top) / 1024;
  ClipboardFrame f;
  f.bitmap_width = units_w + 1;
  f.bitmap_height = units_h + 1;
  f.bitmap_fits = f.bitmap_width <= kMaxClipboardSide && f.bitmap_height <= kMaxClipboardSide &&
                  f.bitmap_width * f.bitmap_height <= kMaxClipboardPixels;
  if (screen.width_mm > 0 && screen.height_mm > 0 && screen.width_pixels > 0 &&
      screen.height_pixels > 0) {
    // One grid unit is one screen pixel.
    f.frame_width = units_w * screen.width_mm * 100 / screen.width_pixels;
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

BitmapMetafileParts BitmapEnhancedMetafileParts(std::int64_t width, std::int64_t height,
                                                std::int64_t frame_width, std::int64_t frame_height,
                                                const ScreenMeasures& reference) {
  BitmapMetafileParts parts;
  parts.bits_size = DibStride(width, 24) * static_cast<std::size_t>(height);
  // The info header and one empty colour entry, as a bitmap file holds them before its bits.
  constexpr std::size_t kBmiBytes = kBmpInfoHeaderSize + 4;
  std::vector<std::uint8_t>& out = parts.head;
  // Header.
  Put32(out, kEmrHeader);
  Put32(out, 88);
  for (std::int64_t v : {std::int64_t{0}, std::int64_t{0}, width - 1, height - 1}) Put32(out, v);
  for (std::int64_t v : {std::int64_t{0}, std::int64_t{0}, frame_width - 1, frame_height - 1})
    Put32(out, v);
  Put32(out, kEmfSignature);
  Put32(out, 0x00010000);
  const std::size_t total_at = out.size();
  Put32(out, 0);     // bytes, patched below
  Put32(out, 3);     // records
  out.push_back(1);  // handles (the reserved entry 0)
  out.push_back(0);
  out.push_back(0);  // reserved
  out.push_back(0);
  Put32(out, 0);  // description
  Put32(out, 0);
  Put32(out, 0);  // palette entries
  const int ref_px_w = reference.width_pixels > 0 ? reference.width_pixels : 1024;
  const int ref_px_h = reference.height_pixels > 0 ? reference.height_pixels : 768;
  Put32(out, ref_px_w);
  Put32(out, ref_px_h);
  Put32(out, reference.width_mm > 0 ? reference.width_mm : ref_px_w * 254 / 960);
  Put32(out, reference.height_mm > 0 ? reference.height_mm : ref_px_h * 254 / 960);
  // The bitmap, stretched over the picture.
  const std::size_t record_at = out.size();
  Put32(out, kEmrStretchDibits);
  Put32(out, 0);  // size, patched below
  for (std::int64_t v : {std::int64_t{0}, std::int64_t{0}, width - 1, height - 1}) Put32(out, v);
  for (std::int64_t v :
       {std::int64_t{0}, std::int64_t{0}, std::int64_t{0}, std::int64_t{0}, width, height})
    Put32(out, v);
  Put32(out, 80);
  Put32(out, static_cast<std::int64_t>(kBmiBytes));
  Put32(out, static_cast<std::int64_t>(80 + kBmiBytes));
  Put32(out, static_cast<std::int64_t>(parts.bits_size));
  Put32(out, 0);           // DIB_RGB_COLORS
  Put32(out, 0x00CC0020);  // SRCCOPY
  Put32(out, width);
  Put32(out, height);
  // BITMAPINFOHEADER: 24 bits, uncompressed, no colours used; then the empty entry.
  Put32(out, kBmpInfoHeaderSize);
  Put32(out, width);
  Put32(out, height);
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, static_cast<std::int64_t>(parts.bits_size));
  for (int i = 0; i < 5; ++i) Put32(out, 0);  // resolution, colours used and important, entry
  const std::size_t record_size = out.size() - record_at + parts.bits_size;
  std::vector<std::uint8_t>& end = parts.tail;
  end.resize((4 - record_size % 4) % 4, 0);
  Patch32(out, record_at + 4, static_cast<std::int64_t>(record_size + end.size()));
  // End.
  Put32(end, kEmrEof);
  Put32(end, 20);
  Put32(end, 0);
  Put32(end, 16);
  Put32(end, 20);
  Patch32(out, total_at, static_cast<std::int64_t>(out.size() + parts.bits_size + end.size()));
  return parts;
}

}  // namespace view
