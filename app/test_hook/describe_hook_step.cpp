/*
 * Fills in a description dialog that a later step brings up. The step only arms AnswerNextModal
 * and returns, so it has to come before the step that opens the dialog.
 */
#include "app/test_hook/describe_hook_step.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <string>

#include "app/test_hook/dialog_hook_answer.h"
#include "app/test_hook/test_hook.h"
#include "dialogs/description_dialog.h"
#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_window.h"

namespace {

void RunDescribeStep(CMainFrame*, const std::string& argument) {
  AnswerNextModal([argument](QWidget* modal) {
    auto* dialog = dynamic_cast<CTableDialog*>(modal);
    auto* edit =
        dialog != nullptr ? qobject_cast<QLineEdit*>(dialog->control(kDescriptionEdit)) : nullptr;
    auto* ok = dialog != nullptr ? qobject_cast<QAbstractButton*>(dialog->control(kIdOk)) : nullptr;
    // False leaves any other modal window untouched and keeps the polling going.
    if (edit == nullptr || ok == nullptr) return false;
    edit->setText(QString::fromStdString(argument));
    ok->click();
    return true;
  });
}

}  // namespace

void AddDescribeHookStep() { AddTestHookStep("describe", &RunDescribeStep); }
