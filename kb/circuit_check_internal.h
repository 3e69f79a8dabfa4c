#pragma once
// Shared between the files of the circuit check: the sheet's objects as the pair rules see
// them, taken once per check.
#include <cstdint>
#include <vector>

#include "kb/circuit_check.h"
#include "kb/kb_types.h"

namespace circuit_check {

struct CheckedObject {
  KbObject* object;
  int order;                        // position in table order
  std::int64_t x1, y1, x2, y2;      // the box as stored
  std::int64_t lx, ly, hx, hy;      // its corners put in order
  KbObject* line_port = nullptr;    // a line's port (predefined symbol 7)
  KbObject* outer_group = nullptr;  // overlap candidates only
  bool internal = false;            // mark 4
  bool port = false;
  bool line = false;
  bool junction = false;
  bool overlap_candidate = false;
  bool label_candidate = false;
  bool through_candidate = false;
};

// The objects of the row from table index 2 on, classified for the pair rules.
std::vector<CheckedObject> TakeSheetObjects(int sheet_row);

// Single-object rules that walk the table.
void CheckPage(int sheet_row, CircuitFaults& faults);
void CheckOpenPoints(int sheet_row, CircuitFaults& faults);
void CheckAddresses(int sheet_row, CircuitFaults& faults);

// The pair rules (points on points, wires on wires, overlaps, labels, wires through
// components and through points) over one snapshot.
void CheckPointsOnPoints(const std::vector<CheckedObject>& objects, CircuitFaults& faults);
void CheckWiresOnWires(const std::vector<CheckedObject>& objects, CircuitFaults& faults);
void CheckOverlaps(const std::vector<CheckedObject>& objects, CircuitFaults& faults);
void CheckLabels(const std::vector<CheckedObject>& objects, CircuitFaults& faults);
void CheckWiresThroughComponents(const std::vector<CheckedObject>& objects, CircuitFaults& faults);
void CheckWiresThroughPoints(const std::vector<CheckedObject>& objects, CircuitFaults& faults);

// Steps of the pair rules together, for their reference test.
CircuitFaults FindPairFaults(int sheet_row);

}  // namespace circuit_check
