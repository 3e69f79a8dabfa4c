/*
 * Renders a sheet, or a picture given in its place, into an image file through a library loaded at
 * run time. The geometry splits the image into horizontal strips, and each strip is painted in
 * tiles from left to right on one reused canvas. The tiles' pixels are gathered in a strip buffer,
 * converted to RGB and handed to the library row by row from the top. All output goes to a
 * temporary file that is renamed over the target only after every step and the close succeeded, so
 * a failed or cancelled export leaves the old file as it was.
 */
#include "view/tiff_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/error_report.h"
#include "kb/message_boxes.h"
#include "platform/message_box.h"
#include "kb/draw_primitive.h"
#include "platform/atomic_file.h"
#include "platform/dynamic_library.h"
#include "platform/marrowind/marrowind.h"
#include "view/paint_state_hold.h"
#include "view/picture_copies.h"
#include "view/primitive_drawer.h"
#include "view/sheet_painter.h"

namespace view {
namespace {

// Divided by the resolution in pixels per inch, this gives the drawing units per pixel.
constexpr std::int64_t kUnitsPerInchAtFullScale = 102400;

// The five entries of the image library, bound for one export and freed after it.
class TiffLibrary {
 public:
  // True only when all five entries were found, so a caller can use the pointers without testing
  // them. They are valid only while this object lives.
  bool Load(const std::string& path) {
    library_ = platform::DynamicLibrary::Open(path);
    if (!library_.is_open()) return false;
    open_ = library_.Symbol<OpenTIFFFunction>("OpenTIFF");
    resolution_ = library_.Symbol<SetTIFFResolutionFunction>("SetTIFFResolution");
    description_ = library_.Symbol<SetTIFFDescriptionFunction>("SetTIFFDescription");
    scanline_ = library_.Symbol<WriteTIFFScanlineFunction>("WriteTIFFScanline");
    close_ = library_.Symbol<CloseTIFFFunction>("CloseTIFF");
    return open_ && resolution_ && description_ && scanline_ && close_;
  }
  OpenTIFFFunction open_ = nullptr;
  SetTIFFResolutionFunction resolution_ = nullptr;
  SetTIFFDescriptionFunction description_ = nullptr;
  WriteTIFFScanlineFunction scanline_ = nullptr;
  CloseTIFFFunction close_ = nullptr;

 private:
  platform::DynamicLibrary library_;
};

// The temporary file the image is written to, beside the target; removed unless it replaced
// the target.
class TemporaryBeside {
 public:
  // An empty path() afterwards is the sign of failure, whether the file could not be created or
  // its permissions could not be set. Being in the target's directory keeps the later rename
  // within one file system.
  explicit TemporaryBeside(const std::string& target) : target_(target) {
    std::string name = target + ".XXXXXX";
    // mkstemp writes the name it chose over the X characters in name.
    const int fd = ::mkstemp(name.data());
    if (fd >= 0) {
      // The image takes the permissions of the file it replaces, or a new file's, as the
      // program's other exports do: not the temporary's private ones.
      const bool mode_set = ::fchmod(fd, platform::FileModeForReplacing(target)) == 0;
      ::close(fd);
      if (mode_set)
        path_ = name;
      else
        std::remove(name.c_str());
    }
  }
  ~TemporaryBeside() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  TemporaryBeside(const TemporaryBeside&) = delete;
  TemporaryBeside& operator=(const TemporaryBeside&) = delete;
  const std::string& path() const { return path_; }
  // After a successful rename the path is cleared, so the destructor has nothing to remove. On
  // failure it stays set and the temporary is deleted.
  bool ReplaceTarget() {
    if (path_.empty() || std::rename(path_.c_str(), target_.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  std::string target_;
  std::string path_;
};

// A colour holds red in its lowest byte, while the row needs red first: 0x00FF8000 becomes the
// bytes 0x00, 0x80, 0xFF.
void RowToRgb(const platform::ColorRef* pixels, std::int64_t width, unsigned char* rgb) {
  for (std::int64_t x = 0; x < width; ++x) {
    const platform::ColorRef c = pixels[x];
    rgb[3 * x] = static_cast<unsigned char>(c & 0xFF);
    rgb[3 * x + 1] = static_cast<unsigned char>((c >> 8) & 0xFF);
    rgb[3 * x + 2] = static_cast<unsigned char>((c >> 16) & 0xFF);
  }
}

// Turns millimetres into hundredths of an inch, dropping the fraction: 10 mm gives 39. At 102400
// units per inch one hundredth is 1024 units, the step the picture offsets are counted in.
int MarginPixels(double margin_mm) {
  return static_cast<int>(margin_mm * 10 * 0.39370078740157477);
}

}  // namespace

// Writes geometry only on success. A resolution of 0 or less fails, and so does one above 102400,
// where a pixel would be less than one unit.
bool ComputeTiffGeometry(const DrawingExtent& extent, int resolution, TiffGeometry* geometry) {
  if (resolution <= 0) return false;
  // Whole units only: 300 pixels per inch gives 341 units, and an extent 102400 units wide then
  // makes 300 pixels.
  const std::int64_t t = kUnitsPerInchAtFullScale / resolution;
  if (t <= 0) return false;
  // An empty or tiny extent still spans one grid unit. A left or top edge beyond the far edge
  // falls back to 0, so the sizes below cannot turn negative: left 2000 with right 500 becomes 0
  // to 1024.
  const std::int64_t right = std::max<std::int64_t>(extent.right, 1024);
  const std::int64_t bottom = std::max<std::int64_t>(extent.bottom, 1024);
  const std::int64_t left = right < extent.left ? 0 : extent.left;
  const std::int64_t top = bottom < extent.top ? 0 : extent.top;
  TiffGeometry g;
  g.units_per_pixel = t;
  g.left = left;
  g.top = top;
  // Under a pixel still makes a one-pixel image: a width of 0 would divide by zero below.
  g.width = std::max<std::int64_t>((right - left) / t, 1);
  g.height = std::max<std::int64_t>((bottom - top) / t, 1);
  // As many rows as fit into the strip's pixel budget, but at least one, and no more than the
  // image has. The clamp relies on the height being 1 or more.
  g.strip_rows = std::clamp<std::int64_t>(kTiffStripPixels / g.width, 1, g.height);
  *geometry = g;
  return true;
}

std::string TiffFileNameFor(const std::string& title) {
  const std::size_t slash = title.find_last_of("/\\");
  std::string name = slash == std::string::npos ? title : title.substr(slash + 1);
  // Searched after the directory is cut off, so a dot in a folder name does not count. Only the
  // last extension is replaced: "a/plan.v2.sch" gives "plan.v2.tif".
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name + ".tif";
  return name.substr(0, dot) + ".tif";
}

bool CanWriteFileInPlace(const std::string& path) {
  // This mode opens an existing file for writing without truncating it, so the test leaves its
  // contents intact.
  if (std::FILE* existing = std::fopen(path.c_str(), "r+b")) {
    std::fclose(existing);
    return true;
  }
  if (::access(path.c_str(), F_OK) == 0) return false;  // there, but not writable
  std::FILE* created = std::fopen(path.c_str(), "wb");
  if (created == nullptr) return false;
  std::fclose(created);
  std::remove(path.c_str());
  return true;
}

TiffExportResult ExportSheetToTiff(const TiffExportRequest& request) {
  TiffGeometry g;
  if (!ComputeTiffGeometry(request.extent, request.resolution, &g) || request.reference == nullptr)
    return TiffExportResult::kNoSize;
  // The library calls and the paint state take int, so the sizes must fit before the casts below.
  if (g.width > INT32_MAX || g.height > INT32_MAX) return TiffExportResult::kNoSize;

  TiffLibrary library;
  if (!library.Load(request.library_path)) {
    ReportFileError(request.library_path);
    return TiffExportResult::kNoLibrary;
  }
  TemporaryBeside temporary(request.path);
  void* tiff = temporary.path().empty()
                   ? nullptr
                   : library.open_(temporary.path().c_str(), static_cast<int>(g.width),
                                   static_cast<int>(g.strip_rows), 1);
  if (tiff == nullptr) {
    ShowMessageById(kMessageCannotCreateImage, 0, platform::kMbOk);
    return TiffExportResult::kCannotOpen;
  }
  bool ok = library.resolution_(tiff, request.resolution, request.resolution) == 1;
  // The call stands before ok in the condition, so the description is set even if the resolution
  // failed.
  ok = library.description_(tiff, request.description.c_str()) == 1 && ok;

  const int tile_width = static_cast<int>(std::min<std::int64_t>(g.width, kTiffMaxTileWidth));
  const int strip_rows = static_cast<int>(g.strip_rows);
  std::unique_ptr<platform::Canvas> tile =
      request.reference->CreateCompatibleCanvas(tile_width, strip_rows, false);
  if (tile == nullptr) ok = false;
  std::vector<platform::ColorRef> strip;
  std::vector<platform::ColorRef> tile_pixels;
  std::vector<unsigned char> rgb;
  bool cancelled = false;
  {
    PaintStateHold hold;
    // Whole-number division: 300 pixels per inch gives 3, and anything under 100 gives 0.
    GetSymbolPaintOptions().print_min_width = request.resolution / 100;
    if (request.progress != nullptr) {
      request.progress->SetRange(g.height);
      request.progress->SetPosition(0);
    }
    try {
      strip.assign(static_cast<std::size_t>(g.width) * strip_rows, platform::kColorWhite);
      rgb.resize(static_cast<std::size_t>(g.width) * 3);
    } catch (const std::bad_alloc&) {
      // Running out of memory only clears ok: the loops are skipped, while the library handle is
      // still closed and the temporary removed.
      ok = false;
    }
    std::int64_t row = 0;
    // y counts drawing units and row counts pixels; both must advance by the same strip. With 250
    // rows in strips of 100, the passes write 100, 100 and 50.
    for (std::int64_t y = 0; ok && row < g.height; y += g.strip_rows * g.units_per_pixel) {
      const std::int64_t rows = std::min(g.strip_rows, g.height - row);
      for (std::int64_t x0 = 0; ok && x0 < g.width; x0 += tile_width) {
        const int w = static_cast<int>(std::min<std::int64_t>(tile_width, g.width - x0));
        // The canvas still holds the previous tile, so it is wiped in full, even when only w
        // columns of it will be read.
        tile->FillRect({0, 0, tile_width, strip_rows}, platform::kColorWhite);
        ResetPaintState();
        SetDrawTarget(kDrawTargetOther);
        PaintState& state = GetPaintState();
        state.drawing = tile.get();
        state.units_per_pixel = static_cast<int>(g.units_per_pixel);
        // The origin is the extent's corner in pixels, whereas the page offsets give the tile's
        // place in drawing units.
        state.origin_x = static_cast<int>(g.left / g.units_per_pixel);
        state.origin_y = static_cast<int>(g.top / g.units_per_pixel);
        state.page_offset_x = static_cast<int>(x0 * g.units_per_pixel);
        state.page_offset_y = static_cast<int>(y);
        state.printing = true;
        if (request.picture != nullptr) {
          DrawPicturePart(*tile, *request.picture,
                          static_cast<double>(x0 * g.units_per_pixel / 1024 -
                                              MarginPixels(request.left_margin_mm)),
                          static_cast<double>(y / 1024 - MarginPixels(request.top_margin_mm)),
                          1024.0 / static_cast<double>(g.units_per_pixel));
        } else {
          // Drawn before the sheet's layers, so they paint over it where both cover the same spot.
          if (request.overlay != nullptr) DrawSymbolPrimitives(*request.overlay);
          PaintSheetLayers(request.sheet_row, static_cast<int>(x0 * g.units_per_pixel),
                           static_cast<int>(y), static_cast<int>(x0 * g.units_per_pixel),
                           static_cast<int>(y), kPaintModePrint);
        }
        RestoreSavedObjects();
        ResetPaintState();
        if (!tile->ReadPixels({0, 0, w, static_cast<int>(rows)}, &tile_pixels)) {
          ok = false;
          break;
        }
        // Tile rows lie w pixels apart and strip rows g.width apart. For an image 5000 wide, row 1
        // of the tile at x0 = 2000 starts at strip index 7000.
        for (std::int64_t r = 0; r < rows; ++r)
          std::copy_n(tile_pixels.begin() + static_cast<std::ptrdiff_t>(r * w), w,
                      strip.begin() + static_cast<std::ptrdiff_t>(r * g.width + x0));
      }
      for (std::int64_t r = 0; ok && r < rows; ++r) {
        RowToRgb(strip.data() + r * g.width, g.width, rgb.data());
        // Every row's result counts: a full disk must not pass for a finished image.
        if (library.scanline_(tiff, rgb.data(), static_cast<int>(row + r)) != 1) ok = false;
        if (request.progress != nullptr) {
          // Cancelling is checked after each row; clearing ok ends the row loop and both outer
          // loops.
          request.progress->SetPosition(row + r);
          if (!request.progress->KeepGoing()) {
            cancelled = true;
            ok = false;
          }
        }
      }
      row += rows;
    }
  }
  // Closed on success and failure alike, and before the rename, so that a failed close also keeps
  // the target from being replaced.
  const bool closed = library.close_(tiff) == 1;
  if (ok && closed && temporary.ReplaceTarget()) return TiffExportResult::kWritten;
  // A cancelled export returns without an error report; other failures from here on are reported
  // against the target's path.
  if (cancelled) return TiffExportResult::kCancelled;
  ReportFileError(request.path);
  return TiffExportResult::kFailed;
}

}  // namespace view
