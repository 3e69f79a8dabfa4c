#pragma once
// The component details' services for a test that answers only what it looks at: a test's
// services derive from them and answer the rest.
#include "view/inert_component_detail_services.h"

using ComponentDetailServicesDefaults = view::InertComponentDetailServices;
