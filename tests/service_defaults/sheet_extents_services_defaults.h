#pragma once
// The extents' services for a test that answers only what it looks at: a test's services
// derive from them and answer the rest.
#include "sheets/inert_sheet_extents_services.h"

using SheetExtentsServicesDefaults = InertSheetExtentsServices;
