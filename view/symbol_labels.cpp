// Texts of symbols: texts at a point, texts fitted into a box, and labels with their frames.
#include <algorithm>
#include <cstdio>
#include <string>

#include "sheets/sheet_table.h"
#include "view/gdi_cache.h"
#include "view/outline_list.h"
#include "view/paint_state_services.h"
#include "view/symbol_drawing.h"
#include "view/symbol_record.h"

namespace sr = symbol_record;
namespace {

// The record belongs to the calling routine and is refilled on each call. The text is only lent to
// it for the one drawing call.
void TextRecord(DrawPrimitive& r, int row, int mark, int colour, int background, int x1, int y1,
                int x2, int y2, const char* text, int size, bool follows_zoom, int alignment,
                int angle_tenths) {
  // Fill zeroes the whole record, so the zoom flag, alignment, angle and text have to be set after
  // it.
  sr::Fill(r, DrawPrimitiveType::kText, row, mark, colour, kPenStyleSolid, size, 0, background, x1,
           y1, x2, y2);
  SetFontFollowsZoom(r, follows_zoom);
  r.alignment = alignment;
  r.angle = angle_tenths;
  r.text = const_cast<char*>(text);
  DrawSymbolPrimitives(r);
  r.text = nullptr;  // the text stays the caller's
}

// DrawSymbolLabel divides by this value, so a zero or negative scale is replaced by 1.0.
double SafeZoom(int row) {
  const double zoom = GetSheetScale(row);
  return zoom > 0.0 ? zoom : 1.0;
}

}  // namespace

void DrawPointText(int row, int mark, SymbolPoint at, const char* text, TextStyle style,
                   int colour) {
  const int x = at.x, y = at.y, alignment = style.alignment;
  int size = style.size;
  static DrawPrimitive record;
  if (text == nullptr || text[0] == '\0') return;
  bool follows_zoom = true;
  // Size -2 asks for 12 that ignores the zoom; zero and other negative sizes become 26 and follow
  // it.
  if (size == -2) {
    size = 12;
    follows_zoom = false;
  } else if (size <= 0) {
    size = 26;
  }
  TextRecord(record, row, mark, sr::Colour(colour), mark == 1 ? 0xC0C0C0 : kColourNone, x, y, x, y,
             text, size, follows_zoom, alignment, 0);
}

// The box is used as given, without turning. The angle is in tenths of a degree and turns only the
// text.
void DrawBoxText(int row, SymbolRect box, const char* text, TextStyle style, int angle_tenths) {
  static DrawPrimitive record;
  if (text == nullptr || text[0] == '\0') return;
  TextRecord(record, row, 0, 0, kColourNone, box.left, box.top, box.right, box.bottom, text,
             style.size, true, style.alignment, angle_tenths);
}

void DrawSymbolLabel(const SymbolFrame& at, SymbolPoint anchor, const char* text, TextStyle style,
                     const LabelStyle& label) {
  const int row = at.row, angle = at.angle, ox = at.origin.x, oy = at.origin.y;
  const int x = anchor.x, y = anchor.y, alignment = style.alignment;
  const int colour = label.colour, background = label.background, extra_angle = label.extra_angle;
  const int width = label.width;
  int size = style.size;
  static DrawPrimitive record;
  if (text == nullptr || text[0] == '\0') return;
  const SymbolPaintOptions& o = GetSymbolPaintOptions();
  const int aligned = RotateTextAlignment(angle + extra_angle, alignment);
  const int ax = ox + TurnedX(angle, x, y), ay = oy + TurnedY(angle, x, y);
  int x1 = ax, y1 = ay, x2 = ax, y2 = ay;
  const int raw_size = size;
  // Only an unturned label gets a box. With ax 1000 and width 4000, left alignment gives 1000 to
  // 5000, right alignment -3000 to 1000, and centring -1000 to 3000.
  if (angle == 0 && width > 0) {
    if (aligned & kAlignLeft)
      x2 = ax + width;
    else if (aligned & kAlignRight)
      x1 = ax - width;
    else {
      x1 = ax - width / 2;
      x2 = ax + width / 2;
    }
    if (aligned & kAlignCentre) {
      y1 += size * 512;
      y2 -= size * 512;
    } else {
      y2 -= size * 1024;
    }
  }

  bool follows_zoom = true;
  const double zoom = SafeZoom(row);
  // The order sets the priority: preview beats large labels, and both beat the special negative
  // sizes.
  if (o.preview_mode) {
    size = 14;
  } else if (o.large_label_mode) {
    size = 18;
  } else if (size == -1) {
    if (o.fixed_size_output)
      size = 12;
    else {
      // The zoom is already in the size (zoom 1 gives 14, zoom 2 gives 20), so the text must not
      // follow it a second time.
      size = static_cast<int>(6 * zoom + 8);
      follows_zoom = false;
    }
  } else if (size == -2) {
    size = 14;
    follows_zoom = false;
  } else if (size == -3) {
    const int language = GetPaintServices().LanguageNumber();
    size = (language == 82 || language == 850 || language == 886) ? 14 : 12;
    follows_zoom = o.fixed_size_output;
  }

  int text_angle = angle;
  // A half-turned label would stand on its head, so its text angle is dropped; its position and
  // alignment keep the turn.
  if ((angle % 360 == 180 || angle % 360 == -180) && extra_angle == 0) text_angle = 0;  // upright
  text_angle = (extra_angle + text_angle) * 10;

  if (IsOutlineRecording()) {
    char first[96], second[96];
    std::snprintf(first, sizeof first, "%d %d %d %d %d", kOutlineText, OutlineX(x1), OutlineY(y1),
                  OutlineX(x2), OutlineY(y2));
    // The size as passed in is recorded, not the one chosen for painting. Size 12 with divisor
    // 1024 gives 1200. The product can exceed an int, and the lower limit of 512 also rules out
    // division by zero.
    const long long recorded_size =
        static_cast<long long>(raw_size & 0xFFFFF) * 102400 / std::max(OutlineDivisor(), 512);
    std::snprintf(second, sizeof second, "%d %lld %d ", aligned, recorded_size, text_angle);
    RecordOutlinePair(first, std::string(second) + text);
  }
  TextRecord(record, row, at.mark, sr::Colour(colour), background, x1, y1, x2, y2, text, size,
             follows_zoom, aligned, text_angle);

  if (!label.framed) return;
  int h = size * 1024;
  // Text that ignores the zoom covers less of the sheet as the zoom grows: size 14 at zoom 2 needs
  // 14336 / 2 = 7168.
  if (!follows_zoom) h = static_cast<int>(h / zoom);
  int length = GetPaintServices().MeasureTextLength(row, text) + static_cast<int>(5120 / zoom);
  const int margin = static_cast<int>(2048 / zoom);
  const int turn = ((angle % 360) + 360) % 360;
  // At a quarter turn the text runs vertically, so its length becomes the height of the frame.
  if (turn == 90 || turn == 270) std::swap(h, length);
  // Left and right are tested before top and bottom, so they decide when flags are combined. For
  // left alignment with x1 10000, length 20480 and margin 2048, the frame runs from 7952 to 28432.
  if (aligned & kAlignLeft) {
    DrawFrameBox(row, at.mark, {x1 - margin, y1 - h / 2, x1 + length - margin, y1 + h / 2});
  } else if (aligned & kAlignRight) {
    DrawFrameBox(row, at.mark, {x2 + margin, y1 - h / 2, x2 + margin - length, y1 + h / 2});
  } else if (aligned & kAlignTop) {
    DrawFrameBox(row, at.mark, {x1 - length / 2, y1 - margin, x2 + length / 2, y1 - margin + h});
  } else if (aligned & kAlignBottom) {
    DrawFrameBox(row, at.mark, {x1 - length / 2, y1 + margin - h, x2 + length / 2, y1 + margin});
  } else {
    DrawFrameBox(row, at.mark, {x1 - length / 2, y1 - h / 2, x1 + length / 2, y1 + h / 2});
  }
}
