#include "kb/circuit_host.h"

namespace {
CircuitHost g_default_host;
CircuitHost* g_host = nullptr;
}  // namespace

CircuitHost& GetCircuitHost() { return g_host ? *g_host : g_default_host; }

CircuitHost* SetCircuitHost(CircuitHost* host) {
  CircuitHost* previous = g_host;
  g_host = host;
  return previous;
}
