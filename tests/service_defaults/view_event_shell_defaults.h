#pragma once
// The hub's shell for a test that answers only what it looks at: a test's shell derives from
// it and answers the rest.
#include "app/view_events/inert_view_event_shell.h"

using ViewEventShellDefaults = InertViewEventShell;
