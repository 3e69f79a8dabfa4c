#include "view/print_preview_layout.h"

#include <algorithm>
#include <cmath>

namespace view {
namespace {

constexpr double kInchesPerTenMillimetres = 0.3937;

struct Printable {
  std::int64_t width = 0, height = 0;
  double dots = 0;  // the smaller dpi / 100
};

bool PrintableOf(const PrinterMetrics& printer, bool rotate, Printable* p) {
  p->width = std::int64_t{printer.page.cx} * 199 / 200;
  p->height = std::int64_t{printer.page.cy} * 199 / 200;
  if (rotate) std::swap(p->width, p->height);
  p->dots = std::min(printer.dpi_x, printer.dpi_y) / 100.0;
  return p->width >= 1 && p->height >= 1 && p->dots > 0;
}

}  // namespace

int FitScalePercent(const PrinterMetrics& printer, std::int64_t width, std::int64_t height,
                    bool rotate) {
  Printable p;
  if (!PrintableOf(printer, rotate, &p) || width < 1 || height < 1) return 0;
  const double across = static_cast<double>(p.width * 102400) / static_cast<double>(width);
  const double down = static_cast<double>(p.height * 102400) / static_cast<double>(height);
  return static_cast<int>(std::min(across, down) / p.dots);
}

bool ComputePrintPreview(const PrinterMetrics& printer, platform::Size frame, int scale_percent,
                         std::int64_t width, std::int64_t height, bool rotate,
                         double left_margin_mm, double top_margin_mm, PrintPreviewLayout* layout) {
  Printable p;
  // The page's pixels as it lies; turning moves the sheet on it, not the paper.
  if (!PrintableOf(printer, false, &p)) return false;
  const std::int64_t side = std::min(frame.cx, frame.cy);
  const std::int64_t longest = std::max(p.width, p.height);
  const std::int64_t page_w = side * p.width / longest - 10;
  const std::int64_t page_h = side * p.height / longest - 10;
  if (page_w < 1 || page_h < 1) return false;
  PrintPreviewLayout l;
  const int left = static_cast<int>((frame.cx - page_w) / 2);
  const int top = static_cast<int>((frame.cy - page_h) / 2);
  l.page = {left, top, left + static_cast<int>(page_w), top + static_cast<int>(page_h)};
  const double s = std::max(1, scale_percent) / 100.0;
  // The page in hundredths of an inch.
  const double inch_w = p.width / p.dots, inch_h = p.height / p.dots;
  const double scale = std::max(inch_w / s * 1024 / page_w, inch_h / s * 1024 / page_h);
  const std::int64_t w = std::max<std::int64_t>(1, rotate ? height : width);
  const std::int64_t h = std::max<std::int64_t>(1, rotate ? width : height);
  const std::int64_t n_x = static_cast<std::int64_t>(w * s / 1024 / inch_w) + 1;
  const std::int64_t n_y = static_cast<std::int64_t>(h * s / 1024 / inch_h) + 1;
  // Each tile at least a pixel: more tiles than the page is wide show nothing more.
  l.tiles = std::clamp<std::int64_t>(std::max(n_x, n_y), 1, page_w);
  l.units_per_pixel = static_cast<int>(std::clamp<double>(scale * l.tiles, 1, INT32_MAX));
  // Margins on paper (hundredths of an inch) as pixels of one of the n tiles.
  const double tiles = static_cast<double>(l.tiles);
  l.margin_x =
      static_cast<int>(left_margin_mm * 10 * kInchesPerTenMillimetres * page_w / inch_w / tiles);
  l.margin_y =
      static_cast<int>(top_margin_mm * 10 * kInchesPerTenMillimetres * page_h / inch_h / tiles);
  *layout = l;
  return true;
}

}  // namespace view
