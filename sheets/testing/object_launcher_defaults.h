#pragma once
// The object launcher for a test that answers only what it looks at: a test's double derives
// from it and answers the rest.
#include "sheets/inert_object_launcher.h"

namespace sheets::testing {

using ObjectLauncherDefaults = InertObjectLauncher;

}  // namespace sheets::testing
