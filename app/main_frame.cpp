/*
 * Runs the main window: it routes menu commands and timer ticks to hooks, keeps a table of sheet
 * documents and stacks of status texts, and closes in two passes. The first close turns into the
 * prepare-exit command; once exit_requested_ is set, the next tick or menu command posts a second
 * close, and that one saves the placement and shuts down. exit_requested_ and exit_posted_ carry
 * this state between the handlers. The hooks are optional, so each is tested before its call.
 */
#include "app/main_frame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMetaObject>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

// Eight text stacks exist, but RefreshPane shows only panes 0 and 1; texts for panes 2 to 7 are
// kept and can be read back through PaneText.
CMainFrame::CMainFrame(MainFrameHooks hooks, QWidget* parent)
    : QMainWindow(parent),
      hooks_(std::move(hooks)),
      pane_texts_(8),
      document_table_(kDocumentTableSize, nullptr) {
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

  timer_ = new QTimer(this);
  timer_->setInterval(kHeartbeatMs);
  connect(timer_, &QTimer::timeout, this, [this] { OnTimer(); });
  timer_->start();
}

// The sheet windows go first, while the frame whose table they leave is still whole.
CMainFrame::~CMainFrame() { delete mdi_area_; }

// The flag is set before the close is queued, so later ticks and commands do not post another one.
// Queuing lets the running handler return to the event loop before closeEvent runs.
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
  // With an exit pending the command itself is dropped; it only posts the exit sooner than the
  // timer would.
  if (exit_requested_ && !exit_posted_) {
    PostAppExit();
    return;
  }
  if (exit_requested_) return;
  switch (id) {
    case kZoomInCommand:
      if (hooks_.zoom_active_sheet) hooks_.zoom_active_sheet(kZoomInFactor);
      return;
    case kZoomOutCommand:
      if (hooks_.zoom_active_sheet) hooks_.zoom_active_sheet(kZoomOutFactor);
      return;
    case kPrepareExitCommand:
      if (hooks_.handle_command) {
        hooks_.handle_command(id);
      } else {
        RequestApplicationExit();  // no window to ask: every window agrees
      }
      return;
    default:
      if (hooks_.handle_command) hooks_.handle_command(id);
  }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!exit_requested_) {
    // The first close only asks; the window stays until the next tick.
    event->ignore();
    OnMenuCommand(kPrepareExitCommand);
    return;
  }
  // Without settings_ the placement goes into a local object, which has to live until
  // ShutDownProgram returns.
  AppSettings local;
  AppSettings* placement = SaveMainWindowPlacement(settings_ != nullptr ? settings_ : &local);
  ShutDownProgram(placement, interactive_start_);
  timer_->stop();
  event->accept();
}

// Hands out the lowest free index from 1 up; 0 stays unused, so RegisteredDocument and
// CloseSheetWindows can refuse it. A full table gives -1. A null document would leave its slot
// looking free.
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

// Only frees the table slot so that RegisterViewWindow can reuse it; the document itself is not
// touched. The result is the number of slots freed, 0 or 1.
int CMainFrame::CloseSheetWindows(int index) {
  if (index <= 0 || index >= kDocumentTableSize || document_table_[index] == nullptr) return 0;
  document_table_[index] = nullptr;
  return 1;
}

void CMainFrame::RefreshPane(int pane) {
  QLabel* label = pane == 0 ? status_label_ : status_pane_;
  if (pane > 1 || label == nullptr) return;
  const auto& stack = pane_texts_[pane];
  label->setText(stack.empty() ? QString() : QString::fromStdString(stack.back()));
}

void CMainFrame::SetPaneText(int pane, const std::string& text) {
  if (pane < 0 || pane >= static_cast<int>(pane_texts_.size())) return;
  auto& stack = pane_texts_[pane];
  if (stack.empty()) {
    stack.push_back(text);
  } else {
    stack.back() = text;
  }
  RefreshPane(pane);
}

void CMainFrame::PushPaneText(int pane, const std::string& text) {
  if (pane < 0 || pane >= static_cast<int>(pane_texts_.size())) return;
  pane_texts_[pane].push_back(text);
  RefreshPane(pane);
}

void CMainFrame::PopPaneText(int pane) {
  if (pane < 0 || pane >= static_cast<int>(pane_texts_.size()) || pane_texts_[pane].empty()) return;
  pane_texts_[pane].pop_back();
  RefreshPane(pane);
}

std::string CMainFrame::PaneText(int pane) const {
  if (pane < 0 || pane >= static_cast<int>(pane_texts_.size()) || pane_texts_[pane].empty())
    return std::string();
  return pane_texts_[pane].back();
}

// Positions and sizes are stored as pixels times 1024, so a width of 800 becomes 819200. A
// maximised frame stores the marker and -1 instead; a minimised one sets the size to 0 and leaves
// the stored position as it was.
AppSettings* CMainFrame::SaveMainWindowPlacement(AppSettings* settings) {
  if (isMaximized()) {
    settings->x = settings->y = kMaximisedMarker;
    settings->width = settings->height = -1;
  } else if (isMinimized()) {
    settings->width = settings->height = 0;
  } else {
    settings->x = geometry().x() * 1024;
    settings->y = geometry().y() * 1024;
    settings->width = geometry().width() * 1024;
    settings->height = geometry().height() * 1024;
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
    // The sleep blocks this thread and runs no events between polls, so a wait can take about
    // kShutDownWaitSteps times 100 ms.
    for (int step = 0; step < kShutDownWaitSteps && hooks_.busy && hooks_.busy(); ++step)
      QThread::msleep(100);
  };
  wait_while_busy();
  if (hooks_.out_of_memory_cleanup) hooks_.out_of_memory_cleanup();
  wait_while_busy();
  if (hooks_.delete_temp_files) hooks_.delete_temp_files();
  return 1;
}
