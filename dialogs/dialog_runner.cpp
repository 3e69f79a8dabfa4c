/*
 * Keeps one process-wide runner and hands modal dialogs to it.
 */
#include "dialogs/dialog_runner.h"

namespace {
DialogRunner& Runner() {
  // Built on first call, so start-up order does not matter.
  static DialogRunner runner;
  return runner;
}
}  // namespace

DialogRunner SetDialogRunner(DialogRunner runner) {
  DialogRunner previous = std::move(Runner());
  Runner() = std::move(runner);
  return previous;
}

int RunModalDialog(DialogLogic& dialog) { return Runner() ? Runner()(dialog) : -1; }
