#include "app/session/clipboard_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/session/session_host.h"
#include "app/session/shell_settings.h"
#include "kb/circuit_host.h"
#include "kb/edit_selection.h"
#include "kb/groups.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "names/string_table.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {
session::InsertionPoint g_insertion;
}  // namespace

namespace session {

std::string ClipboardFilePath() {
  return SessionPath("misc", names::StringTableText(names::kStrClipboardFileName));
}

InsertionPoint LastPasteInsertionPoint() { return g_insertion; }

}  // namespace session

namespace {

// The selected objects of a sheet, from table entry 2 on.
std::vector<KbObject*> SelectedObjects(int row) {
  std::vector<KbObject*> objects;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == row && o->mark == kMarkSelected) objects.push_back(o);
  }
  return objects;
}

bool IsPastedAlone(KbObject* o) {
  ClassifyObject(o);
  return IsObjectOfKind(o, kKindFramed) || IsObjectOfKind(o, kKindText) ||
         IsObjectOfKind(o, kKindTriconnection) || IsObjectOfKind(o, kKindCadRect);
}

// A box in drawing units, edges included.
struct Area {
  std::int64_t left, top, right, bottom;
  bool Overlaps(const Area& o) const {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
};

// What a pasted copy should not cover: every object of the sheet but the copy itself and the
// drawing frames, which hold the whole drawing.
std::vector<Area> OccupiedAreas(int row, const std::vector<KbObject*>& pasted) {
  std::vector<Area> taken;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row || o->mark == kMarkSelected ||
        o->mark == kMarkInternal || IsCadRectObject(o))
      continue;
    if (std::find(pasted.begin(), pasted.end(), o) != pasted.end()) continue;
    // Wire objects keep no box of their own: their segments and ports stand for them.
    if (o->box[0] == 0 && o->box[1] == 0 && o->box[2] == 0 && o->box[3] == 0) continue;
    taken.push_back({std::min(o->box[0], o->box[2]), std::min(o->box[1], o->box[3]),
                     std::max(o->box[0], o->box[2]), std::max(o->box[1], o->box[3])});
  }
  return taken;
}

// Where the copy's box (its corner at `left`, `top`) goes: there when it covers nothing,
// else the nearest place, in whole grid steps, that keeps a step clear of every object and
// lies within `bounds`. Where no such place is, it stays where it was put.
void AvoidOccupied(const std::vector<Area>& taken, std::int64_t width, std::int64_t height,
                   const Area& bounds, std::int64_t step, std::int64_t* left, std::int64_t* top) {
  auto free_at = [&](std::int64_t x, std::int64_t y) {
    const Area wanted{x - step, y - step, x + width + step, y + height + step};
    return std::none_of(taken.begin(), taken.end(),
                        [&](const Area& a) { return a.Overlaps(wanted); });
  };
  if (free_at(*left, *top)) return;
  constexpr int kRings = 48;
  for (int ring = 1; ring <= kRings; ++ring) {
    std::int64_t best_x = 0, best_y = 0, best = -1;
    for (int i = -ring; i <= ring; ++i)
      for (int j = -ring; j <= ring; ++j) {
        if (std::max(std::abs(i), std::abs(j)) != ring) continue;
        const std::int64_t x = *left + i * step, y = *top + j * step;
        if (x < bounds.left || y < bounds.top || x + width > bounds.right ||
            y + height > bounds.bottom || !free_at(x, y))
          continue;
        const std::int64_t distance = std::int64_t{i} * i + std::int64_t{j} * j;
        if (best < 0 || distance < best) best = distance, best_x = x, best_y = y;
      }
    if (best >= 0) {
      *left = best_x;
      *top = best_y;
      return;
    }
  }
}

void SelectGroupsWhole(int row) {
  for (KbObject* o : SelectedObjects(row))
    if (IsGroupObject(o)) SelectGroupMembers(o);
}

// The offset of the next paste grows by two grid steps, and starts again past its limit.
void GrowPasteOffset(int row) {
  SheetRow* r = GetSheetRow(row);
  if (r == nullptr) return;
  const int step = std::clamp(GetCircuitHost().Options().grid_step_x, 1, kLargestPasteOffset);
  r->marker += 2 * step;
  if (r->marker > kLargestPasteOffset || r->marker < 0) r->marker = 0;
}

bool WriteSelection(int row, const std::string& path, bool system_clipboard) {
  SelectGroupsWhole(row);
  if (system_clipboard) session::GetSessionHost().CopyActiveViewToClipboard();
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  return SaveDocument(row, path.c_str(), 1, 0) != 0;
}

}  // namespace

int CopySelection(int row, const char* file) {
  const bool clipboard = file == nullptr;
  const std::string path = clipboard ? session::ClipboardFilePath() : std::string(file);
  if (!WriteSelection(row, path, clipboard)) {
    // A failed copy leaves no stale clipboard behind; a file the caller named keeps what it
    // held (the save replaces it whole or not at all).
    std::error_code error;
    if (clipboard) std::filesystem::remove(path, error);
    return 0;
  }
  if (!clipboard) return 1;
  const std::vector<KbObject*> selected = SelectedObjects(row);
  if (std::none_of(selected.begin(), selected.end(), IsPastedAlone)) {
    std::error_code error;
    std::filesystem::remove(path, error);
  }
  ClearSheetMarks();
  GrowPasteOffset(row);
  return 1;
}

int CutSelection(int row, const char* file) {
  const std::string path = file == nullptr ? session::ClipboardFilePath() : std::string(file);
  // Nothing is deleted unless the copy is safely written.
  if (!WriteSelection(row, path, true)) return 0;
  DeleteSelection(row, 1);
  ClearSheetMarks();
  return 1;
}

int PasteFromFile(int row, const char* file, int scrollIntoView, int centre) {
  CircuitHost& circuit = GetCircuitHost();
  SheetRow* r = GetSheetRow(row);
  if (r == nullptr || r->type == kSheetFree) return 0;
  if (r->run_state != 0) return 0;  // a running sheet takes nothing in
  if (CountSheetObjects(row) > circuit.Options().max_object_number) {
    session::GetSessionHost().ShowMessage(kMessageSheetIsFull, std::string(), 1);
    return 0;
  }
  const bool clipboard = file == nullptr;
  const std::string path = clipboard ? session::ClipboardFilePath() : std::string(file);
  DeselectAll(row, 0);
  SetSheetFlags(row,
                (GetSheetFlags(row) & ~kSheetFlagChecked) | kSheetFlagMoved | kSheetFlagChanged);
  const int loaded = LoadCircuitFile(row, path.c_str(), 1, 0, -1);
  if (loaded == 0) return 0;

  circuit.SuspendUndoRecording(true);
  const std::vector<KbObject*> inserted = SelectedObjects(row);
  SheetVisibleArea area;
  const bool visible = circuit.GetSheetVisibleArea(row, &area);
  if ((clipboard || centre != 0) && !inserted.empty()) {
    std::int64_t x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
    for (KbObject* o : inserted) {
      x1 = std::min<std::int64_t>(x1, o->box[0]);
      y1 = std::min<std::int64_t>(y1, o->box[1]);
      x2 = std::max<std::int64_t>(x2, o->box[2]);
      y2 = std::max<std::int64_t>(y2, o->box[3]);
    }
    std::int64_t width = visible ? area.width : 0, height = visible ? area.height : 0;
    width = std::max<std::int64_t>(width, x2 - x1 + kPasteMargin);
    height = std::max<std::int64_t>(height, y2 - y1 + kPasteMargin);
    // An offset that no paste could have left counts as none.
    if (r->marker < 0 || r->marker > kLargestPasteOffset) r->marker = 0;
    const std::int64_t offset = static_cast<std::int64_t>(r->marker) * 1024;
    std::int64_t left = (visible ? area.scroll_x : 0) + (width - (x2 - x1)) / 2 + offset;
    std::int64_t top = (visible ? area.scroll_y : 0) + (height - (y2 - y1)) / 2 + offset;
    // Centred on what the user sees, the copy could land on the drawing (over a parts list,
    // say) and hide there: it goes to the nearest free place in sight instead.
    if (visible) {
      const std::int64_t step =
          std::int64_t{std::clamp(circuit.Options().grid_step_x, 1, kLargestPasteOffset)} * 1024;
      const Area bounds{area.scroll_x, area.scroll_y, std::int64_t{area.scroll_x} + area.width,
                        std::int64_t{area.scroll_y} + area.height};
      AvoidOccupied(OccupiedAreas(row, inserted), x2 - x1, y2 - y1, bounds, step, &left, &top);
    }
    const auto clamp_int = [](std::int64_t v) {
      return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2));
    };
    MoveOrCopySelection(row, row, clamp_int(left - x1), clamp_int(top - y1), 0, 0, 0);
    // Other commands insert at the pasted box's corner, in grid units.
    g_insertion.x = clamp_int(left / 1024);
    g_insertion.y = clamp_int(top / 1024);
  }
  if (scrollIntoView != 0 && visible) {
    const bool seen = std::any_of(inserted.begin(), inserted.end(), [&](KbObject* o) {
      return o->box[2] >= area.scroll_x && o->box[0] <= area.scroll_x + area.width &&
             o->box[3] >= area.scroll_y && o->box[1] <= area.scroll_y + area.height;
    });
    if (!seen) ZoomSheetToFit(row);
  }
  circuit.SuspendUndoRecording(false);
  if (clipboard) GrowPasteOffset(row);
  circuit.RecordUndoInsertedObjects(row);
  return loaded;
}
