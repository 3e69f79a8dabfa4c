#include "kb/circuit_host.h"

#include "kb/inert_circuit_host.h"

namespace {

// Before the sheet, view and shell layers install their host.
InertCircuitHost g_default_host;
CircuitHost* g_host = nullptr;
}  // namespace

CircuitHost& GetCircuitHost() { return g_host ? *g_host : g_default_host; }

CircuitHost* SetCircuitHost(CircuitHost* host) {
  CircuitHost* previous = g_host;
  g_host = host;
  return previous;
}
