#pragma once
// The painter's services for a test that answers only what it looks at: a test's services
// derive from it and answer the rest.
#include "view/inert_sheet_painter_services.h"

using SheetPainterServicesDefaults = InertSheetPainterServices;
