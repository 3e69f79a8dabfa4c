/*
 * Triggers the print menu item and answers the dialogs that come up while the print is running.
 * Because the call to trigger() does not return until the print is done, AnswerPrint is queued on
 * a timer beforehand and works from the dialogs' own event loops, queuing itself again until the
 * file dialog is answered or its polls run out. The shared seen flag carries the print dialog's
 * appearance back to RunPrintStep for the report.
 */
#include "app/test_hook/print_hook_step.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "app/qt/qt_menu_surface.h"
#include "app/shell/main_frame.h"
#include "app/test_hook/dialog_hook_answer.h"
#include "app/test_hook/test_hook.h"
#include "commands/command_ids.h"
#include "dialogs/print_sheet_dlg.h"
#include "dialogs/qt/dialog_window.h"

namespace {

constexpr int kPrintPollMs = 20;
// 500 polls of 20 ms give about 10 seconds.
constexpr int kPrintWaitPolls = 500;

// Searches submenus depth first and matches the message id, so the item's caption does not matter.
QAction* FindPrintItem(const QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->property(kMessageIdProperty).toInt() == names::kMenuMessageBase + names::kCmdPrint)
      return action;
    if (action->menu() != nullptr)
      if (QAction* found = FindPrintItem(action->menu())) return found;
  }
  return nullptr;
}

// Answers what the print shows, as it comes up: the print dialog with the PDF file and OK,
// then the file dialog with the PDF's name.
void AnswerPrint(const std::string& pdf, bool fit, int polls_left, std::shared_ptr<bool> seen) {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* files = qobject_cast<QFileDialog*>(modal)) {
    AcceptFileName(*files, pdf);
    return;
  }
  auto* dialog = dynamic_cast<CTableDialog*>(modal);
  // Once seen is set, the print dialog is not answered again, even if a later poll still finds it
  // open.
  auto* printers = dialog != nullptr && !*seen
                       ? qobject_cast<QComboBox*>(dialog->control(kPrintPrinterCombo))
                       : nullptr;
  if (printers != nullptr) {
    *seen = true;
    printers->setCurrentIndex(printers->findText("PDF file"));
    // Fit comes before OK, as OK ends the dialog.
    if (auto* fit_button = qobject_cast<QPushButton*>(dialog->control(kPrintFitButton));
        fit && fit_button != nullptr)
      fit_button->click();
    if (auto* ok = qobject_cast<QPushButton*>(dialog->control(kIdOk))) ok->click();
  }
  if (polls_left > 0)
    QTimer::singleShot(kPrintPollMs, [=] { AnswerPrint(pdf, fit, polls_left - 1, seen); });
}

void RunPrintStep(CMainFrame* frame, const std::string& argument) {
  const std::size_t blank = argument.find(' ');
  if (blank == std::string::npos) {
    std::fprintf(stderr, "kestrane: print needs <report> <pdf>\n");
    return;
  }
  const std::string report = argument.substr(0, blank);
  std::string pdf = argument.substr(blank + 1);
  constexpr char kFit[] = " fit";
  // sizeof counts the closing NUL, so the suffix is 4 characters long. "a.pdf fit" has 9: the
  // comparison starts at 5 and the resize leaves "a.pdf". The size test keeps a bare suffix from
  // becoming an empty name.
  const bool fit = pdf.size() > sizeof kFit - 1 &&
                   pdf.compare(pdf.size() - (sizeof kFit - 1), sizeof kFit - 1, kFit) == 0;
  if (fit) pdf.resize(pdf.size() - (sizeof kFit - 1));
  QAction* item = nullptr;
  for (QAction* top : frame->menuBar()->actions())
    if (top->menu() != nullptr && item == nullptr) item = FindPrintItem(top->menu());
  if (item == nullptr || !item->isEnabled()) {
    std::fprintf(stderr, "kestrane: no print menu item\n");
    return;
  }
  // Shared and held by each queued poll, because a poll can still be pending when this step
  // returns.
  auto seen = std::make_shared<bool>(false);
  // Must be queued before trigger(), which would otherwise wait on a dialog nobody answers.
  QTimer::singleShot(0, [pdf, fit, seen] { AnswerPrint(pdf, fit, kPrintWaitPolls, seen); });
  item->trigger();
  std::error_code error;
  // The error_code form does not throw when the file is absent; the report then says 0.
  const auto bytes = std::filesystem::file_size(pdf, error);
  std::ofstream(report) << "dialog=" << (*seen ? 1 : 0) << '\n'
                        << "pdf=" << (error ? 0 : bytes) << '\n';
}

}  // namespace

void AddPrintHookStep() { AddTestHookStep("print", &RunPrintStep); }
