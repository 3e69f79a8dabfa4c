/*
 * Draws a text object: its text and look come from the object's slots, the text is split into
 * lines, and each line goes out as one text primitive in its own slice of the box. The alignment
 * is turned to suit the angle before the lines are drawn. While an outline is being recorded, the
 * same pass also writes outline entries, where a long text is reduced to its box.
 */
#include "view/text_objects.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "kb/draw_primitive.h"
#include "kb/kb_value.h"
#include "kb/ports_slot_access.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "view/component_state.h"
#include "view/outline_list.h"
#include "view/primitive_drawer.h"
#include "view/state_diagram_layout.h"
#include "view/symbol_drawing.h"
#include "view/symbol_paint_options.h"
#include "view/symbol_record.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {

constexpr int kCentred = 16;
constexpr int kKnowledgeBaseTextSize = 22;
constexpr char kLineSeparator = '|';

// Edge number index of count equal shares. Multiplying before dividing keeps rounding from adding
// up: a length of 100 from 0 in 3 shares has edges 0, 33, 66 and 100. Neighbouring slices use the
// same edge, so they leave no gap, and the last edge is exactly from + length. A negative length
// walks backwards.
int Slice(std::int64_t from, std::int64_t length, std::size_t index, std::size_t count) {
  return ClampedUnits(static_cast<double>(from + length * static_cast<std::int64_t>(index) /
                                                     static_cast<std::int64_t>(count)));
}

// The box as the outline keeps it (kind, corners, fill colour).
void RecordOutlineRect(const SymbolRect& box, int fill) {
  if (!IsOutlineRecording()) return;
  char line[128];
  std::snprintf(line, sizeof line, "%d %d %d %d %d %d", kOutlineRectangle, OutlineX(box.left),
                OutlineY(box.top), OutlineX(box.right), OutlineY(box.bottom), fill);
  RecordOutlineLine(line);
}

void RecordOutlineText(const SymbolRect& box, int alignment, const std::string& text, int size,
                       int angle_tenths) {
  if (!IsOutlineRecording()) return;
  char first[128], second[96];
  std::snprintf(first, sizeof first, "%d %d %d %d %d", kOutlineText, OutlineX(box.left),
                OutlineY(box.top), OutlineX(box.right), OutlineY(box.bottom));
  // Only the low 20 bits of the size count, and the divisor is held to at least 512. A size of 10
  // at a divisor of 1024 is recorded as 1000. The product can exceed 32 bits, hence long long.
  const long long recorded_size =
      static_cast<long long>(size & 0xFFFFF) * 102400 / std::max(OutlineDivisor(), 512);
  std::snprintf(second, sizeof second, "%d %lld %d ", alignment, recorded_size, angle_tenths);
  // The text is appended as a string, so the fixed buffers only ever hold the numbers.
  RecordOutlinePair(first, second + text);
}

}  // namespace

// Flags pass unchanged at angle 0 and are exchanged at the other right angles: 2 becomes 1 at 180,
// 4 at 90 and 8 at 270. When turned, a value other than 1 or 2 falls back to centred, as does any
// angle that is not a right angle.
int TextObjectAlignment(int alignment, int angle) {
  if (alignment == 0) return kCentred;
  switch (angle) {
    case 0:
      return alignment;
    case 180:
      return alignment == 2 ? 1 : alignment == 1 ? 2 : kCentred;
    case 90:
      return alignment == 2 ? 4 : alignment == 1 ? 8 : kCentred;
    case 270:
      return alignment == 2 ? 8 : alignment == 1 ? 4 : kCentred;
    default:
      return kCentred;
  }
}

std::vector<TextObjectLine> TextObjectLines(const SymbolRect& box, std::string_view text,
                                            int angle) {
  text = text.substr(0, std::min(text.size(), kTextObjectMaxCharacters));
  // Every separator ends a line, so empty lines keep their place.
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(kLineSeparator, from);
    pieces.emplace_back(text.substr(from, at == std::string_view::npos ? text.npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  // The corners may come in either order. They are sorted in 64 bits so that the width and height
  // of a very large box cannot overflow.
  const std::int64_t x1 = std::min(box.left, box.right), x2 = std::max(box.left, box.right);
  const std::int64_t y1 = std::min(box.top, box.bottom), y2 = std::max(box.top, box.bottom);
  const std::int64_t w = x2 - x1, h = y2 - y1;
  const std::size_t n = pieces.size();
  std::vector<TextObjectLine> lines;
  lines.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    SymbolRect r{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                 static_cast<int>(y2)};
    switch (angle) {
      case 180:
        // Shares run from the bottom edge upwards here, so the edge with the higher index is the
        // top; this keeps top at or above bottom. The 270 case does the same for left and right.
        r.top = Slice(y2, -h, i + 1, n);
        r.bottom = Slice(y2, -h, i, n);
        break;
      case 90:
        r.left = Slice(x1, w, i, n);
        r.right = Slice(x1, w, i + 1, n);
        break;
      case 270:
        r.left = Slice(x2, -w, i + 1, n);
        r.right = Slice(x2, -w, i, n);
        break;
      default:
        r.top = Slice(y1, h, i, n);
        r.bottom = Slice(y1, h, i + 1, n);
        break;
    }
    lines.push_back({r, std::move(pieces[i])});
  }
  return lines;
}

void DrawTextObject(const ComponentFrame& f) {
  KbObject* o = f.object;
  const char* text = kb::SlotText(o, Str(names::kStrTextObjectTextSlot));
  // Without text nothing is drawn, not even the frame.
  if (!text || !*text) return;
  const std::string_view whole(text);
  // Measured on the whole text, separators included and before the cut; exactly 100 characters
  // still count as short.
  const bool long_text = whole.size() > kTextObjectOutlineCharacters;
  const SymbolRect box{o->box[0], o->box[1], o->box[2], o->box[3]};
  const int alignment = TextObjectAlignment(
      kb::ReadSlot<int>(o, Str(names::kStrTextObjectAlignmentSlot)).value_or(0), f.angle);
  const int size = f.knowledge_base_sheet
                       ? kKnowledgeBaseTextSize
                       : kb::ReadSlot<int>(o, Str(names::kStrTextObjectSizeSlot)).value_or(0);
  const int colour = GetSymbolPaintOptions().preview_mode
                         ? 0
                         : kb::ReadSlot<int>(o, Str(names::kStrTextObjectColourSlot)).value_or(0);
  const char* face = kb::SlotText(o, Str(names::kStrTextObjectFaceSlot));
  const int style = kb::ReadSlot<int>(o, Str(names::kStrTextObjectStyleSlot)).value_or(0);
  const int angle_tenths = ClampedUnits(f.angle * 10.0);
  // A long text's box is recorded here whether or not it has a frame, so the frame branch records
  // only for short texts and the box is not entered twice.
  if (long_text) RecordOutlineRect(box, 0);
  const auto frame = kb::ReadSlotWord(o, Str(names::kStrTextObjectFrameSlot));
  // The word is read as a flag only for an integer or boolean slot; any other type means no frame.
  if ((frame.type == kKbInt || frame.type == kKbBoolean) && frame.word != 0) {
    DrawFrameBox(f.sheet, f.mark, box);
    if (!long_text) RecordOutlineRect(box, kColourNone);
  }
  const std::vector<TextObjectLine> lines = TextObjectLines(box, whole, f.angle);
  for (const TextObjectLine& line : lines) {
    DrawPrimitive r;
    symbol_record::Fill(r, DrawPrimitiveType::kText, f.sheet, f.mark, colour, kPenStyleSolid, size,
                        0, kColourNone, line.box.left, line.box.top, line.box.right,
                        line.box.bottom);
    SetFontFollowsZoom(r, true);
    r.alignment = alignment;
    r.angle = angle_tenths;
    r.font_style = style;
    r.data = const_cast<char*>(face);
    // The primitive borrows the line's characters, so lines has to stay alive and unchanged until
    // the draw call returns.
    r.text = const_cast<char*>(line.text.c_str());
    // An empty line draws nothing but is still recorded in the outline of a short text.
    if (!line.text.empty()) DrawSymbolPrimitives(r);
    if (!long_text) RecordOutlineText(line.box, alignment, line.text, size, angle_tenths);
  }
}

}  // namespace view
