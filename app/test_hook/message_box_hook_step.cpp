#include "app/test_hook/message_box_hook_step.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/main_frame.h"
#include "app/test_hook/test_hook.h"

namespace {

constexpr int kQuestionWaitMs = 30000;
constexpr int kCloseWaitMs = 30000;

// The program's message box shows its text in a label of that name.
const QLabel* BoxText(const QWidget* widget) {
  auto* box = qobject_cast<const QDialog*>(widget);
  return box != nullptr ? box->findChild<QLabel*>("text") : nullptr;
}

std::string TextOf(const QLabel* label) { return label->text().simplified().toStdString(); }

// Writes each message box once, when it is shown.
class BoxWatcher final : public QObject {
 public:
  explicit BoxWatcher(const std::string& log) : QObject(qApp), out_(log) {
    // A box already open (shown before the hook began) counts as well.
    if (const QLabel* text = BoxText(QApplication::activeModalWidget())) Write(text);
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType())
      if (const QLabel* text = BoxText(static_cast<QWidget*>(watched))) Write(text);
    return QObject::eventFilter(watched, event);
  }

 private:
  void Write(const QLabel* text) {
    // A dialog object shown once is one box; a box shown again is a new question.
    out_ << "box=" << TextOf(text) << '\n' << std::flush;
  }

  std::ofstream out_;
};

void RunWatchBoxesStep(CMainFrame*, const std::string& log) { new BoxWatcher(log); }

QPushButton* ButtonOf(QWidget* box, const std::string& caption) {
  if (box == nullptr || BoxText(box) == nullptr) return nullptr;
  for (QPushButton* button : box->findChildren<QPushButton*>())
    if (button->text().remove('&').toStdString() == caption) return button;
  return nullptr;
}

// A box that only reports: its one button is OK.
bool ReportOnly(QWidget* box) {
  int shown = 0;
  for (const QPushButton* button : box->findChildren<QPushButton*>()) shown += button->isVisible();
  return shown == 1;
}

void RunAnswerQuestionStep(CMainFrame*, const std::string& caption, std::function<void()> go_on) {
  auto asked = [caption] {
    return ButtonOf(QApplication::activeModalWidget(), caption) != nullptr;
  };
  WaitForTestHookCondition(asked, kQuestionWaitMs, [caption, go_on](bool met) {
    if (!met) {
      std::fprintf(stderr, "kestrane: no message box with %s came\n", caption.c_str());
      go_on();
      return;
    }
    QPointer<QWidget> box = QApplication::activeModalWidget();
    ButtonOf(box, caption)->click();
    // The box's own loop ends once this returns; what the answer does runs after it. The steps
    // go on from the program's main loop, nothing modal open.
    // A report the answer brings (a box with OK alone) is read and confirmed as a user
    // would; watch_boxes has its text.
    auto back = [box] {
      QWidget* open = QApplication::activeModalWidget();
      if (open != nullptr && open != box.data()) {
        if (QPushButton* ok = ButtonOf(open, "OK"); ok != nullptr && ReportOnly(open)) ok->click();
        return false;
      }
      return (box.isNull() || !box->isVisible()) && open == nullptr &&
             QThread::currentThread()->loopLevel() <= 1;
    };
    WaitForTestHookCondition(back, kCloseWaitMs, [go_on](bool) { go_on(); });
  });
}

}  // namespace

void AddMessageBoxHookSteps() {
  AddTestHookStep("watch_boxes", &RunWatchBoxesStep);
  AddTestHookWaitingStep("answer_question", &RunAnswerQuestionStep);
}
