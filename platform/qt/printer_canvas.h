#pragma once
// A printer's pages as a Canvas: each page is drawn through the printer's painter as lines,
// shapes and texts, in the printer's pixels from the paintable area's corner. A PDF file gets
// a vector page whose words can be found. The printer's own copy count stays 1: a print job
// repeats its pages itself.

#include <memory>
#include <string>

#include "platform/qt/painter_canvas.h"

class QPainter;
class QPrinter;

namespace platform::qt {

class PrinterCanvas : public QPainterCanvas {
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
