#pragma once
// The File commands' services for a test that answers only what it looks at: a test's double
// derives from it and answers the rest.
#include "app/file_commands/inert_file_command_services.h"

namespace file_commands::testing {

using FileCommandServicesDefaults = InertFileCommandServices;

}  // namespace file_commands::testing
