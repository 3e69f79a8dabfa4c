/*
 * Runs the main frame's periodic work as a chain of short steps over one shared state record.
 * OnMainFrameTimer goes through the tip, the library reload, the presentation, the designation
 * slice, library arrangement and the half-second repaint in that order; memory recovery or a
 * presentation step that used up the tick ends it early. Work that spans ticks keeps its place in
 * the state, such as the designation cursor or the next member, so a later tick goes on from
 * there. Window work is passed to the installed TimerServices or to the circuit host.
 */
#include "view/periodic_timer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "names/string_table.h"
#include "kb/selection.h"
#include "platform/clock.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "view/inert_timer_services.h"
#include "view/symbol_drawing.h"
#include "view/view_utilities.h"

namespace {

constexpr std::int64_t kTipShownMs = 4000;
constexpr int kErrorMissingTipText = 221;
constexpr int kTipTextSize = 16;
// Cost units for one slice. An object looked at costs 1, one on the sheet 200 more, a changed
// designation 1000 more. With unchanged objects of the sheet only, 149 cost 29949, so a 150th is
// still examined before the slice ends.
constexpr int kSliceBudget = 30000;
constexpr int kExaminedCost = 200;
constexpr int kChangedCost = 1000;
constexpr int kFirstObject = 2;
constexpr int kFewAnimated = 4;
constexpr int kAreaMargin = 32768;
constexpr int kBoxMargin = 16384;

PeriodicTimerState state;

// Before the shell installs its services.
InertTimerServices default_services;
// Null means that GetTimerServices answers with the inert default.
TimerServices* installed = nullptr;

// Callers add and subtract in 64 bits first, so a coordinate near the int limits sticks at the
// limit instead of wrapping round.
int Saturate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// Line segments and connections are ruled out first, so one that also matches a kind below still
// does not count.
bool IsComponent(KbObject* o) {
  if (IsLineSegmentObject(o) || IsConnectionObject(o)) return false;
  return IsObjectOfKind(o, kKindDxf) || IsObjectOfKind(o, kKindFramed) ||
         IsObjectOfKind(o, kKindText) || IsObjectOfKind(o, kKindTriconnection) ||
         IsInstanceOf(o, kb_class::kFramedSymbol);
}

// A due time of 0 means no tip is pending. Once due, the request is used up whether or not
// anything could be drawn.
void ShowTip(TimerServices& services, std::int64_t now) {
  TipRequest& tip = state.tip;
  if (tip.due == 0 || now < tip.due) return;
  const SheetRow* row = GetSheetRow(tip.sheet);
  if (!tip.text) {
    services.ReportErrorCode(kErrorMissingTipText);
  } else if (row && row->type == kSheetLibrary) {
    // A zoom from a damaged window record counts as 1.
    const double zoom = std::isfinite(tip.zoom) && tip.zoom > 0.0 ? tip.zoom : 1.0;
    const std::int64_t x = tip.x, y = tip.y;
    // The margins are divided by the zoom, the tip's width is not. With x 10000, width 6000 and
    // zoom 1 the box runs from 5904 to 13952; at zoom 0.5 the left margin doubles to 8192.
    const platform::Rect box{
        Saturate(x - static_cast<std::int64_t>(4096 / zoom)),
        Saturate(y - static_cast<std::int64_t>(8192 / zoom)),
        Saturate(x + tip.width - static_cast<std::int64_t>(2048 / zoom)),
        Saturate(y + static_cast<std::int64_t>((tip.lines + 8) * 1024.0 / zoom))};
    services.DrawTipBox(tip.sheet, box);
    const int centre = Saturate(x + tip.width / 2 - static_cast<std::int64_t>(2048 / zoom));
    const std::string& text = *tip.text;
    size_t start = 0;
    // Each '|' starts a new line, so "a|b" draws two and an empty text draws one empty line. The
    // loop ends at the piece that has no bar after it.
    for (int line = 0;; ++line) {
      const size_t bar = text.find('|', start);
      services.DrawTipLine(
          tip.sheet, centre, Saturate(y + static_cast<std::int64_t>(line * 12288 / zoom)),
          text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
  tip.text.reset();
  tip.due = 0;
  state.tip_clear_time = now + kTipShownMs;
  state.tip_sheet = tip.sheet;
}

// One step of the presentation; false when the tick ends here.
bool StepPresentation(TimerServices& services) {
  // Takes at most one member per tick. The window opened for the previous member is dealt with
  // first, then the next member is activated or opened.
  Presentation& p = state.presentation;
  if (!p.on || p.members.empty()) return true;
  if (p.opened_row >= 1) {
    // Only the window the presentation opened, and only while it still shows that file: a
    // row reused by another sheet is left alone.
    const char* name = GetSheetName(p.opened_row);
    if (name && p.opened_name == name && (GetSheetFlags(p.opened_row) & kSheetModified) == 0) {
      services.CloseSheetWindow(p.opened_row);
    }
    // Forgotten even when the window was left open, so a modified sheet is not tried again on
    // later ticks.
    p.opened_row = -1;
    p.opened_name.clear();
  }
  if (p.next < 0) p.next = 0;
  // Stepped over before the range check, so a skipped last member ends the presentation: with
  // three members and next and skip both 2, next becomes 3.
  if (p.next == p.skip) ++p.next;
  if (p.next >= static_cast<int>(p.members.size())) {
    p.on = false;
    p.next = -1;
    p.opened_row = -1;
    return true;
  }
  // Held by value, so the name stays usable if a service call changes the member list.
  const std::string member = p.members[static_cast<size_t>(p.next)];
  const int row = FindSheetByName(member.c_str());
  // Moved on before anything is opened, so a member that fails is not tried again at the next
  // tick.
  ++p.next;
  if (services.IsFolder(member)) return false;
  if (row >= 1 && services.ActivateSheetWindow(row)) {
    // A window that was already open is only activated. Leaving the row at -1 keeps the next step
    // from closing it.
    p.opened_row = -1;
    services.PostEnabledMenuCommand(124);
    return false;
  }
  const int opened = services.OpenAnyFile(member);
  if (opened >= 1) {
    p.opened_row = opened;
    p.opened_name = member;
    services.PostEnabledMenuCommand(124);
    return false;
  }
  return true;  // a member that does not open is passed over
}

void RepaintAnimated(int sheet, const SheetRow& row) {
  int count = 0;
  // The list ends at the first index below 1, or at its own end.
  for (int index : row.animated_objects) {
    if (index < 1) break;
    ++count;
  }
  CircuitHost& host = GetCircuitHost();
  // From four objects on, one rectangle over the whole sheet extents replaces the single boxes,
  // and the immediate update at the end is not reached.
  if (count >= kFewAnimated) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!GetSheetExtents(sheet, &x1, &y1, &x2, &y2, &MeasureTipTextWidth, false, false, false)) {
      return;
    }
    host.RedrawSheetRect(
        sheet, Saturate(std::int64_t{x1} - kAreaMargin), Saturate(std::int64_t{y1} - kAreaMargin),
        Saturate(std::int64_t{x2} + kAreaMargin), Saturate(std::int64_t{y2} + kAreaMargin), true);
    return;
  }
  for (int i = 0; i < count; ++i) {
    KbObject* o = ObjectTableEntry(row.animated_objects[static_cast<size_t>(i)]);
    if (!o) continue;
    // The box corners may be stored in either order, hence min and max. Corners at 5000 and 1000
    // give -15384 to 21384 with the margin.
    host.RedrawSheetRect(sheet, Saturate(std::int64_t{std::min(o->box[0], o->box[2])} - kBoxMargin),
                         Saturate(std::int64_t{std::min(o->box[1], o->box[3])} - kBoxMargin),
                         Saturate(std::int64_t{std::max(o->box[0], o->box[2])} + kBoxMargin),
                         Saturate(std::int64_t{std::max(o->box[1], o->box[3])} + kBoxMargin),
                         false);
  }
  GetTimerServices().UpdateSheetViewsNow(sheet);
}

}  // namespace

TimerServices& GetTimerServices() { return installed ? *installed : default_services; }

// Only the pointer is kept, so the object must outlive its installation. Passing the returned
// pointer back restores the earlier state, null included.
TimerServices* SetTimerServices(TimerServices* services) {
  TimerServices* previous = installed;
  installed = services;
  return previous;
}

void DrawTipBoxOnSheet(int sheet, const platform::Rect& box) {
  DrawRotatedRect(SymbolFrame{sheet, 0, 0, {0, 0}}, {box.left, box.top, box.right, box.bottom},
                  Stroke{static_cast<int>(AdjustSystemColor(kColorIndexInfoText, 0)), 0, 2},
                  FillStyle{static_cast<int>(AdjustSystemColor(kColorIndexInfoBackground, 0)), 5});
}

void DrawTipLineOnSheet(int sheet, int x, int y, const std::string& text) {
  LabelStyle label;
  label.colour = static_cast<int>(AdjustSystemColor(kColorIndexInfoText, 0));
  DrawSymbolLabel(SymbolFrame{sheet, 0, 0, {0, 0}}, {x, y}, text.c_str(),
                  TextStyle{kTipTextSize, 0x16}, label);
}

// The error-code overload makes a missing path answer false instead of throwing.
bool PathIsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool SheetHoldsLiveTables(int sheet) {
  const bool lists = GetSheetTable().options.part_list_update;
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || SheetOf(o) != sheet) continue;
    // Parts lists count only while the update option is on; diagram frames count regardless.
    if (lists && IsObjectOfKind(o, kKindPartList)) return true;
    if (IsCadRectObject(o) && IsInstanceOf(o, names::StringTableText(names::kStrDiagramFrameKind)))
      return true;
  }
  return false;
}

PeriodicTimerState& GetPeriodicTimerState() { return state; }

// The next tick then recovers autosaved sheets again and counts as a new half-second step. The
// installed services stay.
void ResetPeriodicTimerState() { state = PeriodicTimerState{}; }

std::int64_t LastHalfSecondTick() { return state.last_half_second; }

void RefreshSheetDesignations(int sheet, bool one_shot) {
  if (sheet < 0) return;
  if (one_shot) state.designation_cursor = kFirstObject;
  TimerServices& services = GetTimerServices();
  CircuitHost& host = GetCircuitHost();
  const int count = ObjectTableCount();
  bool live_table = false;
  if (count > kFirstObject) {
    // The table may have shrunk since the last slice, which would leave the cursor past its end.
    if (state.designation_cursor < kFirstObject || state.designation_cursor >= count) {
      state.designation_cursor = kFirstObject;
    }
    int cost = 0;
    int looked = 0;
    const int lap = count - kFirstObject;
    const SheetRow* examined = GetSheetRow(sheet);
    if (!examined || examined->type != kSheetCircuit || examined->run_state != kRunEditing) {
      // Nothing of a running (or non-circuit) sheet is examined: every object costs one, so
      // the cursor only moves on as the walk would have.
      const int steps = one_shot ? lap : std::min(lap, kSliceBudget);
      state.designation_cursor =
          kFirstObject + (state.designation_cursor - kFirstObject + steps) % lap;
      looked = lap;
    }
    // One lap at most: a table without a component to examine ends the slice too.
    while (looked < lap && (one_shot || cost < kSliceBudget)) {
      const int index = state.designation_cursor;
      ++looked;
      ++cost;
      state.designation_cursor = index + 1;
      if (state.designation_cursor >= count) {
        if (one_shot) {
          state.designation_cursor = kFirstObject;
          looked = lap;
        } else {
          state.designation_cursor = kFirstObject;
        }
      }
      KbObject* o = ObjectTableEntry(index);
      if (!o || SheetOf(o) != sheet) continue;
      // Read again for each object, so a run state that changes during the walk stops further
      // comparing.
      const SheetRow* row = GetSheetRow(sheet);
      if (!row || row->type != kSheetCircuit || row->run_state != kRunEditing) continue;
      cost += kExaminedCost;
      if (!IsComponent(o)) continue;
      // Copied first: working out the present designation may rewrite the stored one.
      const std::string stored = services.StoredDesignation(o);
      const std::string present = services.GetComponentDesignation(o);
      if (stored == present) continue;
      host.TouchSheet(sheet);
      live_table = live_table || services.SheetHasLiveTables(sheet);
      if (one_shot) break;
      cost += kChangedCost;
    }
  }
  SheetRow* row = GetSheetRow(sheet);
  if (!row) return;
  // While calls keep finding changes on a sheet with live tables, the redraw is put off. The first
  // call that finds none clears the mark and redraws once for all of them.
  if (live_table) {
    row->repaint_due = 1;
  } else if (row->repaint_due) {
    row->repaint_due = 0;
    host.RedrawSheetViews(sheet, true);
  }
}

void OnMainFrameTimer() {
  TimerServices& services = GetTimerServices();
  const int active = services.GetActiveSheet();
  if (!state.first_tick_done) {
    // Set before the call, so a tick that runs inside the recovery does not start it again.
    state.first_tick_done = true;
    services.RecoverAutosavedSheets();
  }
  const std::int64_t now = platform::NowMs();
  ShowTip(services, now);
  // A newer tip replaces both the time and the sheet, so its four seconds start afresh.
  if (state.tip_clear_time != 0 && now >= state.tip_clear_time && state.tip_sheet >= 0) {
    services.RedrawHoverState(state.tip_sheet);
    state.tip_clear_time = 0;
    state.tip_sheet = -1;
  }
  if (services.RecoveringFromOutOfMemory()) return;
  if (state.reload_libraries) {
    state.reload_libraries = false;
    services.ReloadLibraryWindows();
    // Cleared a second time, so a request raised by the reload itself does not cause another one
    // at the next tick.
    state.reload_libraries = false;
    // The sheet noted at the start of the tick is brought back to the front after the reload.
    if (active >= 1) {
      services.ActivateSheetWindow(active);
      services.UpdateCommandStates(active);
    }
  }
  if (!StepPresentation(services)) return;
  if (active >= 1) RefreshSheetDesignations(active, false);
  for (int i = 1; i < SheetRowCount(); ++i) {
    const SheetRow* row = GetSheetRow(i);
    if (row && row->type == kSheetLibrary && (row->flags & kSheetLayoutDue)) {
      services.ArrangeLibraryWindow(i);
    }
  }
  const std::int64_t tick = now / 500;
  // Times 1000 to 1499 all give step 2, so several ticks share one repaint. Testing for equality
  // means a clock set back also counts as a new step.
  if (tick == state.last_half_second) return;
  state.last_half_second = tick;
  for (int i = 1; i < SheetRowCount(); ++i) {
    const SheetRow* row = GetSheetRow(i);
    if (!row || row->type != kSheetCircuit || row->run_state == kRunEditing) continue;
    // Without animated objects nothing new is invalidated here; only repaints already asked for
    // are carried out.
    if (row->animated_objects.empty()) {
      services.UpdateSheetViewsNow(i);
      continue;
    }
    RepaintAnimated(i, *row);
  }
}
