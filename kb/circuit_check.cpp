/*
 * Decides whether a sheet may run. The rules are applied in a fixed order and collect the kinds of
 * fault found, while the offenders widen a shared marked area that the closing frame then aims at.
 * Each kind found gives one message, and the answers together with the caller's ask value settle
 * the result. A sheet that passes is flagged, so the rules are skipped until that flag is cleared.
 */
#include "kb/circuit_check.h"

#include "kb/circuit_check_internal.h"
#include "kb/circuit_host.h"
#include "kb/connect_ports.h"
#include "kb/message_boxes.h"
#include "kb/selection.h"

namespace {

constexpr int kAnimationFrames = 20;
constexpr int kFrameWaitMs = 5;
constexpr unsigned kFirstMessageFlags = 131;
constexpr unsigned kMessageFlags = 3;
constexpr unsigned kRunAnywayFlags = 12;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerNo = 8;

struct FaultMessage {
  CircuitFault kind;
  int number;
};
// CheckCircuit reads this from the top, so the row order is the message order. A new kind without
// a row would fail the check with no message.
constexpr FaultMessage kFaultMessages[] = {
    {CircuitFault::kAddress, kMessageAddressClash},
    {CircuitFault::kPage, kMessageBeyondPage},
    {CircuitFault::kOpenPoint, kMessageOpenPoint},
    {CircuitFault::kPointsOnPoints, kMessagePointsOnPoints},
    {CircuitFault::kWiresOnWires, kMessageWiresOnWires},
    {CircuitFault::kWireThroughComponent, kMessageWireThroughComponent},
    {CircuitFault::kWireThroughPoint, kMessageWireThroughPoint},
    {CircuitFault::kOverlap, kMessageOverlap},
    {CircuitFault::kLabels, kMessageDuplicateLabel},
};

// At t = 0 this is the view's edge; t = 0.25 between view 0 and marked 400 gives 100.
int Blend(double t, int marked, int view) {
  return static_cast<int>(t * marked + (1.0 - t) * view);
}

// A frame closing in from the active window's visible area onto the marked area. Nothing is
// drawn without an active sheet window.
void AnimateMarkedArea(int sheet_row) {
  CircuitHost& host = GetCircuitHost();
  SheetVisibleArea view;
  if (host.GetSheetVisibleArea(host.GetActiveSheet(), &view)) {
    const MarkedArea marked = GetMarkedArea();
    // Added in 64 bits, since the scroll position plus the width may exceed int.
    const long long right = static_cast<long long>(view.scroll_x) + view.width;
    const long long bottom = static_cast<long long>(view.scroll_y) + view.height;
    for (int frame = 0; frame < kAnimationFrames; ++frame) {
      const double t = frame / static_cast<double>(kAnimationFrames);
      const int x1 = Blend(t, marked.x1, view.scroll_x);
      const int y1 = Blend(t, marked.y1, view.scroll_y);
      const int x2 = static_cast<int>(t * marked.x2 + (1.0 - t) * static_cast<double>(right));
      const int y2 = static_cast<int>(t * marked.y2 + (1.0 - t) * static_cast<double>(bottom));
      host.DrawCheckFrame(x1, y1, x2, y2);
      host.WaitMilliseconds(kFrameWaitMs);
      host.DrawCheckFrame(x1, y1, x2, y2);
    }
  }
  host.RedrawSheetViews(sheet_row, true);
}

}  // namespace

// Joining comes before the open-point rule, so that points it links are not reported. It can also
// delete segments, so the snapshot, which holds raw object pointers, is taken only afterwards.
CircuitFaults FindCircuitFaults(int sheet_row) {
  using namespace circuit_check;
  CircuitFaults faults;
  CheckPage(sheet_row, faults);
  AutoConnectCoincidentPorts(sheet_row);
  CheckOpenPoints(sheet_row, faults);
  const std::vector<CheckedObject> objects = TakeSheetObjects(sheet_row);
  CheckPointsOnPoints(objects, faults);
  CheckWiresOnWires(objects, faults);
  CheckOverlaps(objects, faults);
  CheckLabels(objects, faults);
  CheckWiresThroughComponents(objects, faults);
  CheckWiresThroughPoints(objects, faults);
  CheckAddresses(sheet_row, faults);
  return faults;
}

int CheckCircuit(int sheet_row, int ask) {
  CircuitHost& host = GetCircuitHost();
  // Without this the frame would also enclose objects marked by an earlier check.
  ResetMarkedArea();
  CircuitFaults faults;
  host.AutosaveSheet(sheet_row, true);
  host.ShowStatusText(kStatusCheckingCircuit);

  if ((host.GetSheetFlags(sheet_row) & kSheetChecked) == 0) {
    faults = FindCircuitFaults(sheet_row);
    if (faults.Any()) {
      host.SetSheetWarningsShown(sheet_row, true);
      AnimateMarkedArea(sheet_row);
    } else {
      // The flags are read again here because joining points may have set bits during the check,
      // which an older copy would wipe out.
      host.SetSheetFlags(sheet_row, host.GetSheetFlags(sheet_row) | kSheetChecked);
    }
  }

  host.ShowStatusText(0);
  if (faults.Any()) host.RedrawSheetViews(sheet_row, false);
  bool first = true;
  for (const FaultMessage& message : kFaultMessages) {
    if (!faults.Has(message.kind)) continue;
    const unsigned flags = first ? kFirstMessageFlags : kMessageFlags;
    first = false;
    if (ShowMessageById(message.number, sheet_row, flags) == kAnswerCancel) return 0;
  }
  // An address clash refuses the run whatever ask says; other faults refuse it only when ask is 0,
  // and otherwise the user decides.
  if (faults.Has(CircuitFault::kAddress) || !faults.Any() || ask == 0) return faults.Any() ? 0 : 1;
  if (ShowMessageById(kMessageRunDespiteFaults, sheet_row, kRunAnywayFlags) == kAnswerNo) return 0;
  DeselectAll(sheet_row, 0);
  return 1;
}
