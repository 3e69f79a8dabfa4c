#pragma once
// The configurable valve's drawing: where each part of the component entry library goes, and
// the list composed from those parts with the gate marks they carry.
#include <array>
#include <vector>

#include "kb/combi_valve.h"

// One library part placed in the valve's drawing: its entry name, its left edge, its scale and
// the index of the gate mark its marking circles record (kNoGateMark: it records none).
struct ValvePart {
  const char* entry = nullptr;
  int x = 0;
  double scale = 1.0;
  int mark_index = 0;
};
inline constexpr int kNoGateMark = 6;

struct ValveLayout {
  std::vector<ValvePart> parts;  // in drawing order
  int left_width = 0;            // wL, in half-columns
  int right_width = 0;           // wR
};

// The parts of `choice` with the chosen cells `positions` side by side: the left block (spring,
// pilot, hand, mechanical, electric/pneumatic, each a half-column, actuations in their frame),
// the cells one column each, then the right block mirrored.
ValveLayout LayOutValve(const ValveChoice& choice, const std::vector<const char*>& positions);

struct ValveDrawing {
  void* list = nullptr;  // owned by the caller once composed (the valve's drawing slot)
  std::array<ValveGateMark, kValveGateCount> marks{};
};

// The library object tagged with entry `name` (an instance on sheet row 0), or null.
KbObject* FindEntryObject(const char* name);

// Composes the layout's parts through `services`; false, with nothing built, when the library
// lacks one of them.
bool ComposeValveDrawing(const ValveLayout& layout, CombiValveServices* services,
                         ValveDrawing* drawing);

// Appends the drawing of library entry `entry` at (x, y + kValvePartLift), scaled, recording
// its marking circles as gate marks `mark_index` (green) and `mark_index` + 1 (red). False
// when the library has no such entry.
bool AppendEntryPrimitives(int x, int y, double scale, const char* entry, int mark_index,
                           CombiValveServices* services, ValveDrawing* drawing);
