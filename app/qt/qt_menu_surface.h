#pragma once
// The run-time menus as Qt shows them: the main window's menu bar, the context pop-up and the
// toolbar's buttons over one image strip. Each QAction carries the window id (command id +
// 0x8000) and takes a state when the menu layer sets it; no QAction shortcut is set (keys come
// through the sheet views). Texts leave the code page here.
#include <QObject>
#include <functional>
#include <map>
#include <vector>

#include "app/menus/menu_surface.h"

class QAction;
class QMainWindow;
class QMdiArea;
class QMenu;
class QToolBar;

// The menu and toolbar items' property holding their window id.
inline constexpr char kMessageIdProperty[] = "messageId";

class QtMenuSurface : public QObject, public MenuSurface {
 public:
  // `dispatch` runs a window id as the frame's command handler does (menu items: id + 0x8000;
  // numbered windows their own ids); `button_command` gives a button's command id, 0 for none.
  QtMenuSurface(QMainWindow* frame, QMdiArea* mdi_area, QToolBar* tool_bar,
                std::function<void(int message_id)> dispatch,
                std::function<int(int button_index)> button_command);
  ~QtMenuSurface() override;

  void SetCodePage(int code_page) { code_page_ = code_page; }

  void ShowMainMenu(const MenuNode& root) override;
  void ClearMainMenu() override;
  void ShowContextMenu(const MenuNode& root) override;
  void SetItemState(int message_id, int flags) override;
  void SetItemText(int message_id, const std::string& text) override;
  void HideAllButtons() override;
  void ShowButton(int button_index) override;
  void SetButtonImage(int button_index, int image) override;
  void SetButtonState(int button_index, bool enabled, bool checked) override;
  void SetButtonToolTip(int button_index, const std::string& text) override;
  std::vector<std::string> SheetWindowTitles() override;
  void SetNumberedWindowEntries(const std::vector<NumberedWindowEntry>& entries) override;
  bool ActivateSheetWindowAt(int index) override;
  int ScreenWidth() override;

  // The pop-up shown last (null before the first), for tests.
  QMenu* LastContextMenu() const { return context_menu_; }
  QAction* ButtonAction(int button_index) const;

 private:
  void Fill(QMenu* menu, const MenuNode& node, bool queued);
  QAction* MakeItem(QMenu* menu, const MenuNode& node, bool queued);
  QString ToQt(const std::string& text) const;

  QMainWindow* frame_;
  QMdiArea* mdi_area_;
  QToolBar* tool_bar_;
  std::function<void(int)> dispatch_;
  std::function<int(int)> button_command_;
  int code_page_ = 1252;
  std::multimap<int, QAction*> items_;  // main-menu items by window id
  std::vector<QMenu*> top_menus_;
  QMenu* context_menu_ = nullptr;
  std::vector<QAction*> buttons_;
};
