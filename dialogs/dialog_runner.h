#pragma once
// Runs a dialog modally: the window layer installs a runner (the Qt host), tests install one
// that plays a user. A runner returns what the dialog ended with: 1 OK, 2 Cancel, 0 or -1 when
// it could not be shown. An exception thrown by the dialog's logic while it runs (out of
// memory among them) ends the dialog and is thrown again to the caller once the window is gone.

#include <functional>

#include "dialogs/dialog_logic.h"

using DialogRunner = std::function<int(DialogLogic&)>;

// Returns the previous runner.
DialogRunner SetDialogRunner(DialogRunner runner);
// -1 without a runner.
int RunModalDialog(DialogLogic& dialog);
