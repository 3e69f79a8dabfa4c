#pragma once
// The check before a sheet runs: drawing faults that would make a run meaningless are marked
// in a warning colour, shown by a frame closing in on them and reported one message per kind.
#include <array>

#include "kb/kb_types.h"

// Colours of the `warning` slot (0x00BBGGRR).
inline constexpr int kWarningDrawingFault = 0xFF0000;
inline constexpr int kWarningAddressClash = 0x0000FF;
// Sheet flag: checked clean and not edited since.
inline constexpr int kSheetChecked = 0x40;

// Texts and messages of the check.
inline constexpr int kStatusCheckingCircuit = 30;
inline constexpr int kMessageAddressClash = 41;
inline constexpr int kMessageBeyondPage = 509;
inline constexpr int kMessageOpenPoint = 3;
inline constexpr int kMessagePointsOnPoints = 320;
inline constexpr int kMessageWiresOnWires = 4;
inline constexpr int kMessageWireThroughComponent = 5;
inline constexpr int kMessageWireThroughPoint = 382;
inline constexpr int kMessageOverlap = 6;
inline constexpr int kMessageDuplicateLabel = 153;
inline constexpr int kMessageRunDespiteFaults = 91;

// Kinds of fault, in the order their messages are shown.
enum class CircuitFault {
  kAddress,
  kPage,
  kOpenPoint,
  kPointsOnPoints,
  kWiresOnWires,
  kWireThroughComponent,
  kWireThroughPoint,
  kOverlap,
  kLabels,
};
inline constexpr int kCircuitFaultKinds = 9;

struct CircuitFaults {
  std::array<bool, kCircuitFaultKinds> found{};
  void Set(CircuitFault kind) { found[static_cast<int>(kind)] = true; }
  bool Has(CircuitFault kind) const { return found[static_cast<int>(kind)]; }
  bool Any() const {
    for (bool f : found)
      if (f) return true;
    return false;
  }
};

// The least and greatest corners of everything marked since the check began.
struct MarkedArea {
  int x1, y1, x2, y2;
};

// 1 when the sheet may run, 0 when it may not. `ask` 1 (the run) offers to run despite
// drawing faults; 0 (the check command) only reports them.
int CheckCircuit(int sheet_row, int ask);

// Sets the object's `warning` slot to `colour` and widens the marked area by its box.
void MarkObjectWarning(KbObject* object, int colour);

// Deletes the `warning` slot of every object of the sheet and repaints it at once; the
// repaint's result.
int ClearWarnings(int sheet_row);

MarkedArea GetMarkedArea();
void ResetMarkedArea();

// The rules of the check (page, coincident points joined, open points, points on points,
// wires on wires, overlaps, labels, wires through components and points, addresses): marks
// the offenders and gives the kinds found. No messages, no frame.
CircuitFaults FindCircuitFaults(int sheet_row);
