#pragma once
// The connection pass: a wire is stored once, as the line geometry of one of its two ports;
// what a sheet shows, selects and deletes are generated line-segment objects, one per
// straight segment. The pass throws the generated segments of a sheet away and builds them
// again from the stored geometry, the ends snapped to the ports' current places, and routes
// a wire that has no usable geometry yet in three segments.
#include "kb/kb_types.h"

// Status text shown while the pass or the release of line primitives runs.
inline constexpr int kStatusUpdatingConnections = 28;

// Rebuilds the segments of sheet `sheet_row`: with force 1 every wire of the sheet, with
// force 0 only the wires whose ports carry the update flag, and nothing at all unless the
// sheet's connections are marked dirty.
void UpdateConnections(int sheet_row, int force);

// Frees the cached drawing primitive of every line segment of the sheet, so that the next
// drawing builds it anew (start and stop of a run).
void ReleaseLinePrimitives(int sheet_row);

// 1 when the box is one of the boxes of selected segments that the running pass deleted;
// 0 outside a pass.
int IsRememberedSegmentBox(int x1, int y1, int x2, int y2);

// Sets each flag to 1 when no wire leaves the T-junction in that direction (a segment of 3
// units or less does not count).
void GetFreeTeeDirections(KbObject* junction, int* left, int* right, int* up, int* down);
