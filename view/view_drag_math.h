#pragma once
// How far a dragged selection goes: the pointer's way from the press, the selection kept from
// going more than 9,216 drawing units left of or above the sheet's origin when the document
// asks for it (the extent given is the selection's),
// and in whole port pitches (6,144) when a selected object has connection points. A drawing
// already beyond the limit is held where it is, not pushed back.

inline constexpr int kPortPitch = 6144;
inline constexpr int kDragOriginLimit = -9216;

// Nearest multiple of the port pitch, halves away from zero, the same either side of 0.
int RoundToPortPitch(int d);

struct DragInput {
  int pointer_x = 0, pointer_y = 0;  // drawing units
  int start_x = 0, start_y = 0;
  bool limit_to_origin = false;  // document flag 0x20 and a known sheet extent
  int extent_left = 0, extent_top = 0;
  int live_x = 0, live_y = 0;  // already moved live
  bool has_ports = false;
};

struct DragDisplacement {
  int dx = 0, dy = 0;
  bool operator==(const DragDisplacement&) const = default;
};

DragDisplacement ComputeDragDisplacement(const DragInput& in);
// Moved at all (a click that wandered a unit is no move).
inline bool DragMoved(const DragDisplacement& d) {
  return d.dx > 1 || d.dx < -1 || d.dy >= 2 || d.dy <= -2;
}
