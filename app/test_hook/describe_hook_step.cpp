#include "app/test_hook/describe_hook_step.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include <string>

#include "app/test_hook/test_hook.h"
#include "dialogs/description_dialog.h"
#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_window.h"

namespace {

constexpr int kDescribePollMs = 20;
constexpr int kDescribeWaitPolls = 500;

void RunDescribeStep(CMainFrame*, const std::string& argument) {
  auto* timer = new QTimer(qApp);
  auto polls = std::make_shared<int>(kDescribeWaitPolls);
  QObject::connect(timer, &QTimer::timeout, [timer, polls, argument] {
    auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
    auto* edit =
        dialog != nullptr ? qobject_cast<QLineEdit*>(dialog->control(kDescriptionEdit)) : nullptr;
    auto* ok = dialog != nullptr ? qobject_cast<QAbstractButton*>(dialog->control(kIdOk)) : nullptr;
    const bool ready = edit != nullptr && ok != nullptr;
    if (!ready && --*polls > 0) return;
    timer->stop();
    timer->deleteLater();
    if (!ready) return;
    edit->setText(QString::fromStdString(argument));
    ok->click();
  });
  timer->start(kDescribePollMs);
}

}  // namespace

void AddDescribeHookStep() { AddTestHookStep("describe", &RunDescribeStep); }
