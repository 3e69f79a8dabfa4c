#pragma once
// The property branch of a state diagram's frame: the time range it shows (checked), how its
// time axis follows a run, its step, log file, colour, fill and layer.

struct KbObject;

// The slots the branch writes beside the registry's start, end and axis slots.
inline constexpr const char* kDiagramStepSlot = "diag_out_step";
inline constexpr const char* kDiagramLogFileSlot = "diag_out_file";
inline constexpr const char* kDiagramLogChangesSlot = "diag_log_changes";

// Field messages and bounds of the time range.
inline constexpr int kDiagramStartMessage = 562;
inline constexpr int kDiagramEndMessage = 563;

// 1 when OK changed valid values and they were written back (one undo step, sheet marked).
int EditStateDiagram(KbObject* diagram);
