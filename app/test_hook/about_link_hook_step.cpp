/*
 * Opens the about dialog through its menu item, saves its picture, sends one link label a mouse
 * press and release, and presses OK. The step hands all of this as one answer to RunMenuDialog,
 * which runs it from the event loop while the dialog is modal. The report is written after that
 * call has returned.
 */
#include "app/test_hook/about_link_hook_step.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/shell/main_frame.h"
#include "app/test_hook/dialog_hook_answer.h"
#include "app/test_hook/test_hook.h"
#include "commands/command_ids.h"
#include "dialogs/about_dialog.h"
#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_window.h"

namespace {

// The press names the left button as held and the release names none, as Qt expects. sendEvent
// delivers at once, so the label has handled the event on return.
void ClickAt(QWidget* widget, QEvent::Type type) {
  const QPointF middle = QRectF(widget->rect()).center();
  QMouseEvent event(type, middle, widget->mapToGlobal(middle), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void RunAboutLinkStep(CMainFrame* frame, const std::string& argument) {
  std::istringstream words(argument);
  std::string report, png;
  int link = 0;
  if (!(words >> report >> png >> link) || link < 1 || link > kAboutLinkCount) {
    std::fprintf(stderr, "kestrane: about_link needs <report> <png> <link 1-3>\n");
    return;
  }
  std::string text;
  const bool shown =
      RunMenuDialog(frame, names::kMenuMessageBase + names::kCmdAbout, [&](CTableDialog& dialog) {
        // Links count from 1 and their control ids follow each other, so link 1 is kAboutLinkFirst
        // itself.
        auto* label = qobject_cast<QLabel*>(dialog.control(kAboutLinkFirst + link - 1));
        auto* ok = qobject_cast<QAbstractButton*>(dialog.control(kIdOk));
        if (label == nullptr || ok == nullptr) {
          // The dialog has to be ended here too, or the menu item's trigger would stay in its
          // modal loop.
          dialog.reject();
          return;
        }
        text = label->text().toStdString();
        dialog.grab().save(QString::fromStdString(png), "PNG");
        ClickAt(label, QEvent::MouseButtonPress);
        ClickAt(label, QEvent::MouseButtonRelease);
        ok->click();
      });
  std::ofstream(report) << "dialog=" << (shown ? 1 : 0) << '\n' << "link=" << text << '\n';
}

}  // namespace

void AddAboutLinkHookStep() { AddTestHookStep("about_link", &RunAboutLinkStep); }
