// kestrane: the circuit-diagram program. Exit status 0 after the window closes or the command
// line went to a running copy; non-zero when start-up could not finish.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "app/test_hook/file_dialog_hook_step.h"
#include "app/program/frame_dialogs.h"
#include "app/program/frame_message_box_host.h"
#include "app/test_hook/sheet_compare_hook_step.h"
#include "app/test_hook/sheet_size_hook_step.h"
#include "app/test_hook/sheet_drag_hook_step.h"
#include "app/test_hook/backup_hook_step.h"
#include "app/test_hook/sheet_click_hook_step.h"
#include "app/test_hook/library_drag_hook_step.h"
#include "app/test_hook/library_cell_drag_hook_step.h"
#include "app/test_hook/message_box_hook_step.h"
#include "app/test_hook/print_hook_step.h"
// The small dialogs' steps.
#include "app/test_hook/about_link_hook_step.h"
#include "app/test_hook/describe_hook_step.h"
#include "app/test_hook/file_name_hook_step.h"
#include "app/test_hook/file_wait_hook_step.h"
#include "app/test_hook/info_hook_step.h"
#include "app/test_hook/layers_hook_step.h"
#include "app/test_hook/window_list_hook_step.h"
#include "app/test_hook/property_dialog_hook_step.h"
#include "app/test_hook/editor_user_hook_step.h"
#include "app/test_hook/valve_dialog_hook_step.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/shell/program_kernel.h"
#include "app/program/program_startup_services.h"
#include "app/test_hook/test_hook.h"
#include "core/out_of_memory.h"
#include "core/show_message.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/preview_popup.h"
#include "dialogs/qt/message_box_dialog.h"
#include "platform/code_page.h"
#include "platform/message_box.h"
#include "sheets/file_shell.h"
#include "sheets/sheet_table.h"

int main(int argc, char** argv) {
  QApplication qt_app(argc, argv);
  std::vector<std::string> args;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());

  ProgramStartupServices services;
  auto kernel = MakeProgramKernel();
  CKestraneApp app(services, *kernel);
  // Every report from here on is the program's own box, its captions the app's table.
  QtMessageBoxService boxes(&app.ButtonTexts(), app.settings.title);
  platform::ScopedMessageBoxService scoped_boxes(&boxes);
  FrameMessageBoxHost box_host(app);
  SetMessageBoxHost(&box_host);
  // A message held back during a paint shows from the event loop once the paint returned.
  SetDeferredMessageScheduler(
      [] { QTimer::singleShot(0, [] { ShowPendingOutOfMemoryMessages(); }); });

  // Dialogs open over the main window, their texts in the language's code page once it is
  // known.
  auto main_window = [&app]() -> QWidget* { return app.MainFrame(); };
  InstallQtDialogRunner(main_window);
  // The about box stands in as splash window while the program loads.
  app.SetSplashMaker([&app](const AppSettings& settings, bool show) {
    return MakeProgramSplash(settings, show, platform::CodePageForLanguage(app.Language().number));
  });
  // The test hook can drive the file dialog (nothing happens without the hook).
  AddFileDialogHookStep();
  AddSheetCompareHookStep();
  AddSheetSizeHookStep();
  AddSheetDragHookStep();
  AddBackupHookSteps();
  AddSheetClickHookSteps();
  AddMessageBoxHookSteps();
  // A library entry dragged onto a circuit.
  AddLibraryDragHookStep();
  // A library entry dragged to a free cell of its own window.
  AddLibraryCellDragHookStep();
  AddPrintHookStep();
  // The small dialogs a new user meets, and the file names and descriptions they ask.
  AddWindowListHookStep();
  AddInfoHookStep();
  AddLayersHookStep();
  AddAboutLinkHookStep();
  AddFileNameHookStep();
  // A file the program writes while it stays responsive, waited for.
  AddFileWaitHookStep();
  AddDescribeHookStep();
  // A component's properties opened with a double-click, its dialog answered.
  AddPropertyDialogHookSteps();
  // The diagram editor opened on a drawing and driven by a user's mouse and keys.
  AddEditorUserHookSteps();
  // A configurable valve placed from the library menu and its dialog answered.
  AddValveDialogHookStep();
  // The library menu's preview popup: made once, owned by the main window from then on.
  QPointer<CPreviewPopup> preview_popup;
  SetPreviewPopupFactory([&preview_popup, main_window]() -> PreviewPopup* {
    if (!preview_popup) preview_popup = new CPreviewPopup(main_window);
    return preview_popup.data();
  });

  int status = 1;
  try {
    const bool started = app.InitInstance(args, QApplication::applicationFilePath().toStdString());
    InstallQtDialogRunner(main_window, platform::CodePageForLanguage(app.Language().number));
    if (!started) {
      status = app.HandedOver() ? 0 : 1;
    } else if (InstallTestHook(app.MainFrame())) {
      status = qt_app.exec();
    }
  } catch (const OutOfMemory&) {
    // No operation was running to recover: the message was shown, the program ends.
    status = 1;
  }
  app.ExitInstance();
  SetPreviewPopupFactory({});
  if (preview_popup && !preview_popup->parent()) delete preview_popup.data();
  SetMessageBoxHost(nullptr);
  return status;
}
