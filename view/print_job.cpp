/*
 * Prints a sheet or a picture as a grid of pages. RunPrintJob has the layout worked out, opens the
 * document and then walks the sets, the page rows, the page columns and the repeats of a page,
 * preparing the program-wide paint state afresh for each one. The device's latest result steers
 * the loops: a value under 1 ends them, as does a cancel in the progress window. Once opened, the
 * document is closed on both of those ways too, before a failure is put into words.
 */
#include "view/print_job.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kb/draw_primitive.h"
#include "view/paint_state_hold.h"
#include "view/picture_copies.h"
#include "view/primitive_drawer.h"
#include "view/sheet_painter.h"

namespace view {
namespace {

constexpr double kInchesPerMillimetreTimes10 = 0.39370078740157477;  // per 10 mm
constexpr int kPrintErrorFormat = 9;
constexpr int kPrintReasonOther = 10;

int MarginShift(double margin_mm, int dpi) {
  // The shift is negative for a positive margin. 10 mm at 300 dpi gives -40314 and then -120942,
  // which is about 118 printer pixels times 1024.
  const int inch_units = static_cast<int>(-(margin_mm * 10240) * kInchesPerMillimetreTimes10);
  return static_cast<int>(inch_units * dpi * 0.01);
}

}  // namespace

int HeldScalePercent(int percent, double min_zoom, double max_zoom) {
  const int low = std::max(1, static_cast<int>(std::lround(min_zoom * 100)));
  // The upper limit is kept from falling under the lower one, as std::clamp needs; limits of 0 and
  // 0 hold every percentage at 1.
  const int high = std::max(low, static_cast<int>(std::lround(max_zoom * 100)));
  return std::clamp(percent, low, high);
}

bool ComputePrintLayout(int horizontal_dpi, int vertical_dpi, platform::Size page,
                        const PrintSettings& settings, std::int64_t right, std::int64_t bottom,
                        PrintLayout* layout) {
  if (horizontal_dpi <= 0 || vertical_dpi <= 0) return false;
  const double scale = std::max(1, settings.scale_percent) * 0.01;
  PrintLayout l;
  l.units_per_pixel = std::max(1, static_cast<int>(102400 / scale / horizontal_dpi));
  l.printable_width = std::int64_t{page.cx} * 199 / 200;
  l.printable_height = std::int64_t{page.cy} * 199 / 200;
  if (l.printable_width < 1 || l.printable_height < 1) return false;
  const int d = std::min(horizontal_dpi, vertical_dpi);
  // At 300 dpi, 100 % and 2388 printable pixels this is 815104 units; at 50 % it doubles. A step
  // of 0 would keep the page loops in RunPrintJob from ending.
  l.step_x = std::max<std::int64_t>(
      1, static_cast<std::int64_t>(static_cast<double>(l.printable_width * 1024) / (d * 0.01) /
                                   scale));
  l.step_y = std::max<std::int64_t>(
      1, static_cast<std::int64_t>(static_cast<double>(l.printable_height * 1024) / (d * 0.01) /
                                   scale));
  // An empty sheet still gets a page.
  const std::int64_t width = std::max<std::int64_t>(right, 1024);
  const std::int64_t height = std::max<std::int64_t>(bottom, 1024);
  // Turned by 90 degrees the sheet's height runs across the pages and its width down them.
  l.width = settings.rotate ? height : width;
  l.height = settings.rotate ? width : height;
  l.origin_shift_x = MarginShift(settings.left_margin_mm, d);
  l.origin_shift_y = MarginShift(settings.top_margin_mm, d);
  *layout = l;
  return true;
}

std::string PrintErrorText(int code, const std::function<const char*(int entry)>& texts) {
  const auto text = [&](int entry) -> std::string {
    const char* t = texts ? texts(entry) : nullptr;
    return t != nullptr ? t : "(...)";
  };
  int reason = kPrintReasonOther;
  if (code == -2) reason = 11;
  if (code == -3) reason = 12;
  if (code == -4) reason = 13;
  if (code == -5) reason = 14;
  const std::string format = text(kPrintErrorFormat), why = text(reason);
  // The format takes one text; anything else is shown as it is, followed by the reason.
  const std::size_t at = format.find("%s");
  if (at == std::string::npos || format.find('%', at + 2) != std::string::npos)
    return format + " " + why;
  return format.substr(0, at) + why + format.substr(at + 2);
}

int RunPrintJob(const PrintJobRequest& request) {
  PrintDevice* device = request.device;
  if (device == nullptr) return 0;
  const int dpi_x = device->HorizontalDpi(), dpi_y = device->VerticalDpi();
  PrintLayout layout;
  if (!ComputePrintLayout(dpi_x, dpi_y, device->PagePixels(), request.settings,
                          request.extent.right, request.extent.bottom, &layout))
    return 0;
  const PrintSettings& s = request.settings;
  int last = device->StartDoc(request.document_name);
  if (last <= 0) {
    if (request.show_error) request.show_error(PrintErrorText(last, request.texts));
    return 0;
  }
  const int copies = std::max(1, s.copies);
  // Three copies of pages 1 and 2 come out as 1 2 1 2 1 2 when collated and as 1 1 1 2 2 2
  // otherwise.
  const int set_repeats = s.collate ? copies : 1, page_repeats = s.collate ? 1 : copies;
  bool stop = false;  // cancelled in the progress window: no message
  {
    // Has to come before the print widths and page states are changed; its block ends ahead of
    // EndDoc and the last error box.
    PaintStateHold hold;
    GetSymbolPaintOptions().print_min_width = dpi_x / 100;
    GetSymbolPaintOptions().print_width_factor = std::max(1, dpi_x / 100);
    if (request.progress != nullptr) {
      // An upper bound: a height of 2048 with steps of 1024 counts 3 rows where the loop prints 2.
      const std::int64_t pages =
          (layout.height / layout.step_y + 1) * (layout.width / layout.step_x + 1);
      request.progress->SetRange(std::max(1, request.component_count) * pages * copies);
      request.progress->SetPosition(0);
    }
    const double scale = std::max(1, s.scale_percent) * 0.01;
    for (int set = 0; set < set_repeats && last >= 1 && !stop; ++set) {
      for (std::int64_t y = 0; y < layout.height && last >= 1 && !stop; y += layout.step_y) {
        for (std::int64_t x = 0; x < layout.width && last >= 1 && !stop; x += layout.step_x) {
          for (int r = 0; r < page_repeats && last >= 1; ++r) {
            if (request.progress != nullptr && !request.progress->KeepGoing()) {
              stop = true;
              break;
            }
            last = device->StartPage();
            if (last < 1) break;
            platform::Canvas& page = device->Page();
            ResetPaintState();
            SetDrawTarget(kDrawTargetOther);
            PaintState& state = GetPaintState();
            state.drawing = &page;
            state.printing = true;
            state.units_per_pixel = layout.units_per_pixel;
            state.origin_shift_x = layout.origin_shift_x;
            state.origin_shift_y = layout.origin_shift_y;
            if (s.rotate) state.page_rotation_height = static_cast<int>(request.extent.right);
            // Mirroring goes by the sheet as it lies after turning: one 2000 wide and 1000 high
            // gets a mirror width of 1000 when turned.
            if (s.mirror)
              state.page_mirror_width =
                  static_cast<int>(s.rotate ? request.extent.bottom : request.extent.right);
            state.page_offset_x = static_cast<int>(x);
            state.page_offset_y = static_cast<int>(y);
            if (request.picture != nullptr) {
              // Picture pixels a millimetre, divided by the scale so the margin keeps its size on
              // paper: 10 mm are 39.37 pixels at 100 % and 78.74 at 50 %.
              const double mm = 10 * kInchesPerMillimetreTimes10 / scale;
              DrawPicturePart(page, *request.picture,
                              static_cast<double>(x) / 1024 - s.left_margin_mm * mm,
                              static_cast<double>(y) / 1024 - s.top_margin_mm * mm,
                              1024.0 / layout.units_per_pixel);
            } else {
              // Drawn first, so the sheet's layers lie over it.
              if (request.overlay != nullptr) DrawSymbolPrimitives(*request.overlay);
              PaintSheetLayers(
                  request.sheet_row, static_cast<int>(x), static_cast<int>(y), static_cast<int>(x),
                  static_cast<int>(y), kPaintModePrint, [&](int) {
                    return request.progress == nullptr || request.progress->KeepGoing() ? 1 : 0;
                  });
            }
            // Comes before EndPage and the reset: the saved font is held in the paint state and
            // belongs to this page's canvas.
            RestoreSavedObjects();
            last = device->EndPage();
            ResetPaintState();
          }
        }
      }
    }
  }
  device->EndDoc();
  // A cancel leaves last above 0 and so shows no message, like a stop by the program (-2).
  if (last < 0 && last != -2 && request.show_error)
    request.show_error(PrintErrorText(last, request.texts));
  return last > 0 && !stop ? 1 : 0;
}

}  // namespace view
