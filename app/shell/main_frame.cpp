#include "app/shell/main_frame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "app/services/command_path.h"
#include "app/menus/menus_part.h"
#include "app/qt/qt_menu_surface.h"
#include "app/shell/sheet_paint_scope.h"
#include "view/view_event.h"
#include "commands/command_ids.h"

namespace {
// A menu entry's window message id is its command id + this; the frame's messages end at
// kLastMessage (toolbar buttons included).
constexpr int kMessageBase = 0x8000;
constexpr int kLastMessage = 46768;
// The command of the single-instance probe (message 34769) a second start sends: nothing.
constexpr int kInstanceProbe = 34769 - kMessageBase;
}  // namespace

CMainFrame::CMainFrame(MainFrameHooks hooks, QWidget* parent)
    : QMainWindow(parent), hooks_(std::move(hooks)), document_table_(kDocumentTableSize, nullptr) {
  setObjectName("CMainFrame");
  mdi_area_ = new QMdiArea(this);
  mdi_area_->setObjectName("mdiArea");
  setCentralWidget(mdi_area_);

  // The run-time toolbar starts with every button hidden; settings decide whether it shows.
  tool_bar_ = addToolBar(QString());
  tool_bar_->setObjectName(QString::number(kToolBarId));
  tool_bar_->hide();

  statusBar()->setObjectName(QString::number(kStatusBarId));
  status_label_ = new QLabel(this);
  status_pane_ = new QLabel(this);
  status_pane_->setObjectName(QString::number(kStatusPaneId));
  status_pane_->setMinimumWidth(status_pane_->fontMetrics().averageCharWidth() * 12);
  statusBar()->addWidget(status_label_, 1);
  statusBar()->addPermanentWidget(status_pane_);

  // The run-time menus show in this frame's menu bar and toolbar.
  menu_surface_ = new QtMenuSurface(
      this, mdi_area_, tool_bar_, [this](int message_id) { OnMenuMessage(message_id); },
      [](int button_index) {
        const CommandEntry* entry = GetMenusPart().Menus().FindCommandEntry(button_index);
        return entry != nullptr ? entry->commandId : 0;
      });
  GetMenusPart().Menus().SetSurface(menu_surface_);
  GetMenusPart().SetBars([this] {
    return BarsShown{!tool_bar_->isHidden(), !statusBar()->isHidden()};
  });
  // Qt has no idle pass that would ask each item for its state: when another sheet window
  // comes to the top, the command states and the window menu follow it at once.
  connect(mdi_area_, &QMdiArea::subWindowActivated, this, [] {
    CommandPath& path = CurrentCommandPath();
    path.UpdateCommandStates(path.GetActiveSheet());
    path.UpdateZoomCommandStates();
  });

  timer_ = new QTimer(this);
  timer_->setInterval(kHeartbeatMs);
  connect(timer_, &QTimer::timeout, this, [this] { OnTimer(); });
  timer_->start();
  GetStatusPaneTexts().SetSink(this);
}

// The sheet windows go first, while the frame whose table they leave is still whole.
CMainFrame::~CMainFrame() {
  GetStatusPaneTexts().SetSink(nullptr);
  // The menus stay with the program; only this frame's surface leaves them.
  if (&GetMenusPart().Menus().Surface() == static_cast<::MenuSurface*>(menu_surface_)) {
    GetMenusPart().Menus().SetSurface(nullptr);
    GetMenusPart().SetBars({});
  }
  // The sheet windows go while the work area is whole: the focus leaving a view asks the area
  // for its active window, which a half-destroyed area cannot answer.
  for (QMdiSubWindow* child : mdi_area_->subWindowList()) delete child;
  delete mdi_area_;
}

void CMainFrame::PostAppExit() {
  exit_posted_ = true;
  ++exit_post_count_;
  // ID_APP_EXIT closes the frame again; this time the close goes through.
  QMetaObject::invokeMethod(
      this, [this] { close(); }, Qt::QueuedConnection);
}

void CMainFrame::OnTimer() {
  if (exit_requested_ && !exit_posted_) {
    PostAppExit();
    return;
  }
  if (exit_requested_ || busy_count_ != 0) return;
  if (hooks_.periodic_work) hooks_.periodic_work();
}

void CMainFrame::OnMenuCommand(int id) {
  if (exit_requested_ && !exit_posted_) {
    PostAppExit();
    return;
  }
  if (exit_requested_) return;
  const int command = id >= kMessageBase && id <= kLastMessage ? id - kMessageBase : id;
  if (command <= 0 || command > kLastMessage - kMessageBase || command == kInstanceProbe) return;
  // A window that holds the mouse is in the middle of a drag: no command now.
  if (QWidget::mouseGrabber() != nullptr) return;
  // The window list's entry is a message id of the window menu's own, not a command.
  if (id == names::kCmdWindowList) {
    RunFrameCommand(id);
    CurrentCommandPath().UpdateZoomCommandStates();
    return;
  }
  ViewEvent event;
  event.kind = ViewEventKind::kCommand;
  event.code = command;
  switch (command) {
    case names::kCmdZoomIn:
      if (hooks_.zoom_active_sheet) hooks_.zoom_active_sheet(kZoomInFactor);
      break;
    case names::kCmdZoomOut:
      if (hooks_.zoom_active_sheet) hooks_.zoom_active_sheet(kZoomOutFactor);
      break;
    case names::kCmdSwapView:
      if (hooks_.restore_previous_view) hooks_.restore_previous_view();
      break;
    case names::kCmdResetView:
    case names::kCmdEditMode:
    case names::kCmdNewWindow:
      if (hooks_.active_view_command) hooks_.active_view_command(command);
      break;
    case names::kCmdCascade:
      CascadeSheetWindows();
      break;
    case names::kCmdTileSideBySide:
    case names::kCmdTileStacked:
      TileSheetWindows(command == names::kCmdTileSideBySide);
      break;
    case names::kCmdArrangeIcons:
      ArrangeMinimisedWindows();
      break;
    case names::kCmdPrint:
      // No timer work while the print runs; the hub refuses an empty circuit.
      RaiseBusy();
      if (CurrentCommandPath().HandleViewEvent(event) != 0 && hooks_.handle_command)
        hooks_.handle_command(command);
      LowerBusy();
      break;
    case names::kCmdAbout:
    case names::kCmdInfo:
    case names::kCmdTiffExport:
    case names::kCmdPrinterSetup:
      RunFrameCommand(command);
      break;
    case names::kCmdToggleToolbar:
      ShowBars(tool_bar_->isHidden(), !statusBar()->isHidden());
      break;
    case names::kCmdToggleStatusBar:
      ShowBars(!tool_bar_->isHidden(), statusBar()->isHidden());
      break;
    case names::kCmdExit:
      if (hooks_.handle_command) {
        hooks_.handle_command(command);
      } else {
        RequestApplicationExit();  // no window to ask: every window agrees
      }
      break;
    case names::kCmdFitViewSwitch:
      // "Previous view" returns to the view before the fit; the fitted window is a resized one.
      if (hooks_.remember_active_view) hooks_.remember_active_view();
      CurrentCommandPath().HandleViewEvent(event);
      if (hooks_.announce_active_window_change)
        hooks_.announce_active_window_change(kChangeResized);
      break;
    default:
      CurrentCommandPath().HandleViewEvent(event);
      break;
  }
  CurrentCommandPath().UpdateZoomCommandStates();
}

void CMainFrame::RunFrameCommand(int command) {
  if (!hooks_.frame_command) return;
  // A modal dialog: no timer work under it.
  struct BusyScope {
    CMainFrame* frame;
    ~BusyScope() { frame->LowerBusy(); }
  };
  RaiseBusy();
  BusyScope scope{this};
  hooks_.frame_command(command);
}

std::vector<QMdiSubWindow*> CMainFrame::ArrangedWindows() const {
  std::vector<QMdiSubWindow*> arranged;
  for (QMdiSubWindow* child : mdi_area_->subWindowList(QMdiArea::StackingOrder))
    if (child->isEnabled() && child->isVisible() && !child->isMinimized())
      arranged.push_back(child);
  return arranged;
}

void CMainFrame::CascadeSheetWindows() {
  const std::vector<QMdiSubWindow*> stacked = ArrangedWindows();
  if (stacked.empty()) return;
  const QSize area = mdi_area_->viewport()->size();
  const int count = static_cast<int>(stacked.size());
  // One step is a title bar's height, so that each window's title shows below the one
  // behind it. The windows share one size: the area less the steps of the stack, but never
  // below half the area (a long stack starts again at the top-left).
  const int step = std::max(1, stacked.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight,
                                                                     nullptr, stacked.front()));
  const int width = std::max({1, area.width() / 2, area.width() - (count - 1) * step});
  const int height = std::max({1, area.height() / 2, area.height() - (count - 1) * step});
  const int places =
      std::max(1, std::min((area.width() - width) / step, (area.height() - height) / step) + 1);
  // Bottom first: the window on top takes the last place and stays on top.
  for (int i = 0; i < count; ++i) {
    QMdiSubWindow* child = stacked[static_cast<std::size_t>(i)];
    if (child->isMaximized()) child->showNormal();
    const int corner = (i % places) * step;
    child->setGeometry(corner, corner, width, height);
    child->raise();
  }
}

void CMainFrame::TileSheetWindows(bool side_by_side) {
  const std::vector<QMdiSubWindow*> tiled = ArrangedWindows();
  if (tiled.empty()) return;
  const QRect area = mdi_area_->viewport()->rect();
  const int count = static_cast<int>(tiled.size());
  for (int i = 0; i < count; ++i) {
    if (tiled[i]->isMaximized()) tiled[i]->showNormal();
    // Edges at i * extent / count, so that the windows cover the area without gaps.
    if (side_by_side) {
      const int left = area.width() * i / count, right = area.width() * (i + 1) / count;
      tiled[i]->setGeometry(left, 0, right - left, area.height());
    } else {
      const int top = area.height() * i / count, bottom = area.height() * (i + 1) / count;
      tiled[i]->setGeometry(0, top, area.width(), bottom - top);
    }
  }
}

void CMainFrame::ArrangeMinimisedWindows() {
  const QRect area = mdi_area_->viewport()->rect();
  int left = 0;
  int bottom = area.height();
  for (QMdiSubWindow* child : mdi_area_->subWindowList(QMdiArea::CreationOrder)) {
    if (!child->isMinimized() || !child->isVisible()) continue;
    const QSize icon = child->size();
    if (left > 0 && left + icon.width() > area.width()) {
      left = 0;
      bottom -= icon.height();
    }
    child->move(left, bottom - icon.height());
    left += icon.width();
  }
}

void CMainFrame::OnMenuMessage(int message_id) {
  if (message_id > kWindowListId && message_id <= kLastNumberedWindowMessage) {
    if (exit_requested_) return;
    GetMenusPart().Menus().ActivateNumberedWindow(message_id);
    GetMenusPart().UpdateZoomCommandStates();
    return;
  }
  OnMenuCommand(message_id);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!exit_requested_) {
    // The first close only asks; the window stays until the next tick.
    event->ignore();
    OnMenuCommand(names::kCmdExit);
    return;
  }
  AppSettings local;
  AppSettings* placement = SaveMainWindowPlacement(settings_ != nullptr ? settings_ : &local);
  ShutDownProgram(placement, interactive_start_);
  timer_->stop();
  event->accept();
  // ID_APP_EXIT ends the program, also when the frame was never shown (a print start), when
  // closing it would not end the event loop by itself.
  QCoreApplication::quit();
}

int CMainFrame::RegisterViewWindow(void* document) {
  for (int i = 1; i < kDocumentTableSize; ++i) {
    if (document_table_[i] == nullptr) {
      document_table_[i] = document;
      return i;
    }
  }
  return -1;
}

void* CMainFrame::RegisteredDocument(int index) const {
  if (index <= 0 || index >= kDocumentTableSize) return nullptr;
  return document_table_[index];
}

int CMainFrame::CloseSheetWindows(int index) {
  if (index <= 0 || index >= kDocumentTableSize || document_table_[index] == nullptr) return 0;
  document_table_[index] = nullptr;
  return 1;
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& names) {
  if (names.empty()) return;
  ViewEvent event;
  event.kind = ViewEventKind::kDroppedFiles;
  event.files = names;
  CurrentCommandPath().HandleViewEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  std::vector<std::string> names;
  for (const QUrl& url : event->mimeData()->urls()) {
    // A name that is not a local file ends the list there.
    if (!url.isLocalFile()) break;
    names.push_back(url.toLocalFile().toStdString());
  }
  event->acceptProposedAction();
  OnDropFiles(names);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
  // Alt keys stay with the menu bar; a key that came back up from the sheet window stops here.
  if (forwarding_key_ || (event->modifiers() & Qt::AltModifier) != 0) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  // The menu bar keeps the focus after Escape closed one of its menus and lets every other key
  // through to here: the key, and the focus, belong to the sheet window the user works in.
  if (QMdiSubWindow* child = mdi_area_->currentSubWindow(); child && child->widget()) {
    forwarding_key_ = true;
    child->widget()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendEvent(child->widget(), event);
    forwarding_key_ = false;
    return;
  }
  if (hooks_.key_without_window)
    hooks_.key_without_window(event->key(), event->modifiers().toInt());
  event->accept();
}

void CMainFrame::ShowPaneText(int pane, const std::string& text) {
  QLabel* label = pane == 0 ? status_label_ : pane == 1 ? status_pane_ : nullptr;
  if (label == nullptr) return;
  label->setText(QString::fromStdString(platform::CodePageToUtf8(text, text_code_page_)));
  // At once, unless a sheet is being painted: a repaint then would paint into that paint.
  if (!SheetPaintScope::AnyPainting()) label->repaint();
}

void CMainFrame::SetPaneText(int pane, const std::string& text) {
  GetStatusPaneTexts().Set(pane, text);
}

void CMainFrame::PushPaneText(int pane, const std::string& text) {
  GetStatusPaneTexts().Push(pane, text.c_str());
}

void CMainFrame::PopPaneText(int pane) { GetStatusPaneTexts().Push(pane, nullptr); }

std::string CMainFrame::PaneText(int pane) const { return GetStatusPaneTexts().Top(pane); }

void CMainFrame::ShowBars(bool toolbar, bool status_bar) {
  tool_bar_->setVisible(toolbar);
  statusBar()->setVisible(status_bar);
  UpdateBarCommandStates();
}

void CMainFrame::UpdateBarCommandStates() { GetMenusPart().ApplyBarStates(); }

AppSettings* CMainFrame::SaveMainWindowPlacement(AppSettings* settings) {
  if (isMaximized()) {
    settings->x = settings->y = kMaximisedPosition;
    settings->width = settings->height = -1;
  } else if (isMinimized()) {
    settings->width = settings->height = 0;
  } else {
    // The position as move() takes it (frame included), so a saved window comes back in place.
    settings->x = pos().x() * 1024;
    settings->y = pos().y() * 1024;
    settings->width = width() * 1024;
    settings->height = height() * 1024;
  }
  settings->normalState = isMinimized() ? 0 : 1;
  settings->toolbarShown = tool_bar_->isVisible() ? 1 : 0;
  settings->statusBarShown = statusBar()->isVisible() ? 1 : 0;
  return settings;
}

int CMainFrame::ShutDownProgram(AppSettings* placement, int save_flag) {
  (void)placement;
  if (save_flag != 0 && hooks_.write_settings) hooks_.write_settings(0);
  // A busy flag that nothing clears must not hang the exit: each wait is bounded.
  auto wait_while_busy = [this] {
    for (int step = 0; step < kShutDownWaitSteps && hooks_.busy && hooks_.busy(); ++step)
      QThread::msleep(100);
  };
  wait_while_busy();
  if (hooks_.out_of_memory_cleanup) hooks_.out_of_memory_cleanup();
  wait_while_busy();
  if (hooks_.delete_temp_files) hooks_.delete_temp_files();
  return 1;
}
