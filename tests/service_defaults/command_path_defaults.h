#pragma once
// The command path for a test that answers only what it looks at: a test's path derives from
// it and answers the rest.
#include "app/services/inert_command_path.h"

using CommandPathDefaults = InertCommandPath;
