#include "app/test_hook/sheet_size_hook_step.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/shell/main_frame.h"
#include "app/qt/qt_menu_surface.h"
#include "app/test_hook/test_hook.h"
#include "dialogs/option_dialogs.h"
#include "dialogs/qt/dialog_window.h"
#include "sheets/sheet_table.h"
#include "commands/command_ids.h"
#include "commands/command_tables.h"

namespace {

constexpr int kPollMs = 20;
constexpr int kDialogWaitPolls = 500;

QAction* FindCommandItem(const QMenu* menu, int message) {
  for (QAction* action : menu->actions()) {
    if (action->property(kMessageIdProperty).toInt() == message) return action;
    if (action->menu() != nullptr)
      if (QAction* found = FindCommandItem(action->menu(), message)) return found;
  }
  return nullptr;
}

std::string PaperReport(CMainFrame* frame) {
  std::ostringstream out;
  // The first circuit sheet, and the newest one (a sheet made since takes the default size).
  const SheetRow* first = nullptr;
  const SheetRow* last = nullptr;
  for (int i = 1; i < static_cast<int>(GetSheetTable().rows.size()); ++i) {
    const SheetRow* row = GetSheetRow(i);
    if (row == nullptr || row->type != kSheetCircuit) continue;
    if (first == nullptr) first = row;
    last = row;
  }
  if (first != nullptr) {
    out << "paper=" << first->paper_format << ' ' << first->paper_width_mm << 'x'
        << first->paper_height_mm << '\n'
        << "last_paper=" << last->paper_format << ' ' << last->paper_width_mm << 'x'
        << last->paper_height_mm << '\n';
  }
  if (auto* view = frame->findChild<QAbstractScrollArea*>("SheetView")) {
    const QScrollBar* h = view->horizontalScrollBar();
    const QScrollBar* v = view->verticalScrollBar();
    out << "extent=" << h->maximum() + h->pageStep() << 'x' << v->maximum() + v->pageStep() << '\n';
  }
  return out.str();
}

// Answers the next box the program shows (within a few seconds) with its button whose text,
// without '&', is <button>: for the question a close asks about a changed sheet.
void RunAnswerBoxStep(CMainFrame*, const std::string& argument) {
  auto* timer = new QTimer(qApp);
  auto polls = std::make_shared<int>(kDialogWaitPolls);
  QObject::connect(timer, &QTimer::timeout, [timer, polls, argument] {
    if (--*polls < 0) {
      timer->deleteLater();
      return;
    }
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
      if (button->text().remove('&').toStdString() != argument) continue;
      timer->stop();
      timer->deleteLater();
      button->click();
      return;
    }
  });
  timer->start(kPollMs);
}

bool SwitchCommand(int command) {
  for (const commands::CommandRow& row : commands::CommandRows())
    if (row.id == command) return row.owner == commands::CommandOwner::kSwitch;
  return false;
}

// Runs the menu item of <command> as a click on it would; a command of the switch that no
// menu item offers goes the way the frame sends commands. "no menu item <command>" on the
// error output when it is greyed, or neither.
void RunMenuCommandStep(CMainFrame* frame, const std::string& argument) {
  const int command = std::atoi(argument.c_str());
  QAction* item = nullptr;
  for (QAction* top : frame->menuBar()->actions())
    if (top->menu() != nullptr && item == nullptr)
      item = FindCommandItem(top->menu(), names::kMenuMessageBase + command);
  if (item == nullptr && SwitchCommand(command)) {
    frame->OnMenuCommand(names::kMenuMessageBase + command);
    return;
  }
  if (item == nullptr || !item->isEnabled()) {
    std::fprintf(stderr, "kestrane: no menu item %d\n", command);
    return;
  }
  item->trigger();
}

// The same from the event loop once the step has returned: the steps after it run while the
// dialog the command opens is up, and answer it.
void RunMenuCommandQueuedStep(CMainFrame* frame, const std::string& argument) {
  QTimer::singleShot(0, frame, [frame, argument] { RunMenuCommandStep(frame, argument); });
}

void RunSheetPaperStep(CMainFrame* frame, const std::string& argument) {
  std::ofstream(argument) << PaperReport(frame);
}

// Picks the entry, takes the picture and answers, once the dialog is up.
void AnswerDialog(const std::string& entry, const std::string& png, bool ok, int polls_left,
                  std::shared_ptr<bool> seen) {
  auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr) {
    if (polls_left > 0)
      QTimer::singleShot(kPollMs, [=] { AnswerDialog(entry, png, ok, polls_left - 1, seen); });
    return;
  }
  *seen = true;
  if (auto* list = qobject_cast<QComboBox*>(dialog->control(kPaperFormatList))) {
    for (int i = 0; i < list->count(); ++i) {
      if (!list->itemText(i).startsWith(QString::fromStdString(entry))) continue;
      list->setCurrentIndex(i);
      Q_EMIT list->activated(i);  // as a user's pick tells the dialog
      break;
    }
  }
  dialog->grab().save(QString::fromStdString(png), "PNG");
  if (ok) {
    dialog->accept();
  } else {
    dialog->reject();
  }
}

void RunDrawingSizeStep(CMainFrame* frame, const std::string& argument) {
  std::istringstream words(argument);
  std::string report, png, answer;
  words >> report >> png;
  // The entry may hold blanks: everything up to the last word.
  std::string rest;
  std::getline(words, rest);
  const size_t last = rest.find_last_of(' ');
  if (last == std::string::npos) {
    std::fprintf(stderr, "kestrane: drawing_size needs <report> <png> <entry> ok|cancel\n");
    return;
  }
  answer = rest.substr(last + 1);
  const size_t first = rest.find_first_not_of(' ');
  const std::string entry = rest.substr(first, last - first);
  QAction* item = nullptr;
  for (QAction* top : frame->menuBar()->actions())
    if (top->menu() != nullptr && item == nullptr)
      item = FindCommandItem(top->menu(), names::kMenuMessageBase + names::kCmdDrawingSize);
  std::ofstream out(report);
  out << "menu=" << (item != nullptr && item->isEnabled() ? 1 : 0) << '\n';
  // Reports the command shows meanwhile or just after would hold the step inside their box:
  // they are answered as Escape would, and written to the report.
  QTimer dismiss;
  QObject::connect(&dismiss, &QTimer::timeout, [&out] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || dynamic_cast<CTableDialog*>(box) != nullptr) return;
    out << "box=";
    for (const QLabel* label : box->findChildren<QLabel*>())
      if (!label->text().isEmpty()) out << label->text().simplified().toStdString();
    out << '\n';
    box->reject();
  });
  dismiss.start(kPollMs);
  auto seen = std::make_shared<bool>(false);
  if (item != nullptr && item->isEnabled()) {
    QTimer::singleShot(0, [entry, png, ok = answer == "ok", seen] {
      AnswerDialog(entry, png, ok, kDialogWaitPolls, seen);
    });
    item->trigger();  // the dialog runs modal inside
  }
  QEventLoop settle;
  QTimer::singleShot(kPollMs * 10, &settle, &QEventLoop::quit);
  settle.exec();
  dismiss.stop();
  out << "dialog=" << (*seen ? 1 : 0) << '\n' << PaperReport(frame);
}

}  // namespace

void AddSheetSizeHookStep() {
  AddTestHookStep("drawing_size", &RunDrawingSizeStep);
  AddTestHookStep("sheet_paper", &RunSheetPaperStep);
  AddTestHookStep("answer_box", &RunAnswerBoxStep);
  AddTestHookStep("menu_command", &RunMenuCommandStep);
  AddTestHookStep("menu_command_queued", &RunMenuCommandQueuedStep);
}
