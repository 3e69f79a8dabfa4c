/*
 * Paints one sheet's objects into a screen, print, clipboard or preview target. PaintSheetLayers
 * sets the shared option flags for the mode, then Paint runs the passes from back to front: frame,
 * grid, warnings and backdrops on the screen alone, then lines, symbols, shapes and parts lists. A
 * PaintCall carries the area, mode, progress and changed marks through the passes, and PaintEnd
 * undoes the temporary state however the paint ends. A separate enumeration hands out a sheet's
 * editable objects one at a time and keeps its place in file-wide variables.
 */
#include "view/sheet_painter.h"

#include <cstdint>
#include <vector>

#include "core/out_of_memory.h"
#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/draw_primitive.h"
#include "kb/groups.h"
#include "kb/kb_value.h"
#include "kb/object_frame.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "sheets/sheet_table.h"
#include "view/line_widths.h"
#include "view/paint_reports.h"
#include "view/paint_state_services.h"
#include "view/painter_drawing.h"
#include "view/sheet_painter_internal.h"
#include "view/sheet_painter_services.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_paint_options.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr int kFirstObject = 2;
constexpr std::int64_t kWideArea = 20480;
constexpr std::int64_t kWidenBy = 204800;
constexpr int kStatusLargeArea = 98;
constexpr int kMarkSelected = 1;
constexpr int kMarkInternal = 4;
constexpr int kColourLightGrey = 0xC0C0C0;
constexpr int kPenSolid = 2;
constexpr int kPenDash = 3;
constexpr int kFillLightGrey = 2;
constexpr int kTypeBackgroundA = 24;
constexpr int kTypeBackgroundB = 38;

// One position serves all callers, so two enumerations cannot be interleaved. The start value -1
// makes a first call that continues begin at entry 0.
int g_enum_position = -1;
DrawPrimitive* g_last_enumerated = nullptr;

// Printing always uses line widths, the screen only when its row asks for them. The row may be
// null, since this runs before Paint checks the sheet.
void SetModeFlags(int mode, const SheetRow* row) {
  SymbolPaintOptions& o = GetSymbolPaintOptions();
  o.line_width_mode =
      mode == kPaintModePrint || (mode == kPaintModeScreen && row && row->screen_line_widths != 0);
  o.fixed_size_output = mode == kPaintModePrint || mode == kPaintModeClipboard;
  o.copy_mode = mode == kPaintModeClipboard;
  o.large_label_mode = mode == kPaintModeWindowList;
  o.preview_mode = mode == kPaintModeFilePreview;
}

// Step 16, whatever way the paint ends.
class PaintEnd {
 public:
  explicit PaintEnd(painter::PaintCall& call) : call_(call) {}
  ~PaintEnd() {
    AbandonCachedSymbol();
    // Undone newest first, so that an object changed twice ends with its first mark: 0 set to 1
    // and then to 4 is stored as 0, 1 and goes back through 1 to 0. Objects removed during the
    // paint are skipped.
    for (auto it = call_.marks.rbegin(); it != call_.marks.rend(); ++it) {
      if (IsValidObject(it->object)) it->object->mark = it->mark;
    }
    call_.marks.clear();
    // The row is looked up again because the sheet may have gone during the paint.
    if (SheetRow* row = GetSheetRow(call_.sheet)) {
      if (call_.parts_rebuilt) row->repaint_due = 1;
    }
    if (call_.widened && !call_.running) GetCircuitHost().ShowStatusText(-1);
    // The fixed-size and copy flags are not reset here; they hold until SetModeFlags writes them
    // for the next paint.
    SymbolPaintOptions& o = GetSymbolPaintOptions();
    o.line_width_mode = false;
    o.large_label_mode = false;
    o.preview_mode = false;
  }
  PaintEnd(const PaintEnd&) = delete;
  PaintEnd& operator=(const PaintEnd&) = delete;

 private:
  painter::PaintCall& call_;
};

void Paint(painter::PaintCall& call) {
  SheetPainterServices& services = GetSheetPainterServices();
  if (services.PaintingSuppressed() || services.RecoveringFromOutOfMemory()) return;
  SheetRow* row = GetSheetRow(call.sheet);
  if (row == nullptr) return;
  call.has_objects = CountSheetObjects(call.sheet, false) > 0;
  // Cleared before drawing, so that a repaint asked for while the passes run is not lost.
  row->repaint_due = 0;
  call.running = row->run_state != 0;
  call.type = row->type;
  if (row->type == kSheetPage) return;
  if (row->type == kSheetLibrary && (row->flags & kSheetLayoutDue)) return;

  // Both sides must exceed the limit: an area of 30000 by 30000 from 0 grows to -204800 to 234800
  // each way, while 30000 by 10000 stays as it is. The status text shown here is taken away by
  // PaintEnd.
  if (call.right - call.left > kWideArea && call.bottom - call.top > kWideArea) {
    call.left -= kWidenBy;
    call.top -= kWidenBy;
    call.right += kWidenBy;
    call.bottom += kWidenBy;
    call.widened = true;
    if (!call.running) GetCircuitHost().ShowStatusText(kStatusLargeArea);
  }
  // Must be known before the first line is drawn, since ForcedMark decides by it what a clipboard
  // copy treats as selected.
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == call.sheet && o->mark == kMarkSelected) {
      call.anything_selected = true;
      break;
    }
  }
  // These passes belong to the screen alone and come first, so that lines and symbols lie on top
  // of them.
  if (call.mode == kPaintModeScreen) {
    if (call.type == kSheetCircuit && !call.running) {
      painter::DrawPaperFrame(call, *row);
      painter::DrawGrid(call, *row);
    }
    if (row->warnings_shown) painter::DrawWarningMarks(call);
    painter::DrawBackgroundComponents(call);
    painter::DrawSelectionBackdrops(call);
  }
  services.UpdateConnections(call.sheet, false);
  GetPainterDrawing().ClearLineWidth();
  painter::DrawLines(call);
  painter::DrawSymbols(call);
  painter::DrawShapes(call);
  painter::DrawPartsLists(call);
}

}  // namespace

namespace painter {

// An object without an integer layer value counts as being on layer 0.
int Layer(KbObject* object) { return kb::ReadSlot<int>(object, Sym(names::kSymLayer)).value_or(0); }

// An object in a group needs both its own layer and the group's to be shown.
bool LayersShown(const PaintCall& call, KbObject* object) {
  if (!IsLayerShown(call.sheet, Layer(object))) return false;
  KbObject* group = GetOuterGroup(object);
  return group == nullptr || IsLayerShown(call.sheet, Layer(group));
}

bool Drawable(const KbObject* object) {
  // A box from a damaged file beyond half a million grid units is not drawn: the drawing
  // routines' sums and differences of such coordinates would not fit an int.
  constexpr int kFarthest = 1 << 29;
  // Two values within 2^29 add or subtract to at most 1,073,741,824, which fits an int.
  for (int v : object->box) {
    if (v < -kFarthest || v > kFarthest) return false;
  }
  return true;
}

// Away from the screen just the undrawable boxes are dropped, so a print or copy ignores the area.
// On the screen the corners are sorted first, as a box may be stored either way round; one that
// merely touches the area's edge is still drawn.
bool Culled(const PaintCall& call, KbObject* object) {
  if (!Drawable(object)) return true;
  if (call.mode != kPaintModeScreen) return false;
  std::int64_t x1 = object->box[0], y1 = object->box[1], x2 = object->box[2], y2 = object->box[3];
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (!GetPaintServices().IsModelRectVisible(object->box[0], object->box[1], object->box[2],
                                             object->box[3])) {
    return true;
  }
  return x2 < call.left || x1 > call.right || y2 < call.top || y1 > call.bottom;
}

// False asks the calling loop to stop. The count runs on from the lines to the symbols, and a stop
// ends just the loop that asked, so a callback that wants to end both must keep returning 0. With
// no callback or an empty sheet the answer is true.
bool Progress(PaintCall& call) {
  if (!call.progress || !*call.progress || !call.has_objects) return true;
  return (*call.progress)(call.count++) != 0;
}

// Previews treat each object as selected, and so does a clipboard copy when nothing on the sheet
// is; with a selection the object's own mark stands.
int ForcedMark(const PaintCall& call, int mark) {
  if (call.mode == kPaintModeFilePreview) return kMarkSelected;
  if (call.mode == kPaintModeClipboard && !call.anything_selected) return kMarkSelected;
  return mark;
}

// Changes nest: RestoreMarkForCall undoes the latest one, and whatever is still on the list when
// the paint ends, as after an exception, is undone by PaintEnd.
void SetMarkForCall(PaintCall& call, KbObject* object, int mark) {
  call.marks.push_back({object, object->mark});
  object->mark = mark;
}

void RestoreMarkForCall(PaintCall& call) {
  if (call.marks.empty()) return;
  const MarkChange change = call.marks.back();
  call.marks.pop_back();
  if (IsValidObject(change.object)) change.object->mark = change.mark;
}

void DrawWarningMarks(PaintCall& call) {
  PainterDrawing& draw = GetPainterDrawing();
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != call.sheet) continue;
    // The slot holds the warning's colour itself, with 0 for no warning.
    const int colour = kb::ReadSlot<int>(o, Str(names::kStrWarningSlot)).value_or(0);
    if (colour == 0 || !Drawable(o)) continue;
    const bool point = IsConnectionObject(o) || IsTriconnectionObject(o);
    // The margin around the box, smaller for connection points. A box from 10240 to 12288 grows by
    // 3072 to 7168 to 15360; the sums are made in 64 bits before clamping.
    const std::int64_t m = point ? 2048 : 3072;
    const platform::Rect box{Clamp(o->box[0] - m), Clamp(o->box[1] - m), Clamp(o->box[2] + m),
                             Clamp(o->box[3] + m)};
    draw.Rect(call.sheet, 0, {0, 0}, box, colour, kPenSolid, colour, 6);
  }
}

void DrawBackgroundComponents(PaintCall& call) {
  PainterDrawing& draw = GetPainterDrawing();
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != call.sheet) continue;
    if (o->circuit_word_b != kTypeBackgroundA && o->circuit_word_b != kTypeBackgroundB) continue;
    if (!Drawable(o) || !LayersShown(call, o)) continue;
    draw.Component(call.sheet, o, o->box[0], o->box[1]);
  }
}

void DrawSelectionBackdrops(PaintCall& call) {
  PainterDrawing& draw = GetPainterDrawing();
  for (int i = ObjectTableCount() - 1; i >= 3; --i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != call.sheet || o->mark != kMarkSelected) continue;
    if (IsConnectionObject(o) || IsTriconnectionObject(o) || !Drawable(o)) continue;
    std::int64_t x1 = o->box[0], y1 = o->box[1], x2 = o->box[2], y2 = o->box[3];
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 < call.left || x1 > call.right || y2 < call.top || y1 > call.bottom) continue;
    // On a library sheet an object that has this slot at all, whatever its value, gets no
    // backdrop.
    if (call.type == kSheetLibrary &&
        kb::ReadSlotWord(o, Str(names::kStrNoBackdropSlot)).type != 0) {
      continue;
    }
    // A copy: the object's own record keeps its mark and fill.
    DrawPrimitive record;
    if (GetObjectPrimitive(&record, o) == nullptr) continue;
    // Mark 0 and a light grey fill turn the object's own shape into a plain backdrop for the
    // symbol drawn later.
    record.mark = 0;
    record.fill_kind = kFillLightGrey;
    draw.Record(record);
  }
}

void DrawLines(PaintCall& call) {
  PainterDrawing& draw = GetPainterDrawing();
  const bool width_mode = GetSymbolPaintOptions().line_width_mode;
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o) continue;
    // Classifying may still leave the kind open; such an object goes on to the class test below,
    // which stores the kind so that the next paint can skip the test.
    if (IsUnclassifiedKind(o->class_code)) ClassifyObject(o);
    if (o->class_code != kKindLineSegment && !IsUnclassifiedKind(o->class_code)) continue;
    if (o->sheet_row != call.sheet) continue;
    // Asked before culling, so lines outside the area count towards progress as well.
    if (!Progress(call)) break;
    if (Culled(call, o)) continue;
    if (o->class_code != kKindLineSegment) {
      if (!IsInstanceOf(o, kb_class::kLineSegment)) continue;
      o->class_code = kKindLineSegment;
    }
    if (!IsLayerShown(call.sheet, Layer(o))) continue;
    draw.SelectLineWidth(o);
    DrawPrimitive record;
    if (GetObjectPrimitive(&record, o) == nullptr) continue;
    // A selected line on the screen becomes a light grey dashed one. Others are drawn straight
    // from their record, unless line widths are on or the target is not the screen; then
    // PatternedLine draws them.
    if (call.mode == kPaintModeScreen && o->mark == kMarkSelected) {
      record.mark = 0;
      record.pen_style = kPenDash;
      record.line_color = kColourLightGrey;
      draw.Record(record);
    } else if (call.mode == kPaintModeScreen && !width_mode) {
      draw.Record(record);
    } else {
      draw.PatternedLine(call.sheet, ForcedMark(call, record.mark), {record.x1, record.y1},
                         {record.x2, record.y2}, record.pen_style, record.line_color);
    }
  }
}

void DrawSymbols(PaintCall& call) {
  const bool list_format = GetSheetPainterServices().ListFormatMode();
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != call.sheet) continue;
    const int code = o->class_code;
    if (code == kKindLineSegment || code == 2) continue;
    // Connection points show only while they are selected.
    if (code == kKindConnection && o->mark != kMarkSelected) continue;
    if (!Progress(call)) break;
    if (Culled(call, o)) continue;
    // The known kinds are accepted by their code, which spares them the class lookup. Groups are
    // never drawn themselves; their members are separate entries of the table.
    const bool taken = code == kKindFramed || code == kKindConnection || code == kKindText ||
                       code == kKindTriconnection || IsInstanceOf(o, kb_class::kFramedSymbol);
    if (!taken || IsGroupObject(o)) continue;
    if (!LayersShown(call, o)) continue;
    // A callback or a drawing may remove objects: the loop reads the count again.
    DrawOneSymbol(call, o, list_format);
  }
}

}  // namespace painter

void PaintSheetLayers(int sheet, int x1, int y1, int x2, int y2, int mode,
                      const PaintProgress& progress) {
  painter::PaintCall call;
  call.sheet = sheet;
  call.mode = mode;
  call.left = x1;
  call.top = y1;
  call.right = x2;
  call.bottom = y2;
  call.progress = &progress;
  SetModeFlags(mode, GetSheetRow(sheet));
  if (mode == kPaintModePrint) view::ReadLineWidths();
  ScopedPaintReports reports;
  // Declared after the call and the reports, so it is destroyed before them and can still use both
  // the call and its list of marks. It also runs after a caught OutOfMemory.
  PaintEnd end(call);
  try {
    Paint(call);
  } catch (const OutOfMemory&) {
    // The handler has shown its message; the paint just ends, as a finished one does.
  }
}

// A nonzero second argument resumes after the last hit: a hit at entry 7 makes the next search
// start at 8. Internal objects and those on layers that cannot be edited are passed over.
DrawPrimitive* EnumSheetObjects(int sheet, int continue_from_last) {
  int i = continue_from_last ? g_enum_position + 1 : 0;
  if (i < 0) i = 0;
  for (; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet || o->mark == kMarkInternal) continue;
    if (!IsLayerEditable(sheet, painter::Layer(o))) continue;
    g_enum_position = i;
    g_last_enumerated = GetObjectPrimitive(nullptr, o);
    return g_last_enumerated;
  }
  // Parked at the end, so that continuing again gives null unless the table has grown.
  g_enum_position = ObjectTableCount();
  g_last_enumerated = nullptr;
  return nullptr;
}

// Null before the first enumeration and after one that has run out.
DrawPrimitive* LastEnumeratedPrimitive() { return g_last_enumerated; }

PaintModeFlags GetPaintModeFlags() {
  const SymbolPaintOptions& o = GetSymbolPaintOptions();
  return {o.line_width_mode, o.fixed_size_output, o.copy_mode, o.large_label_mode, o.preview_mode};
}
