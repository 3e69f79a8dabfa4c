#pragma once
// Printing a sheet (or a picture document) as a grid of pages on a printer device: the page
// steps from the printable area, the dpi and the scale, copies collated or not, margins,
// the turned and mirrored layouts, a progress window that can cancel, and the spooler's
// error codes put into words. The printer is an interface so that tests script it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "view/tiff_export.h"

struct DrawPrimitive;

namespace view {

// A printer as a job sees it. Page results follow the spooler: above 0 done; -1 general
// error, -2 stopped by the program, -3 stopped by the user, -4 out of disk, -5 out of memory.
class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  virtual int HorizontalDpi() = 0;
  virtual int VerticalDpi() = 0;
  virtual platform::Size PagePixels() = 0;
  virtual int StartDoc(const std::string& name) = 0;
  virtual int StartPage() = 0;
  // Where the current page is drawn.
  virtual platform::Canvas& Page() = 0;
  virtual int EndPage() = 0;
  virtual int EndDoc() = 0;
};

// What the print dialog chose.
struct PrintSettings {
  int scale_percent = 100;
  int copies = 1;
  bool collate = false;
  double left_margin_mm = 0, top_margin_mm = 0;
  bool rotate = false;
  bool mirror = false;
};

// Scale percentages outside the document's zoom limits are held in them (and at least 1).
int HeldScalePercent(int percent, double min_zoom, double max_zoom);

struct PrintLayout {
  int units_per_pixel = 0;                                 // drawing units a printer pixel
  std::int64_t printable_width = 0, printable_height = 0;  // pixels, 99.5 % of the page
  std::int64_t step_x = 0, step_y = 0;         // drawing units a page covers, at least 1
  std::int64_t width = 0, height = 0;          // what the page loops run to (swapped when turned)
  int origin_shift_x = 0, origin_shift_y = 0;  // the margins, drawing units
};

// The layout for a sheet reaching to (right, bottom) drawing units; false for a dpi or
// printable area under 1.
bool ComputePrintLayout(int horizontal_dpi, int vertical_dpi, platform::Size page,
                        const PrintSettings& settings, std::int64_t right, std::int64_t bottom,
                        PrintLayout* layout);

// The print-error text for a spooler code: entry 9 formatted with the reason (10 any other
// code, 11 for -2, 12 for -3, 13 for -4, 14 for -5); a missing entry shows "(...)".
std::string PrintErrorText(int code, const std::function<const char*(int entry)>& texts);

struct PrintJobRequest {
  int sheet_row = 0;
  std::string document_name;
  DrawingExtent extent;  // the objects on shown layers
  PrintSettings settings;
  PrintDevice* device = nullptr;
  OutputProgress* progress = nullptr;  // also lets the painter's callback cancel
  DrawPrimitive* overlay = nullptr;
  platform::Canvas* picture = nullptr;          // a picture document's bitmap
  int component_count = 1;                      // for the progress range
  std::function<const char*(int entry)> texts;  // the print-error texts
  // Shows the error box (the program's message box, flags 257).
  std::function<void(const std::string& text)> show_error;
};

// Prints. 1 when the last page call succeeded; 0 on failure or cancel. The drawing state,
// draw target and print widths are as before on every way out.
int RunPrintJob(const PrintJobRequest& request);

}  // namespace view
