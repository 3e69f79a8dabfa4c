/*
 * Confirms a path in a file dialog that a later step opens. The step only arms the answer, and
 * modal windows of other kinds are passed over.
 */
#include "app/test_hook/file_name_hook_step.h"

#include <QFileDialog>
#include <string>

#include "app/test_hook/dialog_hook_answer.h"
#include "app/test_hook/test_hook.h"

namespace {

void RunFileNameStep(CMainFrame*, const std::string& argument) {
  AnswerNextModal([argument](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    if (files == nullptr) return false;
    AcceptFileName(*files, argument);
    return true;
  });
}

}  // namespace

void AddFileNameHookStep() { AddTestHookStep("file_name", &RunFileNameStep); }
