#pragma once
// The circuit host for a test that answers only what it looks at: a test's host derives from it
// and answers the rest.
#include "kb/inert_circuit_host.h"

namespace kb::testing {

using CircuitHostDefaults = InertCircuitHost;

}  // namespace kb::testing
