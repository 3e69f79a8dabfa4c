/*
 * Holds the single geometry state of the process and the accessors that read, change and reset it.
 */
#include "kb/circuit_geometry_context.h"

#include "kb/ports.h"

namespace {
CircuitGeometryContext g_geometry;
}  // namespace

CircuitGeometryContext& GeometryContext() { return g_geometry; }

void ResetCircuitGeometryContext() { g_geometry = CircuitGeometryContext(); }

int KbFileMode() { return g_geometry.kb_file_mode; }
void SetKbFileMode(int mode) { g_geometry.kb_file_mode = mode; }

bool ConnectionsDirty(int sheet_row) {
  // A row outside 0..255 reads as not dirty, and the setter ignores it.
  return sheet_row >= 0 && sheet_row < 256 && g_geometry.connections_dirty[sheet_row];
}

void SetConnectionsDirty(int sheet_row, bool dirty) {
  if (sheet_row >= 0 && sheet_row < 256) g_geometry.connections_dirty[sheet_row] = dirty;
}

// Sets the object's flag and its row's together.
void FlagConnectionForUpdate(KbObject* object) {
  object->update = 1;
  g_geometry.connections_dirty[object->sheet_row] = true;
}
