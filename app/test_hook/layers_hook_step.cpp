/*
 * Shows or hides one layer through the layers dialog, then reads the result back from the active
 * sheet and from the pixels its view paints. The sheet is queried only after RunMenuDialog
 * returns, so the report tells what the sheet holds and not what the box showed.
 */
#include "app/test_hook/layers_hook_step.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/shell/main_frame.h"
#include "app/test_hook/dialog_hook_answer.h"
#include "app/test_hook/test_hook.h"
#include "commands/command_ids.h"
#include "dialogs/dialog_template.h"
#include "dialogs/layers_dialog.h"
#include "dialogs/qt/dialog_window.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

// The dialog's "show" boxes of layers 1..8.
constexpr int kShownChecks[kDialogLayerCount] = {2406, 2410, 2414, 2306, 2312, 2316, 2320, 2324};

void RunLayersStep(CMainFrame* frame, const std::string& argument) {
  std::istringstream words(argument);
  std::string report, png, state;
  int layer = 0;
  // The range check guards the kShownChecks lookup below, which is indexed from 0: layer 4 reads
  // index 3, control 2306.
  if (!(words >> report >> png >> layer >> state) || layer < 1 || layer > kDialogLayerCount ||
      (state != "show" && state != "hide")) {
    std::fprintf(stderr, "kestrane: layers needs <report> <png> <layer 1-8> show|hide\n");
    return;
  }
  const bool shown =
      RunMenuDialog(frame, names::kMenuMessageBase + names::kCmdLayers, [&](CTableDialog& dialog) {
        auto* check = qobject_cast<QAbstractButton*>(dialog.control(kShownChecks[layer - 1]));
        auto* ok = qobject_cast<QAbstractButton*>(dialog.control(kIdOk));
        if (check == nullptr || ok == nullptr) {
          dialog.reject();
          return;
        }
        if (check->isChecked() != (state == "show")) check->click();
        // Grabbed after the box is set and before OK, which ends the dialog.
        dialog.grab().save(QString::fromStdString(png), "PNG");
        ok->click();
      });
  const int sheet = GetSheetTable().windows->GetActiveSheet();
  std::ofstream out(report);
  out << "dialog=" << (shown ? 1 : 0) << '\n'
      << "shown=" << (IsLayerShown(sheet, layer) ? 1 : 0) << '\n';
  // Without a child named SheetView the sheet_inked line is left out of the report.
  if (auto* view = frame->findChild<QAbstractScrollArea*>("SheetView"))
    out << "sheet_inked=" << InkedPixels(view->viewport()) << '\n';
}

}  // namespace

void AddLayersHookStep() { AddTestHookStep("layers", &RunLayersStep); }
