/*
 * Creates, tracks and closes the MDI child windows that show sheets, with one table entry per
 * sheet index for the child, its view, its document and its window record. Opening builds the
 * document first, because it supplies the index the rest is filed under. Closing is driven by Qt:
 * the child closes, its view is destroyed, and the view's destroyed signal removes the entry
 * together with the document.
 */
#include "app/sheet_windows.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "app/main_frame.h"
#include "app/sheet_paint_scope.h"
#include "app/sheet_view.h"
#include "kb/message_boxes.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/view_windows.h"
#include "view/symbol_bitmap_cache.h"

namespace {
constexpr int kMessageTooManySheets = 15;
// Window records count in 1/1024 pixel and Qt in whole pixels: a width of 655360 is 640 pixels.
constexpr int kUnit = 1024;
// A new sheet window's size when the sheet does not give one: room to see a circuit.
constexpr int kDefaultChildWidth = 640, kDefaultChildHeight = 480;
}  // namespace

ProgramSheetWindows::ProgramSheetWindows(CMainFrame* frame) : frame_(frame) {}

ProgramSheetWindows::~ProgramSheetWindows() {
  // Windows still open go before their documents; their table entries with them.
  while (!windows_.empty()) {
    auto it = windows_.begin();
    QMdiSubWindow* child = it->second.child;
    // Without this, deleting the child would run the handler set in OpenSheetWindow, which erases
    // the entry that the iterator still needs below.
    QObject::disconnect(it->second.view, nullptr, frame_, nullptr);
    delete child;
    frame_->CloseSheetWindows(it->first);
    windows_.erase(it);
  }
}

bool ProgramSheetWindows::OpenSheetWindow(SheetWindowInfo& info) {
  auto document = std::make_unique<CKestraneDoc>();
  // The document takes its index in the frame's table; that index is the sheet's row.
  document->OnNewDocument(&info);
  const int index = info.sheet;
  // No index means no row in the frame's table; the document is freed on return and no window has
  // been made yet.
  if (index <= 0) return false;
  auto* view = new SheetView(document.get());
  view->setObjectName("SheetView");
  QMdiSubWindow* child = frame_->MdiArea()->addSubWindow(view);
  child->setWindowTitle(QString::fromStdString(info.title));
  // Closing must destroy the child and its view, since the entry is only removed when the view
  // goes.
  child->setAttribute(Qt::WA_DeleteOnClose);
  const int width = info.width > 0 ? info.width / kUnit : kDefaultChildWidth;
  const int height = info.height > 0 ? info.height / kUnit : kDefaultChildHeight;
  child->resize(width, height);
  // Zoom and scroll position are set before show and OnInitialUpdate, so the view does not start
  // from other values.
  FramePlacement& placement = view->GetFramePlacement();
  placement.zoom = info.zoom;
  placement.scroll_x = info.scroll_x;
  placement.scroll_y = info.scroll_y;
  child->show();
  view->OnInitialUpdate(&info);
  Window& window = windows_[index];
  window.info = info;
  window.child = child;
  window.view = view;
  window.document = std::move(document);
  QObject::connect(view, &QObject::destroyed, frame_, [this, index] {
    // The view has left its document: the document and its table entry go now.
    windows_.erase(index);
    frame_->CloseSheetWindows(index);
  });
  return true;
}

SheetWindowInfo* ProgramSheetWindows::GetSheetWindowInfo(int sheet) {
  auto it = windows_.find(sheet);
  if (it == windows_.end()) return nullptr;
  // The record follows what the view shows: its client size, zoom and scroll position.
  SheetWindowInfo& info = it->second.info;
  SheetView* view = it->second.view;
  // A viewport 640 pixels wide is recorded as 655360. The pointer returned leads into the table
  // and ends with the entry.
  info.width = view->viewport()->width() * kUnit;
  info.height = view->viewport()->height() * kUnit;
  const FramePlacement& placement = view->GetFramePlacement();
  info.zoom = placement.zoom;
  info.scroll_x = placement.scroll_x;
  info.scroll_y = placement.scroll_y;
  return &info;
}

int ProgramSheetWindows::ApplySheetWindowInfo(SheetWindowInfo* info) {
  if (info == nullptr) return 0;
  auto it = windows_.find(info->sheet);
  if (it == windows_.end()) return 0;
  // The caller may hand back the very record GetSheetWindowInfo returned, already changed in
  // place; then there is nothing to copy.
  if (&it->second.info != info) it->second.info = *info;
  it->second.view->ApplyWindowInfo(it->second.info);
  it->second.view->InvalidateAll(false);
  return 1;
}

int ProgramSheetWindows::ActivateSheetWindow(int sheet) {
  auto it = windows_.find(sheet);
  if (it == windows_.end()) return 0;
  frame_->MdiArea()->setActiveSubWindow(it->second.child);
  return 1;
}

int ProgramSheetWindows::CloseSheetWindows(int sheet) {
  auto it = windows_.find(sheet);
  if (it == windows_.end()) return 0;
  // The result says that the window was asked to close, not that its entry is gone.
  it->second.child->close();
  return 1;
}

int ProgramSheetWindows::GetActiveSheet() {
  QMdiSubWindow* active = frame_->MdiArea()->activeSubWindow();
  for (const auto& [sheet, window] : windows_) {
    if (window.child == active) return sheet;
  }
  return 0;
}

void ProgramSheetWindows::RedrawSheetViews(int sheet, bool update_now) {
  // A repaint from inside a paint would paint into that paint; a later paint shows it.
  ::RedrawSheetViews(sheet, update_now && !SheetPaintScope::AnyPainting());
}

int ProgramSheetWindows::AvailableScreenWidth() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry().width() * kUnit
                           : SheetWindowLayer::AvailableScreenWidth();
}

void ProgramSheetWindows::MainClientSize(int* width, int* height) {
  *width = frame_->MdiArea()->width();
  *height = frame_->MdiArea()->height();
}

int ProgramSheetWindows::FrameExtraWidth() { return GetFrameExtraWidth(); }

int ProgramSheetWindows::FrameExtraHeight() { return GetFrameExtraHeight(); }

void ProgramSheetWindows::ReportTooManySheets() { ShowMessageById(kMessageTooManySheets, 0, 1); }

void ProgramSheetWindows::RemoveSymbolBitmaps(int sheet, const std::string& path) {
  ::RemoveSymbolBitmaps(sheet, path.c_str());
}

SheetView* ProgramSheetWindows::View(int sheet) const {
  auto it = windows_.find(sheet);
  return it == windows_.end() ? nullptr : it->second.view;
}
