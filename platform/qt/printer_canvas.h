#pragma once
// A printer's pages as a Canvas: each page is painted into an image at the printer's
// resolution, the whole page, and handed to the printer when the page ends. The printer's
// own copy count stays 1: a print job repeats its pages itself.

#include <memory>
#include <string>

#include "platform/qt/qimage_canvas.h"

class QPainter;
class QPrinter;

namespace platform::qt {

class PrinterCanvas : public QImageCanvas {
 public:
  // The canvas has the size of the printer's paintable area in device pixels.
  explicit PrinterCanvas(QPrinter& printer);
  ~PrinterCanvas() override;

  int HorizontalDpi() const;
  int VerticalDpi() const;
  Size PagePixels() const;

  // Spooler-style results: 1 done, -1 failed (the printer would not start, take a page or
  // finish).
  int StartDoc(const std::string& name);
  int StartPage();
  int EndPage();
  int EndDoc();

 private:
  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;
  bool first_page_ = true;
};

}  // namespace platform::qt
