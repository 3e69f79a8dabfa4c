#pragma once
// The views' hub for a test that answers only what it looks at: a test's hub derives from it
// and answers the rest.
#include "view/inert_view_host.h"

using ViewHostDefaults = InertViewHost;
