/*
 * Runs a print job through one QPainter, created in StartDoc and lent to the base canvas until
 * EndDoc takes it back. The calls go StartDoc, StartPage before each page is drawn, then EndDoc.
 * Drawing before StartDoc has attached a painter has no effect.
 */
#include "platform/qt/printer_canvas.h"

#include <QPainter>
#include <QPrinter>

namespace platform::qt {
namespace {

QSize PaintablePixels(QPrinter& printer) {
  const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  return area.isValid() ? area.size() : QSize(1, 1);
}

}  // namespace

PrinterCanvas::PrinterCanvas(QPrinter& printer)
    : QPainterCanvas({PaintablePixels(printer).width(), PaintablePixels(printer).height()}),
      printer_(printer) {
  printer_.setCopyCount(1);
}

// painter_ is destroyed before the base class part, so the base's borrowed pointer is cleared
// first.
PrinterCanvas::~PrinterCanvas() {
  Attach(nullptr);
  if (painter_ != nullptr && painter_->isActive()) painter_->end();
}

int PrinterCanvas::HorizontalDpi() const { return printer_.resolution(); }
int PrinterCanvas::VerticalDpi() const { return printer_.resolution(); }
Size PrinterCanvas::PagePixels() const { return SurfaceSize(); }

int PrinterCanvas::StartDoc(const std::string& name) {
  printer_.setDocName(QString::fromStdString(name));
  painter_ = std::make_unique<QPainter>();
  first_page_ = true;
  if (!painter_->begin(&printer_)) return -1;
  Attach(painter_.get());
  return 1;
}

int PrinterCanvas::StartPage() {
  if (painter_ == nullptr || !painter_->isActive()) return -1;
  // begin() already opened the first page, so a newPage() there would put a blank sheet in front.
  if (!first_page_ && !printer_.newPage()) return -1;
  first_page_ = false;
  ClearClip();
  return 1;
}

int PrinterCanvas::EndPage() { return painter_ != nullptr && painter_->isActive() ? 1 : -1; }

int PrinterCanvas::EndDoc() {
  if (painter_ == nullptr) return -1;
  Attach(nullptr);
  const bool ended = painter_->end();
  painter_.reset();
  return ended ? 1 : -1;
}

}  // namespace platform::qt
