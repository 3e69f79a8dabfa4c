#pragma once
// The circuit file's services for a test that answers only what it looks at: a test's services
// derive from them and answer the rest.
#include "sheets/inert_circuit_file_services.h"

using CircuitFileServicesDefaults = InertCircuitFileServices;
