#pragma once
// The session host for a test or fuzz target that answers only what it looks at: a double
// derives from it and answers the rest.
#include "app/session/inert_session_host.h"

namespace session::testing {

using SessionHostDefaults = InertSessionHost;

}  // namespace session::testing
