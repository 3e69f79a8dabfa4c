#include "app/test_hook/file_name_hook_step.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTimer>
#include <memory>
#include <string>

#include "app/test_hook/test_hook.h"

namespace {

constexpr int kFileNamePollMs = 20;
constexpr int kFileNameWaitPolls = 500;

void RunFileNameStep(CMainFrame*, const std::string& argument) {
  auto* timer = new QTimer(qApp);
  auto polls = std::make_shared<int>(kFileNameWaitPolls);
  QObject::connect(timer, &QTimer::timeout, [timer, polls, argument] {
    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (files == nullptr && --*polls > 0) return;
    timer->stop();
    timer->deleteLater();
    if (files == nullptr) return;
    files->selectFile(QString::fromStdString(argument));
    static_cast<QDialog*>(files)->accept();  // public as a dialog
  });
  timer->start(kFileNamePollMs);
}

}  // namespace

void AddFileNameHookStep() { AddTestHookStep("file_name", &RunFileNameStep); }
