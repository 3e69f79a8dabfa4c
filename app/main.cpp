// kestrane: the circuit-diagram program. Exit status 0 after the window closes or the command
// line went to a running copy; non-zero when start-up could not finish.
#include <QApplication>
#include <string>
#include <vector>

#include "app/kestrane_app.h"
#include "app/main_frame.h"
#include "app/program_kernel.h"
#include "app/startup_services.h"
#include "app/test_hook.h"

int main(int argc, char** argv) {
  QApplication qt_app(argc, argv);
  std::vector<std::string> args;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());

  auto services = MakeStandInStartupServices();
  auto kernel = MakeProgramKernel();
  CKestraneApp app(*services, *kernel);
  // The frame installs its own event filter at creation; the hook watches the first paint.
  const bool started = app.InitInstance(args, QApplication::applicationFilePath().toStdString());
  if (!started) {
    app.ExitInstance();
    return app.HandedOver() ? 0 : 1;
  }
  if (!InstallTestHook(app.MainFrame())) return 1;
  const int status = qt_app.exec();
  app.ExitInstance();
  return status;
}
