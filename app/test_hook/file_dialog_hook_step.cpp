/*
 * Shows the program's file dialog for a given file, waits for its preview panel to fill, and
 * writes the panel's texts and the dialog's picture. The step puts its own runner in place of the
 * usual one, opens the dialog through OpenPictureFileDialog, and takes the runner out again
 * afterwards.
 */
#include "app/test_hook/file_dialog_hook_step.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <fstream>

#include "app/shell/main_frame.h"
#include "app/test_hook/test_hook.h"
#include "dialogs/qt/file_preview_dialog.h"
#include "view/qt/picture_file_dialog.h"

namespace {

constexpr int kPanelWaitMs = 10000;
constexpr int kPollMs = 20;

std::string PanelText(CFilePreviewDlg& dialog, int id) {
  QLabel* label = dialog.panel_text(id);
  return label ? label->text().toStdString() : std::string();
}

void RunFileDialogStep(CMainFrame* frame, const std::string& argument) {
  const size_t first = argument.find(' ');
  // A missing first blank is passed on as npos, so one test covers both blanks.
  const size_t second = first == std::string::npos ? first : argument.find(' ', first + 1);
  if (second == std::string::npos) {
    std::fprintf(stderr, "kestrane: file_dialog needs <report> <png> <file>\n");
    return;
  }
  const std::string report = argument.substr(0, first);
  const std::string png = argument.substr(first + 1, second - first - 1);
  // All that follows the second blank is the file: "r.txt p.png my file.ct" gives "my file.ct".
  // The report and picture paths cannot hold blanks.
  std::string path = argument.substr(second + 1);
  SetFileDialogRunnerForTesting([&](QFileDialog& shown) {
    auto* dialog = dynamic_cast<CFilePreviewDlg*>(&shown);
    if (!dialog) return 0;
    dialog->show();
    // A report the program shows meanwhile (a paint's, say) would hold this step inside its
    // box: it is answered as Escape would, and counted.
    int boxes = 0;
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // The file dialog may itself be the active modal window and must not be dismissed.
      if (box && box != dialog) {
        ++boxes;
        box->reject();
      }
    });
    dismiss.start(kPollMs);
    // A size text stands for a filled panel. After a timeout the report and picture are still
    // written.
    if (!RunTestHookEventsUntil([&] { return !PanelText(*dialog, kPreviewSize).empty(); },
                                kPanelWaitMs))
      std::fprintf(stderr, "kestrane: file_dialog: the panel shows nothing\n");
    std::ofstream out(report);
    const std::pair<const char*, int> lines[] = {
        {"folder", kPreviewFolder},      {"size", kPreviewSize},
        {"date", kPreviewDate},          {"line1", kPreviewDescription1},
        {"line2", kPreviewDescription2}, {"line3", kPreviewDescription3}};
    for (auto [key, id] : lines) out << key << '=' << PanelText(*dialog, id) << '\n';
    out << "boxes=" << boxes << '\n';
    dialog->grab().save(QString::fromStdString(png), "PNG");
    return 0;  // cancelled
  });
  OpenPictureFileDialog(frame, &path, "Circuits (*.ct)|*.ct|All files|*.*|", true);
  // The runner refers to this function's locals, so it must not stay installed after the return.
  SetFileDialogRunnerForTesting({});
}

}  // namespace

void AddFileDialogHookStep() { AddTestHookStep("file_dialog", &RunFileDialogStep); }
