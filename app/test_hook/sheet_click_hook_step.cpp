#include "app/test_hook/sheet_click_hook_step.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "commands/command_ids.h"
#include "app/shell/main_frame.h"
#include "app/program/sheet_view.h"
#include "app/test_hook/sheet_pointer.h"
#include "app/test_hook/test_hook.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

constexpr int kUnit = 1024;
constexpr int kSwitchWaitMs = 5000;
constexpr int kZoomWaitMs = 10000;
constexpr int kMostZoomCommands = 16;
// Clicks lie further apart in time than a double-click does.
constexpr int kClickSpacingMs = 10000;
constexpr int kReleaseAfterMs = 50;
// How far in from a port a symbol's stroke must begin: the port circle's radius, which edit
// mode draws over the wire's end and run mode leaves out.
constexpr int kPortReachUnits = 5;

// The component's switching state: the value of the slot its switching slot names.
std::string SwitchingState(KbObject* o) {
  const char* slot = kb::SlotText(o, circuit_slots::Sym(names::kSymSwitchSlot));
  const char* state = slot != nullptr ? kb::SlotText(o, slot) : nullptr;
  return state != nullptr ? state : "none";
}

QPoint PixelOf(SheetView* view, double x, double y) {
  const int units = std::max(1, view->UnitsPerPixel());
  return {static_cast<int>(std::lround(x / units)) - view->ScrollX(),
          static_cast<int>(std::lround(y / units)) - view->ScrollY()};
}

// What the view shows of the object's box, as a hash of its pixels.
std::string PictureOf(SheetView* view, KbObject* o) {
  const QRect box = QRect(PixelOf(view, o->box[0], o->box[1]), PixelOf(view, o->box[2], o->box[3]))
                        .normalized()
                        .intersected(view->viewport()->rect());
  const QImage picture =
      view->viewport()->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
  std::uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      hash = (hash ^ picture.pixel(x, y)) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Blank pixels between each port of the object and its symbol: from the port's centre inward
// (towards the box's centre) over the port circle's reach, a pixel counts as blank when neither
// it nor its two neighbours across the path are inked. One "port=" line per port.
std::string PortGaps(SheetView* view, KbObject* owner) {
  // In the view's pixels, whatever the screen's device pixel ratio.
  const QImage picture = view->viewport()->grab().toImage().scaled(
      view->viewport()->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  auto inked = [&picture](QPoint p) {
    return picture.rect().contains(p) && (picture.pixel(p) & 0xFFFFFF) != 0xFFFFFF;
  };
  const double cx = (owner->box[0] + owner->box[2]) / 2.0;
  const double cy = (owner->box[1] + owner->box[3]) / 2.0;
  std::string out;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* port = ObjectTableEntry(i);
    if (port == nullptr || !IsConnectionObject(port) ||
        circuit_slots::LinkedObject(port, circuit_slots::Sym(names::kSymOwner)) != owner)
      continue;
    const double px = (port->box[0] + port->box[2]) / 2.0;
    const double py = (port->box[1] + port->box[3]) / 2.0;
    // Ports lie on an edge: the path runs across the edge they are nearest to.
    const bool vertical = std::abs(py - cy) * (owner->box[2] - owner->box[0]) >=
                          std::abs(px - cx) * (owner->box[3] - owner->box[1]);
    const double dx = vertical ? 0 : (px < cx ? 1 : -1);
    const double dy = vertical ? (py < cy ? 1 : -1) : 0;
    const QPoint across = vertical ? QPoint(1, 0) : QPoint(0, 1);
    int blank = 0;
    const int steps = kPortReachUnits * kUnit / std::max(1, view->UnitsPerPixel());
    for (int s = 0; s < steps; ++s) {
      const QPoint p =
          PixelOf(view, px + dx * s * view->UnitsPerPixel(), py + dy * s * view->UnitsPerPixel());
      blank += !inked(p) && !inked(p + across) && !inked(p - across);
    }
    out += "port=" + std::to_string(i) + " blank=" + std::to_string(blank) + "\n";
  }
  return out;
}

void RunClickStep(CMainFrame*, const std::string& argument, std::function<void()> go_on) {
  std::istringstream words(argument);
  std::string report, class_name;
  double fx = 50, fy = 50;
  words >> report >> class_name >> fx >> fy;
  SheetView* view = ActiveSheetView();
  KbObject* o = view != nullptr ? FirstOfClass(view->SheetNumber(), class_name) : nullptr;
  if (o == nullptr) {
    std::ofstream(report) << "object=none\n";
    go_on();
    return;
  }
  const QPoint at = PixelOf(view, o->box[0] + (o->box[2] - o->box[0]) * fx / 100.0,
                            o->box[1] + (o->box[3] - o->box[1]) * fy / 100.0);
  const std::string state_before = SwitchingState(o);
  const std::string picture_before = PictureOf(view, o);
  static int time = 0;
  time += kClickSpacingMs;
  SendPress(view->viewport(), at, QEvent::MouseButtonPress, Qt::LeftButton, time);
  SendPress(view->viewport(), at, QEvent::MouseButtonRelease, Qt::NoButton, time + kReleaseAfterMs);
  const int index = LocateObject(o);
  auto switched = [index, state_before] {
    KbObject* now = ObjectTableEntry(index);
    return now != nullptr && SwitchingState(now) != state_before;
  };
  WaitForTestHookCondition(switched, kSwitchWaitMs, [=](bool met) {
    std::ofstream out(report);
    out << "pixel=" << at.x() << ' ' << at.y() << '\n'
        << "zoom=" << view->UnitsPerPixel() << '\n'
        << "run_state=" << GetSheetRow(view->SheetNumber())->run_state << '\n'
        << "state_before=" << state_before << '\n'
        << "state_after=" << SwitchingState(ObjectTableEntry(index)) << '\n'
        << "switched=" << (met ? 1 : 0) << '\n'
        << "picture_before=" << picture_before << '\n'
        << "picture_after=" << PictureOf(view, ObjectTableEntry(index)) << '\n';
    go_on();
  });
}

void RunPortGapsStep(CMainFrame*, const std::string& argument) {
  std::istringstream words(argument);
  std::string report, class_name;
  words >> report >> class_name;
  SheetView* view = ActiveSheetView();
  KbObject* o = view != nullptr ? FirstOfClass(view->SheetNumber(), class_name) : nullptr;
  std::ofstream(report) << (o != nullptr ? PortGaps(view, o) : std::string("object=none\n"));
}

double ActiveZoom() {
  const int row = GetSheetTable().windows->GetActiveSheet();
  const SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(row);
  return info != nullptr ? info->zoom : 0.0;
}

// One zoom command at a time, each once the one before has taken effect; a zoom the commands
// do not reach ends the step where they stop.
void ZoomTowards(CMainFrame* frame, double zoom, int commands_left, std::function<void()> go_on) {
  const double now = ActiveZoom();
  const bool reached = std::abs(now - zoom) < 1e-6 * zoom;
  if (reached || now <= 0 || commands_left == 0) {
    if (!reached) std::fprintf(stderr, "kestrane: zoom_to stops at %g\n", now);
    go_on();
    return;
  }
  const int command = now < zoom ? names::kCmdZoomIn : names::kCmdZoomOut;
  frame->OnMenuCommand(names::kMenuMessageBase + command);
  WaitForTestHookCondition(
      [now] { return ActiveZoom() != now; }, kZoomWaitMs,
      [=](bool met) { ZoomTowards(frame, zoom, met ? commands_left - 1 : 0, go_on); });
}

void RunZoomToStep(CMainFrame* frame, const std::string& argument, std::function<void()> go_on) {
  ZoomTowards(frame, std::atof(argument.c_str()), kMostZoomCommands, std::move(go_on));
}

// Scrolls the active view, as its scroll bars would, so that the first object of the class
// lies in the middle of the window (as far as the scroll range allows): zooming keeps the
// middle of the window, not the part a script goes on to click.
void RunScrollToStep(CMainFrame*, const std::string& argument) {
  std::istringstream words(argument);
  std::string class_name;
  words >> class_name;
  SheetView* view = ActiveSheetView();
  KbObject* o = view != nullptr ? FirstOfClass(view->SheetNumber(), class_name) : nullptr;
  if (o == nullptr) return;
  const int units = std::max(1, view->UnitsPerPixel());
  const QPoint middle = view->viewport()->rect().center();
  view->horizontalScrollBar()->setValue(
      static_cast<int>((std::int64_t{o->box[0]} + o->box[2]) / 2 / units) - middle.x());
  view->verticalScrollBar()->setValue(
      static_cast<int>((std::int64_t{o->box[1]} + o->box[3]) / 2 / units) - middle.y());
}

}  // namespace

void AddSheetClickHookSteps() {
  AddTestHookWaitingStep("click", &RunClickStep);
  AddTestHookStep("port_gaps", &RunPortGapsStep);
  AddTestHookWaitingStep("zoom_to", &RunZoomToStep);
  AddTestHookStep("scroll_to", &RunScrollToStep);
}
