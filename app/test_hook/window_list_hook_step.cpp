/*
 * Opens the window list by its menu command, activates one of its lines and reports which window
 * is active afterwards. The lambda works on the open dialog and writes to the same report stream
 * as the code after it.
 */
#include "app/test_hook/window_list_hook_step.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/shell/main_frame.h"
#include "app/test_hook/dialog_hook_answer.h"
#include "app/test_hook/test_hook.h"
#include "commands/command_ids.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/window_list_dialog.h"

namespace {

void RunWindowListStep(CMainFrame* frame, const std::string& argument) {
  std::istringstream words(argument);
  std::string report, png;
  int line = 0;
  // Checked before the report is opened, so a bad argument leaves no report file behind.
  if (!(words >> report >> png >> line) || line < 1) {
    std::fprintf(stderr, "kestrane: window_list needs <report> <png> <line>\n");
    return;
  }
  std::ofstream out(report);
  const bool shown = RunMenuDialog(frame, names::kCmdWindowList, [&](CTableDialog& dialog) {
    auto* list = qobject_cast<QListWidget*>(dialog.control(kWindowListLines));
    auto* activate = qobject_cast<QAbstractButton*>(dialog.control(kWindowListActivate));
    // A line past the end closes the dialog without activating anything, and no "line=" is
    // written.
    if (list == nullptr || activate == nullptr || line > list->count()) {
      dialog.reject();
      return;
    }
    for (int i = 0; i < list->count(); ++i)
      out << "line=" << list->item(i)->text().toStdString() << '\n';
    list->setCurrentRow(line - 1);
    dialog.grab().save(QString::fromStdString(png), "PNG");
    activate->click();
  });
  QMdiSubWindow* active = frame->MdiArea()->activeSubWindow();
  out << "dialog=" << (shown ? 1 : 0) << '\n'
      << "active=" << (active != nullptr ? active->windowTitle().toStdString() : std::string())
      << '\n';
}

}  // namespace

void AddWindowListHookStep() { AddTestHookStep("window_list", &RunWindowListStep); }
