#include "app/sheet_windows.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>

#include "app/main_frame.h"
#include "app/sheet_image.h"
#include "app/sheet_window.h"
#include "kb/message_boxes.h"

namespace {
constexpr int kMessageTooManySheets = 15;
constexpr int kUnit = 1024;
// A new sheet window's size when the sheet does not give one: room to see a circuit.
constexpr int kDefaultChildWidth = 640, kDefaultChildHeight = 480;
}  // namespace

bool ProgramSheetWindows::OpenSheetWindow(SheetWindowInfo& info) {
  auto* widget = new SheetWindow(-1, *this);
  const int index = frame_->RegisterViewWindow(widget);
  if (index < 0) {
    delete widget;
    return false;
  }
  widget->SetSheetRow(index);
  info.sheet = index;
  QMdiSubWindow* child = frame_->MdiArea()->addSubWindow(widget);
  child->setWindowTitle(QString::fromStdString(info.title));
  child->setAttribute(Qt::WA_DeleteOnClose);
  const int width = info.width > 0 ? info.width / kUnit : kDefaultChildWidth;
  const int height = info.height > 0 ? info.height / kUnit : kDefaultChildHeight;
  child->resize(width, height);
  child->show();
  Window& window = windows_[index];
  window.info = info;
  window.child = child;
  window.widget = widget;
  // The sheet's window size is what the widget shows; it follows every resize.
  window.info.width = widget->width() * kUnit;
  window.info.height = widget->height() * kUnit;
  QObject::connect(widget, &SheetWindow::Resized, frame_, [this, index](int w, int h) {
    auto it = windows_.find(index);
    if (it == windows_.end()) return;
    it->second.info.width = w * kUnit;
    it->second.info.height = h * kUnit;
  });
  QObject::connect(child, &QObject::destroyed, frame_, [this, index] {
    windows_.erase(index);
    frame_->CloseSheetWindows(index);
  });
  return true;
}

SheetWindowInfo* ProgramSheetWindows::GetSheetWindowInfo(int sheet) {
  auto it = windows_.find(sheet);
  return it == windows_.end() ? nullptr : &it->second.info;
}

int ProgramSheetWindows::ApplySheetWindowInfo(SheetWindowInfo* info) {
  if (info == nullptr) return 0;
  auto it = windows_.find(info->sheet);
  if (it == windows_.end()) return 0;
  if (&it->second.info != info) it->second.info = *info;
  it->second.widget->update();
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
  SheetWindow* widget = Widget(sheet);
  // A repaint from inside the paint would paint into the paint; that paint shows it anyway.
  if (widget == nullptr || widget->Painting()) return;
  if (update_now && !SheetWindow::AnyPainting()) {
    widget->repaint();
  } else {
    widget->update();
  }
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

void ProgramSheetWindows::ReportTooManySheets() { ShowMessageById(kMessageTooManySheets, 0, 1); }

void ProgramSheetWindows::Paint(int sheet_row, QPainter& painter, const QRect& area) {
  const SheetWindowInfo* info = GetSheetWindowInfo(sheet_row);
  if (info == nullptr) {
    painter.fillRect(area, Qt::white);
    return;
  }
  painter.drawImage(0, 0, PaintSheetImage(sheet_row, *info, area.width(), area.height()));
}

SheetWindow* ProgramSheetWindows::Widget(int sheet) const {
  auto it = windows_.find(sheet);
  return it == windows_.end() ? nullptr : it->second.widget;
}
