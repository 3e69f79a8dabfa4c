#pragma once
// Process-wide state of the circuit model's geometry in one resettable place: which sheets
// have connections waiting for the connection pass, the knowledge-base load flag, and the
// table position of the walk over a cylinder's attached objects.
#include <cstdint>

struct CircuitGeometryContext {
  // One entry per value of a sheet-row byte: set with every update flag of an object of
  // that row, cleared by that row's connection pass.
  bool connections_dirty[256] = {};
  // Set while the knowledge base is loaded from its files at start-up; copies then go
  // through the command language.
  int kb_file_mode = 1;
  // FindNextAttachedObject's position in the object table.
  int attached_walk_position = 2;
};

CircuitGeometryContext& GeometryContext();
// Back to the start-up state (tests, and a fresh knowledge base).
void ResetCircuitGeometryContext();

// The knowledge-base load flag.
int KbFileMode();
void SetKbFileMode(int mode);
