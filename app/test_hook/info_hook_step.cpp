/*
 * Opens the info dialog through its menu message, sets its box, presses OK and reports what the
 * settings file then holds. The answer is a callback that RunMenuDialog gives the dialog to; the
 * report is written after that call returns, so the INFO key is read as the dialog left it.
 */
#include "app/test_hook/info_hook_step.h"

#include <QAbstractButton>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/services/settings_file.h"
#include "app/shell/main_frame.h"
#include "app/test_hook/dialog_hook_answer.h"
#include "app/test_hook/test_hook.h"
#include "commands/command_ids.h"
#include "dialogs/dialog_template.h"
#include "dialogs/info_dialog.h"
#include "dialogs/qt/dialog_window.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace {

void RunInfoStep(CMainFrame* frame, const std::string& argument) {
  std::istringstream words(argument);
  std::string report, png, state;
  if (!(words >> report >> png >> state) || (state != "check" && state != "uncheck")) {
    std::fprintf(stderr, "kestrane: info needs <report> <png> check|uncheck\n");
    return;
  }
  // Stays -1 in the report when the callback does not run or a control is missing.
  int was = -1;
  const bool shown =
      RunMenuDialog(frame, names::kMenuMessageBase + names::kCmdInfo, [&](CTableDialog& dialog) {
        auto* check = qobject_cast<QAbstractButton*>(dialog.control(kInfoShowCheck));
        auto* ok = qobject_cast<QAbstractButton*>(dialog.control(kIdOk));
        if (check == nullptr || ok == nullptr) {
          dialog.reject();
          return;
        }
        was = check->isChecked() ? 1 : 0;
        // click() rather than setChecked(), so that handlers of clicked run as for a user; a box
        // already in the wanted state is left alone.
        if (check->isChecked() != (state == "check")) check->click();
        dialog.grab().save(QString::fromStdString(png), "PNG");
        ok->click();
      });
  std::ofstream(report) << "dialog=" << (shown ? 1 : 0) << '\n'
                        << "was=" << was << '\n'
                        << "INFO="
                        << platform::GetProfileString(kProgramSection, kInfoKey, "",
                                                      platform::SettingsFilePath())
                        << '\n';
}

}  // namespace

void AddInfoHookStep() { AddTestHookStep("info", &RunInfoStep); }
