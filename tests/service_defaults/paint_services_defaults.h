#pragma once
// The drawer's services for a test that answers only what it looks at: a test's services
// derive from them and answer the rest.
#include "view/inert_paint_services.h"

using PaintServicesDefaults = InertPaintServices;
