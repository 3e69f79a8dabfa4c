#pragma once
// The commands that check a circuit and start, stop and reset its run, and the run-mode
// switches. They only set and clear the sheet row's run words; the run itself is the sheet
// layer's periodic work.

inline constexpr int kMessageCheckPassed = 11;
inline constexpr int kMessageSheetEmpty = 128;
inline constexpr unsigned kRunMessageFlags = 257;  // OK, information icon

// Run-state bits the run loop reads.
inline constexpr int kRunInStep = 0x02;
inline constexpr int kRunStopWhileStepping = 0x08;
inline constexpr int kRunDeferredStop = 0x808;
// Flag bits stop and reset leave on the sheet.
inline constexpr int kStopFlags = 0x02;
inline constexpr int kResetFlags = 0x12;

void CheckCircuitCommand(int row);
void ToggleRun(int row);
void ResetRun(int row);
void StopSimulation(int row);
// Run mode 1, 2 or 3 for the row (its parent for an object sheet); nothing starts or stops.
void SetRunMode(int row, int mode);

// The row a run command acts on: an object sheet's parent when it has one, else the row.
int RunRowOf(int row);
