#pragma once
// Exporting a sheet as a 24-bit TIFF image through the image library: the image's size from
// the sheet's extent and the resolution, the sheet painted strip by strip (about 500,000
// pixels a strip, in tiles where a strip is wider than a memory surface may be) and handed
// over row by row. The image goes to a temporary file beside the target that replaces it only
// when every row and the closing reached the disk: a failed or cancelled export leaves the old
// file byte for byte.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

struct DrawPrimitive;

namespace view {

inline constexpr int kTiffMinResolution = 50;
inline constexpr int kTiffMaxResolution = 600;
inline constexpr int kTiffDefaultResolution = 100;
inline constexpr std::int64_t kTiffStripPixels = 500000;
// Memory surfaces are at most this wide: wider strips are painted in tiles.
inline constexpr int kTiffMaxTileWidth = 32767;
inline constexpr int kMessageCannotCreateImage = 611;

// An extent in drawing units (1/1024 grid unit).
struct DrawingExtent {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

struct TiffGeometry {
  std::int64_t units_per_pixel = 0;    // t = 102,400 / resolution
  std::int64_t left = 0, top = 0;      // drawing units of the image's corner
  std::int64_t width = 0, height = 0;  // pixels, at least 1
  std::int64_t strip_rows = 0;         // rows a strip, at least 1, at most the height
};

// The image for `extent` at `resolution` dpi; false when the resolution gives no units per
// pixel. Right and bottom are at least 1,024; a left past the right (or top past the bottom)
// counts from 0.
bool ComputeTiffGeometry(const DrawingExtent& extent, int resolution, TiffGeometry* geometry);

// The default file name for a sheet title: its last path part with the extension made "tif".
std::string TiffFileNameFor(const std::string& title);

// True when `path` can be written, without emptying a file that is there.
bool CanWriteFileInPlace(const std::string& path);

// What the export shows while it runs: a progress bar and a way to cancel.
class OutputProgress {
 public:
  virtual ~OutputProgress() = default;
  virtual void SetRange(std::int64_t count) = 0;
  virtual void SetPosition(std::int64_t position) = 0;
  // Lets the progress window work; false once the user cancelled.
  virtual bool KeepGoing() = 0;
};

enum class TiffExportResult {
  kWritten,
  kCancelled,   // the old file stays
  kFailed,      // a row or the closing did not reach the file; the old file stays
  kNoLibrary,   // reported with the library's path
  kCannotOpen,  // message 611
  kNoSize,
};

struct TiffExportRequest {
  int sheet_row = 0;
  DrawingExtent extent;
  int resolution = kTiffDefaultResolution;
  std::string description;
  std::string path;
  std::string library_path;
  platform::Canvas* reference = nullptr;  // makes the strip surfaces
  OutputProgress* progress = nullptr;
  DrawPrimitive* overlay = nullptr;     // a view's overlay picture, drawn first
  platform::Canvas* picture = nullptr;  // a picture document's bitmap, drawn instead of the sheet
  double left_margin_mm = 0, top_margin_mm = 0;  // the print margins, for pictures
};

// Runs the export. The drawing state, draw target and print widths are as before on every
// way out; messages name what failed.
TiffExportResult ExportSheetToTiff(const TiffExportRequest& request);

}  // namespace view
