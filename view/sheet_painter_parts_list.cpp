// Parts-list objects: rebuilt when the sheet was used after their last build, then drawn as a
// table of tab-separated columns with a line under each row.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "kb/object_kind.h"
#include "sheets/sheet_table.h"
#include "kb/kb_value.h"
#include "kb/object_frame.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "view/paint_reports.h"
#include "view/paint_state_services.h"
#include "view/painter_drawing.h"
#include "view/sheet_painter_internal.h"
#include "view/sheet_painter_services.h"
#include "view/current_parts_list_rows.h"

using circuit_slots::Str;

namespace painter {
namespace {

constexpr long kErrorMissingRowText = 5487;
constexpr long kErrorMissingWidths = 5489;
constexpr int kMaxRowCharacters = 1000;
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 200;
constexpr char kColumnSeparator = '\t';
constexpr char kRowSeparator = '\n';
constexpr int kAlignLeftTop = 5;
constexpr int kWindowBackground = 0x2000000;
constexpr int kPenSolid = 2;

const char* RowsSlot() { return Str(names::kStrPartsRowsSlot); }
const char* WidthsSlot() { return Str(names::kStrPartsWidthsSlot); }
const char* ClockSlot() { return Str(names::kStrPartsClockSlot); }

// The build clock keeps the sheet's last-use clock at its full width.
bool NeedsBuild(KbObject* list, long long last_use) {
  if (kb::ReadSlotWord(list, RowsSlot()).type == 0) return true;
  const kb::TypedWord clock = kb::ReadSlotWord(list, ClockSlot());
  return clock.type != kKbInt || static_cast<long long>(clock.word) < last_use;
}

// Replaces the stored rows, widths and clock with a fresh build. Damage found in the old slots is
// reported but doesn't stop the rebuild, which overwrites it anyway.
void Rebuild(KbObject* list, long long last_use) {
  const kb::TypedWord rows = kb::ReadSlotWord(list, RowsSlot());
  if (rows.type != 0) {  // a first build has nothing to free
    if (kb::TextOf(rows) == nullptr) ReportPaintError(kErrorMissingRowText);
    if (kb::ReadSlotWord(list, WidthsSlot()).type == 0) ReportPaintError(kErrorMissingWidths);
  }
  // Both slots go before the new content is stored; the widths are appended one by one, so old
  // ones left in place would stay in front of the new.
  circuit_slots::DeleteOwnSlotNamed(list, RowsSlot());
  circuit_slots::DeleteOwnSlotNamed(list, WidthsSlot());
  const PartsListContent content = GetSheetPainterServices().BuildPartsList(list);
  std::string joined;
  for (std::size_t i = 0; i < content.rows.size(); ++i) {
    if (i) joined += kRowSeparator;
    joined += content.rows[i];
  }
  // An empty text is a built list without rows: it is not built again on every paint.
  kb::SetSlot(list, RowsSlot(), joined.c_str());
  for (int width : content.widths) kb::AppendSlot(list, WidthsSlot(), width);
  // A list built without columns still gets its widths slot (a lone 0 ends it): only a slot
  // lost since the build is the damage the next rebuild reports.
  if (content.widths.empty()) kb::AppendSlot(list, WidthsSlot(), 0);
  // The clock comes from the caller, read before the build, and is stored last. A use of the sheet
  // recorded during the build therefore leaves the list out of date, and the next check builds it
  // again.
  SetSlotValue(list, ClockSlot(), kKbInt, static_cast<KbValue>(last_use));
}

// Returns views into the given text, which must outlive them and stay unchanged. N separators give
// N + 1 parts, empty ones included, so a blank cell keeps later columns in place; an empty text
// gives one empty part, so callers test for that first.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// The widths up to the first below 1.
std::vector<int> Widths(KbObject* list) {
  std::vector<int> widths;
  const int count = GetSlotValueCount(list, WidthsSlot());
  for (int i = 0; i < count; ++i) {
    const int w = kb::ReadSlotElement<int>(list, WidthsSlot(), i).value_or(0);
    if (w < 1) break;
    widths.push_back(w);
  }
  return widths;
}

// Draws from the stored slots alone, so any rebuild must already have happened. Without a rows
// text nothing is drawn; without usable widths the cells are skipped but the row lines and the
// left border still appear.
void DrawList(PaintCall& call, KbObject* list) {
  DrawPrimitive record;
  if (GetObjectPrimitive(&record, list) == nullptr) return;
  const char* rows_text = kb::SlotText(list, RowsSlot());
  if (rows_text == nullptr) return;
  const std::vector<int> widths = Widths(list);
  // A missing text size reads as 0 and is raised to 1. The 64-bit type carries into the row
  // positions below, where many rows times a large size could overflow an int.
  const std::int64_t size =
      std::clamp(kb::ReadSlot<int>(list, Str(names::kStrTextSizeSlot)).value_or(0), kSmallestSize,
                 kLargestSize);
  const int mark = ForcedMark(call, list->mark);
  const std::int64_t x1 = record.x1, y1 = record.y1, x2 = record.x2, y2 = record.y2;
  PainterDrawing& draw = GetPainterDrawing();
  PaintServices& measure = GetPaintServices();
  // Runs from x1 + 5120 to x2 - 5120, whatever the column widths add up to.
  auto row_line = [&](std::int64_t y) {
    draw.Line(call.sheet, mark, {Clamp(x1 + 5120), Clamp(y)},
              {Clamp(x1 + 5120 + (x2 - x1) - 10240), Clamp(y)}, 1, kPenSolid, 0);
  };
  std::vector<std::string_view> rows;
  if (*rows_text) rows = Split(rows_text, kRowSeparator);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The row height is 14/12 of the text size. Multiplying by the row number before dividing
    // keeps rounding from piling up: at size 10, rows 1 and 2 start 11 and 23 steps of 1024 down,
    // not 11 and 22.
    const std::int64_t r = static_cast<std::int64_t>(i) * size * 14;
    const std::int64_t y = y1 + (r / 12) * 1024 + 3072;
    // The cut comes before the split, so columns wholly beyond the limit are dropped.
    const std::string_view row = rows[i].substr(0, kMaxRowCharacters);
    const std::vector<std::string_view> columns = Split(row, kColumnSeparator);
    std::int64_t x = x1 + 8192;
    // Cells without a matching width are not drawn.
    for (std::size_t k = 0; k < columns.size() && k < widths.size(); ++k) {
      const std::string text(columns[k]);
      int text_size = static_cast<int>(size);
      // Shrinks this cell's text alone until it fits with 2048 units to spare: a column of 20480
      // needs a measured length below 18432. At size 1 the text is drawn even if still too long.
      // The row height keeps the list's own size.
      while (text_size > 1 && measure.MeasureSizedTextLength(call.sheet, text.c_str(), text_size, 0,
                                                             1) >= widths[k] - 2048) {
        --text_size;
      }
      if (call.mode == kPaintModeClipboard) {
        draw.Label(call.sheet, 0, mark, 0, kWindowBackground, {Clamp(x), Clamp(y)}, {0, 0},
                   kAlignLeftTop, text.c_str(), text_size, 0);
      } else {
        draw.PointText(call.sheet, mark, {Clamp(x), Clamp(y)}, text.c_str(), text_size,
                       kAlignLeftTop, 0);
      }
      x += widths[k];
    }
    row_line(y);
  }
  // Uses the same rounding as the row starts, so it closes the last row exactly where a further
  // row would begin. With no rows it falls on the table's top edge.
  row_line(y1 + size * static_cast<std::int64_t>(rows.size()) * 14 / 12 * 1024 + 3072);
  // The upright lines take their length from the object's box, not from the number of rows.
  const std::int64_t top = y1 + 3072, length = (y2 - y1) - 8192;
  std::int64_t x = x1 + 5120;
  draw.Line(call.sheet, mark, {Clamp(x), Clamp(top)}, {Clamp(x), Clamp(top + length)}, 1, kPenSolid,
            0);
  for (int w : widths) {
    x += w;
    draw.Line(call.sheet, mark, {Clamp(x), Clamp(top)}, {Clamp(x), Clamp(top + length)}, 1,
              kPenSolid, 0);
  }
}

}  // namespace

void DrawPartsLists(PaintCall& call) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != call.sheet) continue;
    if (!IsObjectOfKind(o, kKindPartList)) continue;
    // Comes before the build check, so a list that is culled or on a hidden layer isn't rebuilt
    // until it is painted.
    if (Culled(call, o) || !LayersShown(call, o)) continue;
    const SheetRow* row = GetSheetRow(call.sheet);
    // For a sheet without a row the last use is 0, so a list already built with a clock of 0 or
    // more is kept.
    const long long last_use = row ? row->last_use_clock : 0;
    if (NeedsBuild(o, last_use)) {
      Rebuild(o, last_use);
      call.parts_rebuilt = true;
    }
    DrawList(call, o);
  }
}

}  // namespace painter

// Gives the rows without painting, under the same staleness rule as the painter, so a call may
// rewrite the list's slots. The rows are copied because the split yields views into the slot's
// text, which a later rebuild replaces.
std::vector<std::string> CurrentPartsListRows(KbObject* list) {
  using namespace painter;
  std::vector<std::string> rows;
  if (list == nullptr) return rows;
  const SheetRow* sheet = GetSheetRow(list->sheet_row);
  const long long last_use = sheet ? sheet->last_use_clock : 0;
  if (NeedsBuild(list, last_use)) Rebuild(list, last_use);
  const char* text = kb::SlotText(list, RowsSlot());
  // Splitting an empty text would give one blank row; a list built without rows must return none.
  if (text == nullptr || *text == '\0') return rows;
  for (std::string_view row : Split(text, kRowSeparator)) rows.emplace_back(row);
  return rows;
}
