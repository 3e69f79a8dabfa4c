#pragma once
// The menu bar walked as a user walks it, with the mouse: the top menu clicked open, each
// sub-menu on the way opened from its heading, the entry then hovered or clicked. A greyed
// heading opens nothing, so an entry below it is out of the user's reach.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <vector>

#include "app/qt/qt_menu_surface.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "tests/app_support/gtest_wait.h"

namespace menu_walk {

// Closes whatever menus are open, as Escape does.
inline void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    QApplication::processEvents();
  }
}

// The actions from a top menu of the bar down to the entry that sends `message`: empty when no
// menu holds it.
inline bool PathTo(QMenu* menu, int message, std::vector<QAction*>& path) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    path.push_back(action);
    if (action->menu() != nullptr ? PathTo(action->menu(), message, path)
                                  : action->property(kMessageIdProperty).toInt() == message)
      return true;
    path.pop_back();
  }
  return false;
}

// Opens the menus down to the entry of `command` with the mouse; the menu that shows the entry,
// null when the entry is in no menu or a menu on the way does not open.
inline QMenu* OpenMenusTo(CMainFrame& frame, int command, QAction** entry) {
  const int message = names::kMenuMessageBase + command;
  std::vector<QAction*> path;
  for (QAction* top : frame.menuBar()->actions()) {
    if (top->menu() == nullptr) continue;
    path = {top};
    if (PathTo(top->menu(), message, path)) break;
    path.clear();
  }
  if (path.empty()) return nullptr;
  QMenuBar* bar = frame.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(path[0]).center());
  QMenu* open = path[0]->menu();
  if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget() == open; },
                       kGuiWaitMilliseconds))
    return nullptr;
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    const QPoint at = open->actionGeometry(path[i]).center();
    QTest::mouseMove(open, at);
    QTest::mouseClick(open, Qt::LeftButton, {}, at);
    QMenu* sub = path[i]->menu();
    if (!QTest::qWaitFor([&] { return sub->isVisible(); }, kGuiWaitMilliseconds)) {
      CloseMenus();
      return nullptr;
    }
    open = sub;
  }
  *entry = path.back();
  QTest::mouseMove(open, open->actionGeometry(*entry).center());
  return open;
}

// Chooses the entry of `command` through the menus with the mouse; false when the user could
// not reach it or it is greyed.
inline bool ChooseFromMenus(CMainFrame& frame, int command) {
  QAction* entry = nullptr;
  QMenu* menu = OpenMenusTo(frame, command, &entry);
  if (menu == nullptr) return false;
  if (!entry->isEnabled()) {
    CloseMenus();
    return false;
  }
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
  QApplication::processEvents();
  return true;
}

}  // namespace menu_walk
