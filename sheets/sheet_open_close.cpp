// Opening a row for a new sheet, closing it with its children, and the save question.
#include <algorithm>
#include <cstring>
#include <new>

#include "core/out_of_memory.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "platform/clock.h"

namespace {
// Pixel value that marks a maximised window; ToUnits turns it into kMaximisedMarker, and OpenSheet
// turns the marker back into it when it reopens a sheet.
constexpr int kMaximisedLeft = -10000;
constexpr int kMinimumVisibleWidth = 65536;  // 64 pixels in 1/1024 pixel
constexpr int kCircuitPlacement = 35;
constexpr int kOptionFrameExtra = 0x10;
constexpr int kCounterBits = 0x1800;
constexpr int kIntType = 3;

// Converts pixels to 1/1024 pixel. Positions may lie slightly off the screen: -10 gives -10240,
// but -11 gives -1. For sizes every negative value gives -1.
int ToUnits(int pixels, bool position) {
  if (position) {
    // Must come before the test below, which would turn -10000 into -1.
    if (pixels == kMaximisedLeft) return kMaximisedMarker;
    return pixels < -10 ? -1 : pixels * 1024;
  }
  return pixels < 0 ? -1 : pixels * 1024;
}

// Looks for a row without a name, leaving out row 0 and the last row: a table of 3 rows has only
// row 1 to offer, and one of 2 rows or fewer has none.
bool HasFreeRow(const SheetTable& t) {
  const int count = static_cast<int>(t.rows.size());
  if (count - 1 <= 1) return false;
  for (int i = 1; i <= count - 2; ++i) {
    if (!t.rows[static_cast<size_t>(i)].name) return true;
  }
  return false;
}

void FillRow(SheetRow& r, int type, const std::string& name, const SheetWindowInfo& info) {
  SheetTable& t = GetSheetTable();
  // Start from a fresh row so that nothing of the sheet that used it before survives.
  r = SheetRow();
  r.type = type;
  r.name = name;
  r.run_arrays.assign(3, {});
  r.left = info.x / 1024;
  r.top = info.y / 1024;
  r.width = info.width / 1024;
  r.height = info.height / 1024;
  r.flags = type == kSheetCircuit ? kCircuitOpenFlags : 0;
  r.view_options = t.options.view_options;
  // The counter bits stay on only when the options name a counter object and that object exists.
  if (t.options.counter_object_name.empty() || !FindObject(t.options.counter_object_name.c_str())) {
    r.view_options[kViewValues] &= ~kCounterBits;
  }
  // Other types keep an empty undo vector, so they have no slots to record into.
  if (type == kSheetKnowledgeBase || type == kSheetCircuit || type == kSheetLibrary) {
    r.undo.resize(static_cast<size_t>(UndoSlotCount(t.options.max_undo_level)));
  }
  if (type == kSheetObject || type == kSheetPicture) {
    // Covers the value and grid options up to kGridLines; the mark and port label options keep the
    // values copied from the options.
    for (int k = kViewValues; k <= kGridLines; ++k) {
      if (k != kViewFlowDirection) r.view_options[static_cast<size_t>(k)] = 0;
    }
  }
  if (type == kSheetKnowledgeBase || type == kSheetObject || type == kSheetPicture) {
    r.view_options[kViewFlowDirection] = 0;
    r.view_options[kGridVisible] = 0;
  }
  r.open_clock = r.last_use_clock = platform::NowMs();
}

}  // namespace

// Returns the row of the new sheet, or -1 when none was opened, which includes the case where an
// open sheet of that name was merely brought to the front. Positions and sizes come in pixels and
// are kept in 1/1024 pixel in the window record.
int OpenSheet(const char* name, int type, int left, int top, int width, int height, int step_x,
              int step_y, double scale, int picture_width, int picture_height, int option_bits) {
  SheetTable& t = GetSheetTable();
  SheetWindowLayer& w = *t.windows;
  try {
    // The table gets its rows at the first opening, at least one and at most kMaxSheetRows.
    if (t.rows.empty()) {
      t.rows.resize(static_cast<size_t>(std::clamp(t.options.max_window_number, 1, kMaxSheetRows)));
    }
  } catch (const std::bad_alloc&) {
    HandleOutOfMemory();
  }
  // Tested before the search for an open sheet of the same name, so reopening needs a free row
  // too.
  if (!HasFreeRow(t)) {
    w.ReportTooManySheets();
    return -1;
  }
  SheetWindowInfo info;
  info.placement = type == kSheetCircuit ? kCircuitPlacement : 3;
  if (t.options.display_override) {
    std::fill(info.modes, info.modes + 4, kDisplayModeOverride);
  } else {
    info.modes[0] = 1, info.modes[1] = 3, info.modes[2] = 4, info.modes[3] = 4;
  }
  std::string path = name ? name : "";
  switch (type) {
    case kSheetCircuit: {
      // NormalizeSheetPath writes into its argument, so it gets a terminated, writable copy.
      std::vector<char> buffer(path.begin(), path.end());
      buffer.push_back('\0');
      path = NormalizeSheetPath(buffer.data());
      break;
    }
    case kSheetObject:
      info.drawing_height = height * 1024;
      info.placement &= ~kPlacementEditable;
      info.min_zoom = 0.25, info.max_zoom = 4.0;
      break;
    case kSheetPicture:
    case kSheetPage:
      if (picture_width > 0) {
        info.drawing_width = picture_width * 1024;
        // Added in pixels, before ToUnits converts the width below.
        if (option_bits & kOptionFrameExtra) width += w.FrameExtraWidth();
      }
      if (picture_height > 0) {
        info.drawing_height = picture_height * 1024;
        if (option_bits & kOptionFrameExtra) height += w.FrameExtraHeight();
      }
      info.placement &= ~kPlacementEditable;
      if (type == kSheetPicture) {
        info.min_zoom = 0.25, info.max_zoom = 4.0;
      } else {
        info.placement |= kPlacementFixedPage;
      }
      break;
    case kSheetLibrary:
      info.placement |= kPlacementEditable;
      info.drawing_width = width * 1024;
      info.min_zoom = 0.125, info.max_zoom = 1.0;
      break;
    default:
      break;
  }
  // A sheet of that name already open: bring it up; reopen only what may be reopened.
  for (int i = 1; i < SheetRowCount(); ++i) {
    const SheetRow& r = t.rows[static_cast<size_t>(i)];
    if (r.type <= 0 || !r.name || *r.name != path) continue;
    w.ActivateSheetWindow(i);
    if (r.type != kSheetPage) {
      // A sheet that is not in its editing state, or a circuit without changes, is only activated.
      // Page sheets skip both tests and are always reopened.
      if (r.run_state != 0) return -1;
      if (r.type == kSheetCircuit && !(r.flags & kSheetModified)) return -1;
    }
    // The reopened window takes the place, size and zoom of the old one instead of the caller's
    // values. They have to be read before the window is closed.
    if (const SheetWindowInfo* old = w.GetSheetWindowInfo(i)) {
      left = old->x == kMaximisedMarker ? kMaximisedLeft : old->x / 1024;
      top = old->y == kMaximisedMarker ? kMaximisedLeft : old->y / 1024;
      width = old->width / 1024;
      height = old->height / 1024;
      scale = old->zoom;
    }
    if (!w.CloseSheetWindow(i)) return -1;
    break;
  }
  info.x = ToUnits(left, true);
  info.y = ToUnits(top, true);
  info.width = ToUnits(width, false);
  info.height = ToUnits(height, false);
  const int available = w.AvailableScreenWidth();
  // Keeps at least 64 pixels of the window on the screen. With 1024 pixels available, a window at
  // 1000 and 400 wide at scale 1 would show only 24, so it moves to 1024 - 400 = 624.
  if (available < info.x + kMinimumVisibleWidth) {
    info.x = available - std::max(static_cast<int>(info.width * scale), kMinimumVisibleWidth);
  }
  info.title = path;
  info.zoom = scale;
  info.line_step_x = step_x * 1024;
  info.line_step_y = step_y * 1024;
  int row = 0;
  // The knowledge base takes row 0 without opening a window here; for other types the window layer
  // chooses the row through info.sheet.
  if (type != kSheetKnowledgeBase) {
    if (!w.OpenSheetWindow(info) || info.sheet < 0) {
      w.ReportTooManySheets();
      return -1;
    }
    row = info.sheet;
  }
  try {
    // The window layer may hand out a row beyond the table. Growing can move the rows, so pointers
    // from GetSheetRow must not be kept across this call.
    if (row >= SheetRowCount() - 1) t.rows.resize(static_cast<size_t>(row + kSheetRowGrowth));
    FillRow(t.rows[static_cast<size_t>(row)], type, path, info);
  } catch (const std::bad_alloc&) {
    HandleOutOfMemory();
  }
  // Needs the filled row: the library number is worked out from its type and name.
  if (type == kSheetLibrary && row >= 1) {
    t.rows[static_cast<size_t>(row)].library_number = GetLibrarySheetNumber(row);
    ShowLibrarySheetCaption(row);
  }
  if (row == w.GetActiveSheet()) w.UpdateCommandStates(row);
  return row;
}

// Closes the children first, then frees the row, then closes its windows, and returns the window
// layer's result. A negative row or one already being closed gives 0.
int CloseSheet(int row) {
  static std::vector<bool> closing;  // rows whose close is under way: a parent cycle ends here
  SheetTable& t = GetSheetTable();
  SheetRow* r = GetSheetRow(row);
  if (row < 0) return 0;
  if (!r) return t.windows->CloseSheetWindows(row);
  if (closing.size() < t.rows.size()) closing.resize(t.rows.size());
  if (closing[static_cast<size_t>(row)]) return 0;
  closing[static_cast<size_t>(row)] = true;
  t.windows->DeleteAutosaveFiles(row);
  // Done while the row still knows its owner; the object may have been deleted meanwhile, hence
  // the validity check.
  if (r->type == kSheetObject && r->owner && IsValidObject(r->owner) &&
      !t.options.owner_slot_name.empty()) {
    SetSlotValue(r->owner, t.options.owner_slot_name.c_str(), kIntType, 0);
  }
  bool closed_one = true;
  while (closed_one && GetSheetRow(row)->name) {
    closed_one = false;
    for (int i = 1; i < SheetRowCount(); ++i) {
      const SheetRow& child = t.rows[static_cast<size_t>(i)];
      // Rows already being closed are passed over: CloseSheet would return at once for them, and
      // in a parent cycle this loop would find the same child forever.
      if (i != row && child.parent == row && child.type != kSheetFree &&
          !(i < static_cast<int>(closing.size()) && closing[static_cast<size_t>(i)])) {
        CloseSheet(i);
        closed_one = true;
        break;  // rows may have moved: start the scan again
      }
    }
  }
  FreeUndoHistory(row);  // the entries' temporary files go with them
  // Fetched again by index, because closing children may have moved the rows and left r pointing
  // at old storage.
  SheetRow& done = t.rows[static_cast<size_t>(row)];
  done = SheetRow();
  done.type = kSheetFree;
  done.parent = -1;
  done.undo_current = -1;
  closing[static_cast<size_t>(row)] = false;
  const int result = t.windows->CloseSheetWindows(row);
  if (result) t.windows->UpdateCommandStates(t.windows->GetActiveSheet());
  return result;
}

// Returns 1 when the user cancels or saving fails, and 0 when there is nothing to ask, the save
// succeeded or the user declined it.
int ConfirmSaveSheet(int row) {
  const SheetRow* r = GetSheetRow(row);
  if (!r || r->type == kSheetFree || !(r->flags & kSheetModified)) return 0;
  if (r->type != kSheetCircuit && r->type != kSheetKnowledgeBase) return 0;
  SheetWindowLayer& w = *GetSheetTable().windows;
  const int number = r->type == kSheetCircuit ? kMessageSaveCircuit : kMessageSaveKnowledgeBase;
  const int answer = w.ShowMessageById(number, row, kSaveQuestionStyle);
  if (answer == kAnswerSave) return w.SaveSheet(row) ? 0 : 1;
  return answer == kAnswerCancel ? 1 : 0;
}
