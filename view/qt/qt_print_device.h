/*
 * Adapts a Qt printer to the PrintDevice interface, so a print job can ask for its measures, open
 * and close document and pages, and draw, with each call handed on to one PrinterCanvas.
 */
#pragma once
// The printer a print job draws on: a QPrinter through the page canvas.

#include <QPrinter>

#include "platform/qt/printer_canvas.h"
#include "view/print_job.h"

namespace view {

class QtPrintDevice : public PrintDevice {
 public:
  // The printer stays the caller's, as a QPrinter cannot be copied; keep it alive while the device
  // is in use.
  explicit QtPrintDevice(QPrinter& printer) : canvas_(printer) {}
  int HorizontalDpi() override { return canvas_.HorizontalDpi(); }
  int VerticalDpi() override { return canvas_.VerticalDpi(); }
  platform::Size PagePixels() override { return canvas_.PagePixels(); }
  int StartDoc(const std::string& name) override { return canvas_.StartDoc(name); }
  int StartPage() override { return canvas_.StartPage(); }
  // Every page is drawn on this same canvas.
  platform::Canvas& Page() override { return canvas_; }
  int EndPage() override { return canvas_.EndPage(); }
  int EndDoc() override { return canvas_.EndDoc(); }

 private:
  platform::qt::PrinterCanvas canvas_;
};

}  // namespace view
