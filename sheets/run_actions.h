#pragma once
// The run's side of hand operation on a running sheet. Operating a component tells the run
// which object changed (the row's pending action); a click or a push-button release that comes
// while the run has not yet taken the last one waits in the row's queue; a property edit
// confirmed during the run marks the run state until the run has taken it. This program steps
// no simulation: the run takes all of that at its next step (the main frame's tick, or a run
// command that reads the run state), replaying the queue in order.
#include <string>

struct KbObject;

// The row's queue holds this many actions; operating refuses a click well before.
inline constexpr int kRunActionQueueRoom = 128;
// What a replayed action repaints around its object, as a release on the view does.
inline constexpr int kRunActionRepaintMargin = 2048;

int RunActionQueueCount(int row);
// Appends (object, x, y) to the row's queue; false when the row is not in use or its queue full.
bool QueueRunAction(int row, KbObject* object, int x, int y);
bool HasPendingRunAction(int row);
void SetPendingRunAction(int row, const std::string& object, const std::string& slot);
// Drops what waits: a run that ends takes nothing more.
void ClearRunActions(int row);

// The run's step on one row: it takes the pending action and the edit mark, then replays the
// queued actions through the operation (each switched object repainted). The number of queued
// actions that switched something.
int TakeRunActions(int row);
// The step on every running circuit.
void TakeAllRunActions();
