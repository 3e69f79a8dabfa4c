#include "app/test_hook/dialog_hook_answer.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>
#include <memory>

#include "app/qt/qt_menu_surface.h"
#include "app/shell/main_frame.h"
#include "dialogs/qt/dialog_window.h"

namespace {

constexpr int kAnswerPollMs = 20;
constexpr int kAnswerWaitPolls = 500;

QAction* FindMessageItem(const QMenu* menu, int message) {
  for (QAction* action : menu->actions()) {
    if (action->property(kMessageIdProperty).toInt() == message && action->menu() == nullptr)
      return action;
    if (action->menu() != nullptr)
      if (QAction* found = FindMessageItem(action->menu(), message)) return found;
  }
  return nullptr;
}

void AnswerWhenShown(std::function<void(CTableDialog&)> answer, int polls_left,
                     std::shared_ptr<bool> seen) {
  if (auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget())) {
    *seen = true;
    answer(*dialog);
    return;
  }
  if (polls_left > 0)
    QTimer::singleShot(kAnswerPollMs, [=] { AnswerWhenShown(answer, polls_left - 1, seen); });
}

}  // namespace

bool RunMenuDialog(CMainFrame* frame, int message, std::function<void(CTableDialog&)> answer) {
  QAction* item = nullptr;
  for (QAction* top : frame->menuBar()->actions())
    if (top->menu() != nullptr && item == nullptr) item = FindMessageItem(top->menu(), message);
  if (item == nullptr || !item->isEnabled()) return false;
  auto seen = std::make_shared<bool>(false);
  QTimer::singleShot(
      0, [answer = std::move(answer), seen] { AnswerWhenShown(answer, kAnswerWaitPolls, seen); });
  item->trigger();  // the dialog runs modal inside
  return *seen;
}

void AnswerNextModal(std::function<bool(QWidget* modal)> take) {
  auto* timer = new QTimer(qApp);
  auto polls = std::make_shared<int>(kAnswerWaitPolls);
  QObject::connect(timer, &QTimer::timeout, [timer, polls, take = std::move(take)] {
    // Stopped while `take` answers: a box its answer brings must not be offered again.
    timer->stop();
    QWidget* modal = QApplication::activeModalWidget();
    if ((modal == nullptr || !take(modal)) && --*polls > 0) {
      timer->start();
      return;
    }
    timer->deleteLater();
  });
  timer->start(kAnswerPollMs);
}

void AcceptFileName(QFileDialog& files, const std::string& path) {
  const QString name = QString::fromStdString(path);
  files.selectFile(name);  // goes to the file's folder
  // The toolkit leaves the name field as it is while that field has the focus, which the dialog
  // gives it once it has shown: the name is put into the field itself, or nothing is accepted.
  if (auto* field = files.findChild<QLineEdit*>("fileNameEdit")) field->setText(name);
  static_cast<QDialog&>(files).accept();  // public as a dialog
}

long InkedPixels(QWidget* widget) {
  const QImage picture = widget->grab().toImage();
  long inked = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) inked += (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  return inked;
}
