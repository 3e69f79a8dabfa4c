// Built as the View area's handlers: including the Edit area's program handlers must not compile.
#include "app/command_switch/edit/program_edit_handlers.h"
