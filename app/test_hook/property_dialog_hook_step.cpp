#include "app/test_hook/property_dialog_hook_step.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/program/sheet_view.h"
#include "app/shell/main_frame.h"
#include "app/test_hook/sheet_pointer.h"
#include "app/test_hook/test_hook.h"
#include "dialogs/component_properties_dialog.h"
#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_window.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

constexpr int kDialogWaitMs = 30000;
// The two clicks of a double-click, and double-clicks far apart from each other and from the
// click step's clicks.
constexpr int kClickGapMs = 60;
constexpr int kDoubleClickSpacingMs = 10000;

void RunDoubleClickStep(CMainFrame*, const std::string& class_name) {
  SheetView* view = ActiveSheetView();
  KbObject* o = view != nullptr ? FirstOfClass(view->SheetNumber(), class_name) : nullptr;
  if (o == nullptr) {
    std::fprintf(stderr, "kestrane: double_click: no %s shown\n", class_name.c_str());
    return;
  }
  const int units = std::max(1, view->UnitsPerPixel());
  const QPoint at((o->box[0] + o->box[2]) / 2 / units - view->ScrollX(),
                  (o->box[1] + o->box[3]) / 2 / units - view->ScrollY());
  static int time = 1000000;
  time += kDoubleClickSpacingMs;
  const int start = time;
  QPointer<QWidget> client = view->viewport();
  // The dialog the double-click opens runs its own loop: the clicks come from the event loop
  // once the steps after this one (which answer the dialog) are waiting.
  QTimer::singleShot(0, [client, at, start] {
    if (client.isNull()) return;
    SendPress(client, at, QEvent::MouseButtonPress, Qt::LeftButton, start);
    SendPress(client, at, QEvent::MouseButtonRelease, Qt::NoButton, start + kClickGapMs);
    if (client.isNull()) return;
    SendPress(client, at, QEvent::MouseButtonPress, Qt::LeftButton, start + 2 * kClickGapMs);
    if (client.isNull()) return;
    SendPress(client, at, QEvent::MouseButtonRelease, Qt::NoButton, start + 3 * kClickGapMs);
  });
}

struct DialogAnswer {
  std::string report;
  std::string grab;  // where the dialog's picture goes; none when empty
  std::vector<std::pair<int, std::string>> typed;
  bool ok = true;
};

DialogAnswer ParseAnswer(const std::string& argument) {
  DialogAnswer answer;
  std::istringstream words(argument);
  words >> answer.report;
  for (std::string word; words >> word;) {
    if (word.rfind("png=", 0) == 0) {
      answer.grab = word.substr(4);
      continue;
    }
    const size_t equals = word.find('=');
    if (equals == std::string::npos) {
      answer.ok = word != "cancel";
      continue;
    }
    answer.typed.emplace_back(std::atoi(word.substr(0, equals).c_str()), word.substr(equals + 1));
  }
  return answer;
}

long PixelsUnlikeCorner(QWidget* widget) {
  const QImage picture = widget->grab().toImage();
  if (picture.isNull()) return 0;
  const QRgb cleared = picture.pixel(0, 0);
  long differing = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) differing += picture.pixel(x, y) != cleared;
  return differing;
}

// The dialog last answered: a dialog opened again after a refusal is a new window.
QPointer<CTableDialog>& LastAnswered() {
  static QPointer<CTableDialog> last;
  return last;
}

CTableDialog* OpenDialog() {
  auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible() || dialog == LastAnswered().data()) return nullptr;
  return dialog;
}

void Answer(CTableDialog* dialog, const DialogAnswer& answer) {
  std::ofstream out(answer.report);
  out << "caption=" << dialog->windowTitle().toStdString() << '\n';
  for (const auto& [id, widget] : dialog->controls())
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
      out << id << '=' << edit->text().toStdString() << '\n';
  // What a picture frame shows: the pixels that differ from the colour it was cleared to.
  if (QWidget* frame = dialog->control(kPropertiesPicture); frame != nullptr && frame->isVisible())
    out << "picture_ink=" << PixelsUnlikeCorner(frame) << '\n';
  if (!answer.grab.empty()) dialog->grab().save(QString::fromStdString(answer.grab));
  // Typed as a user types: the whole field replaced, the logic told of the edit.
  for (const auto& [id, text] : answer.typed) {
    auto* edit = qobject_cast<QLineEdit*>(dialog->control(id));
    if (edit == nullptr) {
      out << "missing=" << id << '\n';
      continue;
    }
    edit->setFocus();
    edit->selectAll();
    edit->insert(QString::fromStdString(text));
  }
  LastAnswered() = dialog;
  auto* button = qobject_cast<QPushButton*>(dialog->control(answer.ok ? kIdOk : kIdCancel));
  if (button != nullptr)
    button->click();
  else if (answer.ok)
    dialog->accept();
  else
    dialog->reject();
}

void RunAnswerDialogStep(CMainFrame*, const std::string& argument, std::function<void()> go_on) {
  const DialogAnswer answer = ParseAnswer(argument);
  auto shown = [] { return OpenDialog() != nullptr; };
  WaitForTestHookCondition(shown, kDialogWaitMs, [answer, go_on](bool met) {
    if (!met) {
      std::ofstream(answer.report) << "dialog=none\n";
      go_on();
      return;
    }
    QPointer<CTableDialog> dialog = OpenDialog();
    Answer(dialog.data(), answer);
    // Gone, and what the answer brings is up: a message box, or nothing modal and the program
    // back in its main loop.
    auto done = [dialog] {
      if (!dialog.isNull() && dialog->isVisible()) return false;
      QWidget* open = QApplication::activeModalWidget();
      if (open != nullptr) return dynamic_cast<CTableDialog*>(open) == nullptr;
      return QThread::currentThread()->loopLevel() <= 1;
    };
    WaitForTestHookCondition(done, kDialogWaitMs, [go_on](bool) { go_on(); });
  });
}

}  // namespace

void AddPropertyDialogHookSteps() {
  AddTestHookStep("double_click", &RunDoubleClickStep);
  AddTestHookWaitingStep("answer_dialog", &RunAnswerDialogStep);
}
