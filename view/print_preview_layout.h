#pragma once
// The print dialog's arithmetic: the scale that fits a sheet on the printer's page, and the
// page preview's rectangle, drawing scale and n × n page tiles. Products are 64-bit, the
// printer's dpi / 100 is a real, and a page or sheet side under 1 shows nothing.

#include <cstdint>

#include "platform/canvas.h"

namespace view {

// What the preview and the fit need of the printer.
struct PrinterMetrics {
  int dpi_x = 0, dpi_y = 0;
  platform::Size page;  // printable area, device pixels
};

// The scale in percent that fits a sheet of `width` × `height` drawing units on 99.5 % of the
// page (its sides swapped when turned); 0 when nothing can be worked out.
int FitScalePercent(const PrinterMetrics& printer, std::int64_t width, std::int64_t height,
                    bool rotate);

struct PrintPreviewLayout {
  platform::Rect page;             // in the frame, pixels
  std::int64_t tiles = 1;          // n: the preview shows n × n pages
  int units_per_pixel = 0;         // drawing units a preview pixel
  int margin_x = 0, margin_y = 0;  // origin shift of the margins, preview pixels
};

// The page rectangle in a frame of `frame` pixels and what the sheet of `width` × `height`
// drawing units at `scale_percent` needs; false when the page or the frame is under a pixel.
bool ComputePrintPreview(const PrinterMetrics& printer, platform::Size frame, int scale_percent,
                         std::int64_t width, std::int64_t height, bool rotate,
                         double left_margin_mm, double top_margin_mm, PrintPreviewLayout* layout);

}  // namespace view
