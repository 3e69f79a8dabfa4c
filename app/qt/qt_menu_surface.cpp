/*
 * Shows the run-time menu tree as Qt menus and tool buttons, and sends the user's choices back as
 * message ids through dispatch_. Building the main menu refills items_, which maps message ids to
 * actions, and later changes of state or text find their actions there. Context menus and the
 * numbered window entries stay out of that map. The tool buttons are made once, in the
 * constructor, and afterwards are shown, hidden and given other images. Texts arrive in the
 * program's code page and are converted on the way to Qt.
 */
#include "app/qt/qt_menu_surface.h"

#include <QAction>
#include <QGuiApplication>
#include <QCursor>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPixmap>
#include <QScreen>
#include <QToolBar>

#include "app/services/command_path.h"
#include "app/menus/menu_node.h"
#include "app/menus/run_time_menus.h"
#include "platform/code_page.h"
#include "view/view_event.h"

namespace {

#include "data/toolbar/buttons.xpm"
#include "commands/command_ids.h"

constexpr int kButtonWidth = 16;
constexpr int kWindowMenuFirstId = 136 + names::kMenuMessageBase;  // Cascade opens the window menu

// Built on first use, because a QPixmap needs the running application object, which does not exist
// yet when globals are set up.
const QPixmap& ButtonStrip() {
  static const QPixmap strip(toolbar_buttons_xpm);
  return strip;
}

// The images stand side by side in the strip: image 3 is cut from x = 48 to 63, at full height.
QIcon ButtonIcon(int image) {
  const QPixmap& strip = ButtonStrip();
  return QIcon(strip.copy(image * kButtonWidth, 0, kButtonWidth, strip.height()));
}

// Checkable is switched on but not off again, so an entry that loses its checked flag is unchecked
// by the last line. It has to be made checkable before the check mark is set.
void ApplyState(QAction* action, int flags) {
  action->setEnabled((flags & kMenuEnabled) != 0);
  const bool toggle = (flags & (kMenuToggle | kMenuChecked)) != 0;
  if (toggle) action->setCheckable(true);
  if (action->isCheckable()) action->setChecked((flags & kMenuChecked) != 0);
}

}  // namespace

QtMenuSurface::QtMenuSurface(QMainWindow* frame, QMdiArea* mdi_area, QToolBar* tool_bar,
                             std::function<void(int)> dispatch,
                             std::function<int(int)> button_command)
    : QObject(frame),
      frame_(frame),
      mdi_area_(mdi_area),
      tool_bar_(tool_bar),
      dispatch_(std::move(dispatch)),
      button_command_(std::move(button_command)) {
  // Every button of the strip exists from the start, hidden until an entry shows it; they
  // stand in the strip's order, as the toolbar's resource lays them out.
  for (int i = 0; i < kToolbarButtonCount; ++i) {
    QAction* action = tool_bar_->addAction(ButtonIcon(i), QString());
    // The id also records the button's own image: HideAllButtons subtracts kFirstToolbarButtonId
    // to get i back.
    action->setProperty(kMessageIdProperty, kFirstToolbarButtonId + i);
    action->setObjectName(QString::number(kFirstToolbarButtonId + i));
    action->setVisible(false);
    connect(action, &QAction::triggered, this, [this, i] {
      // The command is looked up at the click, not when the button is made, because the entry
      // behind a button can change. 0 means that it has none.
      const int command = button_command_ ? button_command_(i) : 0;
      // button_command_ gives command numbers, while dispatch_ takes message ids, hence the added
      // base.
      if (command != 0 && dispatch_) dispatch_(command + names::kMenuMessageBase);
    });
    // A button under the pointer shows its command's hint in the status line, as a menu entry.
    connect(action, &QAction::hovered, this, [this, i] {
      // The hint carries the plain command number, without the message base, and goes to the
      // command path instead of dispatch_, so nothing is executed.
      const int command = button_command_ ? button_command_(i) : 0;
      if (command == 0) return;
      ViewEvent hint;
      hint.kind = ViewEventKind::kCommandHint;
      hint.code = command;
      CurrentCommandPath().HandleViewEvent(hint);
    });
    // Added in strip order, so the position in buttons_ is the button index that ButtonAction
    // expects.
    buttons_.push_back(action);
  }
}

QtMenuSurface::~QtMenuSurface() = default;

QString QtMenuSurface::ToQt(const std::string& text) const {
  return QString::fromStdString(platform::CodePageToUtf8(text, code_page_));
}

QAction* QtMenuSurface::MakeItem(QMenu* menu, const MenuNode& node, bool queued) {
  QAction* action = menu->addAction(ToQt(node.text));
  // The handler keeps a copy of the id and no reference to the node, so it does not depend on the
  // tree's lifetime.
  const int id = node.messageId;
  action->setProperty(kMessageIdProperty, id);
  ApplyState(action, node.flags);
  connect(action, &QAction::triggered, this, [this, id, queued] {
    if (!dispatch_) return;
    if (queued) {
      // A context command arrives after the pop-up has gone, as a posted command would.
      QMetaObject::invokeMethod(
          this, [this, id] { dispatch_(id); }, Qt::QueuedConnection);
    } else {
      dispatch_(id);
    }
  });
  return action;
}

// Children are tested first: a submenu whose command is 0 would otherwise be taken for a
// separator. The recursion hands queued down, so entries at any depth are dispatched in the same
// way.
void QtMenuSurface::Fill(QMenu* menu, const MenuNode& node, bool queued) {
  for (const auto& child : node.children) {
    if (!child->children.empty()) {
      QMenu* sub = menu->addMenu(ToQt(child->text));
      sub->menuAction()->setProperty(kMessageIdProperty, child->messageId);
      ApplyState(sub->menuAction(), child->flags);
      // Context menu actions are not recorded: their menu is deleted when the next one opens, and
      // the map would keep dead pointers.
      if (!queued) items_.emplace(child->messageId, sub->menuAction());
      Fill(sub, *child, queued);
    } else if (child->commandId == 0) {
      menu->addSeparator();
    } else {
      QAction* action = MakeItem(menu, *child, queued);
      if (!queued) items_.emplace(child->messageId, action);
    }
  }
}

// The map is emptied first because it points at actions that are about to go. Clearing the bar
// does not delete the menus, so that is done here, and with deleteLater because the rebuild may
// have been started by an action of one of them.
void QtMenuSurface::ClearMainMenu() {
  items_.clear();
  frame_->menuBar()->clear();
  for (QMenu* menu : top_menus_) menu->deleteLater();
  top_menus_.clear();
}

// A top-level node with neither children nor a command does not match the first case and becomes
// an empty menu.
void QtMenuSurface::ShowMainMenu(const MenuNode& root) {
  ClearMainMenu();
  QMenuBar* bar = frame_->menuBar();
  for (const auto& top : root.children) {
    if (top->children.empty() && top->commandId != 0) {
      // A top-level command without entries is an item of the bar itself.
      QAction* action = bar->addAction(ToQt(top->text));
      action->setProperty(kMessageIdProperty, top->messageId);
      ApplyState(action, top->flags);
      const int id = top->messageId;
      connect(action, &QAction::triggered, this, [this, id] {
        if (dispatch_) dispatch_(id);
      });
      items_.emplace(id, action);
      continue;
    }
    auto* menu = new QMenu(ToQt(top->text), bar);
    menu->menuAction()->setProperty(kMessageIdProperty, top->messageId);
    ApplyState(menu->menuAction(), top->flags);
    items_.emplace(top->messageId, menu->menuAction());
    Fill(menu, *top, false);
    bar->addMenu(menu);
    top_menus_.push_back(menu);
  }
}

void QtMenuSurface::ShowContextMenu(const MenuNode& root) {
  if (context_menu_ != nullptr) context_menu_->deleteLater();
  context_menu_ = new QMenu(frame_);
  context_menu_->setObjectName("contextMenu");
  Fill(context_menu_, root, true);
  // popup() returns at once, so the menu is held in a member and stays alive until the next
  // context menu replaces it.
  context_menu_->popup(QCursor::pos());
}

// Changes the whole range of actions recorded under the id; an unknown id gives an empty range and
// has no effect.
void QtMenuSurface::SetItemState(int message_id, int flags) {
  auto [first, last] = items_.equal_range(message_id);
  for (auto it = first; it != last; ++it) ApplyState(it->second, flags);
}

void QtMenuSurface::SetItemText(int message_id, const std::string& text) {
  auto [first, last] = items_.equal_range(message_id);
  for (auto it = first; it != last; ++it) it->second->setText(ToQt(text));
}

void QtMenuSurface::HideAllButtons() {
  for (QAction* button : buttons_) {
    button->setVisible(false);
    // SetButtonImage may have put another image on the button, so its own is restored: the button
    // with id kFirstToolbarButtonId + 4 gets image 4 again.
    button->setIcon(
        ButtonIcon(button->property(kMessageIdProperty).toInt() - kFirstToolbarButtonId));
  }
}

void QtMenuSurface::ShowButton(int button_index) {
  if (QAction* button = ButtonAction(button_index)) button->setVisible(true);
}

// An index or image outside the strip is ignored and the present icon stays.
void QtMenuSurface::SetButtonImage(int button_index, int image) {
  QAction* button = ButtonAction(button_index);
  if (button != nullptr && image >= 0 && image < kToolbarButtonCount)
    button->setIcon(ButtonIcon(image));
}

void QtMenuSurface::SetButtonState(int button_index, bool enabled, bool checked) {
  QAction* button = ButtonAction(button_index);
  if (button == nullptr) return;
  button->setEnabled(enabled);
  // As in ApplyState, a button once checked stays checkable, so a later false unchecks it.
  if (checked) button->setCheckable(true);
  if (button->isCheckable()) button->setChecked(checked);
}

void QtMenuSurface::SetButtonToolTip(int button_index, const std::string& text) {
  if (QAction* button = ButtonAction(button_index)) {
    button->setText(ToQt(text));
    button->setToolTip(ToQt(text));
  }
}

// Gives null for an index out of range; the callers test for it, so a bad index does nothing.
QAction* QtMenuSurface::ButtonAction(int button_index) const {
  if (button_index < 0 || button_index >= static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[static_cast<std::size_t>(button_index)];
}

// With C on top of B on top of A, Qt lists A, B, C and the result is C, B, A.
// ActivateSheetWindowAt counts the same way, so a title's position is the index to pass to it.
std::vector<std::string> QtMenuSurface::SheetWindowTitles() {
  std::vector<std::string> titles;
  const auto windows = mdi_area_->subWindowList(QMdiArea::StackingOrder);
  // Stacking order lists the top window last; the menu counts from the top.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    titles.push_back(platform::Utf8ToCodePage((*it)->windowTitle().toStdString(), code_page_));
  return titles;
}

// The window menu is recognised by the id of its first entry, not by its text or place. If no menu
// starts with that id, nothing is changed.
void QtMenuSurface::SetNumberedWindowEntries(const std::vector<NumberedWindowEntry>& entries) {
  QMenu* window_menu = nullptr;
  for (QMenu* menu : top_menus_) {
    const auto actions = menu->actions();
    if (!actions.isEmpty() &&
        actions.first()->property(kMessageIdProperty).toInt() == kWindowMenuFirstId) {
      window_menu = menu;
      break;
    }
  }
  if (window_menu == nullptr) return;
  // From the first separator, numbered entry or window-list entry on, the rest of the menu is
  // removed: of a, b, separator, 1, 2 only a and b stay. Fixed entries must therefore stand before
  // the first separator.
  bool removing = false;
  for (QAction* action : window_menu->actions()) {
    const int id = action->property(kMessageIdProperty).toInt();
    if (action->isSeparator() || id == kFirstNumberedWindowId || id == kWindowListId)
      removing = true;
    if (removing) {
      window_menu->removeAction(action);
      // removeAction only detaches the action. Deletion waits for the event loop, since the action
      // may be the one being handled.
      action->deleteLater();
    }
  }
  for (const NumberedWindowEntry& entry : entries) {
    // Id 0 asks for a separator.
    if (entry.messageId == 0) {
      window_menu->addSeparator();
      continue;
    }
    QAction* action = window_menu->addAction(ToQt(entry.text));
    action->setProperty(kMessageIdProperty, entry.messageId);
    const int id = entry.messageId;
    connect(action, &QAction::triggered, this, [this, id] {
      if (dispatch_) dispatch_(id);
    });
  }
}

bool QtMenuSurface::ActivateSheetWindowAt(int index) {
  const auto windows = mdi_area_->subWindowList(QMdiArea::StackingOrder);
  if (index < 0 || index >= windows.size()) return false;
  // Index 0 is the top window, which is last in the list: with three windows it selects
  // windows[2].
  QMdiSubWindow* window = windows[windows.size() - 1 - index];
  // Restored before it is activated, so the chosen window is not left minimized.
  if (window->isMinimized()) window->showNormal();
  mdi_area_->setActiveSubWindow(window);
  return true;
}

int QtMenuSurface::ScreenWidth() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // The fallback width serves when Qt reports no primary screen.
  return screen != nullptr ? screen->geometry().width() : 1280;
}
