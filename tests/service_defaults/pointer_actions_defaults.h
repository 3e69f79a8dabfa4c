#pragma once
// Mouse editing's actions for a test that answers only what it looks at: a test's actions
// derive from them and answer the rest.
#include "view/inert_pointer_actions.h"

using PointerActionsDefaults = InertPointerActions;
