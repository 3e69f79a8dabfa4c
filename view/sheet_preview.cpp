/*
 * Turns a sheet into a small black-and-white metafile and draws such metafiles back into a box.
 * For writing, the sheet is painted into an off-screen bitmap under a temporary paint state, its
 * pixels are packed into a 1-bit DIB, and that is wrapped as a metafile; the circuit writer's
 * variant also records outline lines during the same painting. For reading, the bytes are played
 * into another off-screen bitmap, which is then combined with the target canvas. Output parameters
 * are filled only on success.
 */
#include "view/sheet_preview.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sheets/circuit_file_services.h"
#include "sheets/file_header_readers.h"
#include "view/dib_format.h"
#include "view/metafile_format.h"
#include "view/outline_list.h"
#include "view/paint_state.h"
#include "view/paint_state_hold.h"
#include "view/sheet_painter.h"
#include "view/view_utilities.h"

namespace view {
namespace {

// A 1-bit bottom-up bitmap of the surface: black stays black, everything else white.
bool MonochromeDib(platform::Canvas& surface, int width, int height, DibData* out) {
  std::vector<platform::ColorRef> pixels;
  // The pixel count is checked as well, because the loop below indexes the whole width x height
  // without further tests.
  if (!surface.ReadPixels({0, 0, width, height}, &pixels) ||
      pixels.size() != static_cast<std::size_t>(width) * height)
    return false;
  DibData dib;
  DibHeader& h = dib.info.header;
  h.width = width;
  h.height = height;
  h.bit_count = 1;
  h.colors_used = 2;
  // Entry 0 is black and entry 1 white, so the zero-filled bits start out all black and the loop
  // sets a bit for each pixel that isn't.
  dib.info.colors = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  const std::size_t stride = DibStride(width, 1);
  dib.bits.assign(stride * height, 0);
  h.image_size = static_cast<std::uint32_t>(dib.bits.size());
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up: y = 0 goes into the last row. Within a row the leftmost pixel is
    // the highest bit, so x = 10 sets 0x20 in byte 1.
    std::uint8_t* row = dib.bits.data() + stride * (height - 1 - y);
    for (int x = 0; x < width; ++x)
      if (pixels[static_cast<std::size_t>(y) * width + x] != platform::kColorBlack)
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  *out = std::move(dib);
  return true;
}

}  // namespace

int RenderSheetToMetafile(int sheet_row, platform::Canvas& reference, std::size_t max_bytes,
                          std::vector<std::uint8_t>* metafile, int width, int height) {
  int extent[4] = {0, 0, 0, 0};
  if (!GetSheetExtent(sheet_row, extent, nullptr, 0, 0)) return 0;
  const int pixels_x = width / 1024, pixels_y = height / 1024;
  // Past this check width and height are at least 1024, so the divisions below can't be by zero.
  if (pixels_x < 1 || pixels_y < 1) return 0;
  const std::int64_t span_x = std::int64_t{extent[2]} - extent[0];
  const std::int64_t span_y = std::int64_t{extent[3]} - extent[1];
  // The axis needing more units per pixel sets the scale for both, which keeps the proportions. At
  // the default size, spans of 300000 and 200000 give 2343 and 1562, so 2343 is used. The lower
  // bound of 1 keeps the origin divisions valid for an empty span.
  const int u = static_cast<int>(std::clamp<std::int64_t>(
      std::max(span_x * 1024 / width, span_y * 1024 / height), 1, 1 << 30));
  std::unique_ptr<platform::Canvas> bitmap =
      reference.CreateCompatibleCanvas(pixels_x, pixels_y, true);
  if (bitmap == nullptr) return 0;
  bitmap->FillRect({0, 0, pixels_x, pixels_y}, platform::kColorWhite);
  {
    // The hold lasts for this block only: the shared state points at the local bitmap while
    // painting and must be put back before that bitmap is destroyed. The failure returns below
    // also come after it has ended.
    PaintStateHold hold;
    ResetPaintState();
    SetDrawTarget(kDrawTargetMarkedCopy);
    PaintState& state = GetPaintState();
    state.drawing = bitmap.get();
    state.units_per_pixel = u;
    state.origin_x = extent[0] / u;
    state.origin_y = extent[1] / u;
    PaintSheetLayers(sheet_row, extent[0], extent[1], extent[2], extent[3], kPaintModeFilePreview);
  }
  DibData dib;
  if (!MonochromeDib(*bitmap, pixels_x, pixels_y, &dib)) return 0;
  std::vector<std::uint8_t> bytes = WriteBitmapMetafile(dib);
  // The limit itself is already too big, so the caller passes its maximum plus one to admit a
  // picture of exactly that maximum.
  if (bytes.empty() || bytes.size() >= max_bytes) return 0;
  *metafile = std::move(bytes);
  return 1;
}

bool RenderSheetPreview(int sheet_row, int min_x, int min_y, int cell, platform::Canvas& reference,
                        SheetPreview* preview) {
  // Recording has to be on before the sheet is painted, since the lines are gathered by that
  // painting.
  BeginOutlineRecording(min_x, min_y, cell);
  const int made = RenderSheetToMetafile(
      sheet_row, reference, static_cast<std::size_t>(kMaxPreviewBytes) + 1, &preview->metafile);
  // Every kind the drawing routines recorded is kept: a symbol of lines alone loses its coil,
  // its cylinder body and its filled marks.
  std::vector<std::string> outline = OutlineLines();
  // Ends before the result is tested, so a failed picture doesn't leave recording on. The lines
  // were copied out first.
  EndOutlineRecording();
  if (!made) return false;
  preview->outline = std::move(outline);
  return true;
}

int DrawPreviewBytes(platform::Canvas& canvas, const platform::Rect& box, const std::uint8_t* data,
                     std::size_t size) {
  std::unique_ptr<platform::Canvas> picture =
      canvas.CreateCompatibleCanvas(kPreviewPixels, kPreviewPixels, true);
  if (picture == nullptr || data == nullptr) return 0;
  picture->FillRect({0, 0, kPreviewPixels, kPreviewPixels}, platform::kColorWhite);
  // Playing goes to the off-screen bitmap, so bytes that fail partway leave the canvas untouched.
  if (!PlayMetafile(data, size, *picture, {0, 0, kPreviewPixels, kPreviewPixels}, nullptr))
    return 0;
  // 1200 bytes give 2, so the top-left 64 x 64 pixels are used; 400 bytes give 4 and 32 x 32.
  const int shrink = size < 500 ? 4 : size >= 2000 ? 1 : 2;
  const int w = box.Width(), h = box.Height();
  if (w + 2 < kPreviewPixels || h + 2 < kPreviewPixels || shrink > 1) {
    const int part = kPreviewPixels / shrink;
    // The square's side follows the box height and is centred across the width: a 200 x 100 box
    // starts it 50 in. In a box taller than wide it sticks out on both sides.
    const int left = box.left + (w - h) / 2;
    // This mode keeps black pixels when rows or columns are merged, so thin lines survive
    // shrinking. The canvas gets its old mode back afterwards.
    const platform::StretchMode old = canvas.SetStretchMode(platform::StretchMode::kBlackOnWhite);
    canvas.StretchBlit({left, box.top, left + h + 1, box.top + h + 1}, *picture, {0, 0, part, part},
                       platform::BlitOp::kSrcAnd);
    canvas.SetStretchMode(old);
  } else {
    const int left = box.left + std::max(0, (w - kPreviewPixels) / 2);
    // A box side may be up to two pixels short here; the lower bound of 0 then keeps the picture
    // from starting before the box.
    const int top = box.top + std::max(0, (h - kPreviewPixels) / 2);
    canvas.StretchBlit({left, top, left + kPreviewPixels, top + kPreviewPixels}, *picture,
                       {0, 0, kPreviewPixels, kPreviewPixels}, platform::BlitOp::kSrcAnd);
  }
  return 1;
}

int DrawFilePreview(platform::Canvas& canvas, int left, int top, int right, int bottom,
                    const char* path) {
  const PreviewBytes preview = ReadFilePreview(path);
  if (!preview.data) return 0;
  // The bytes belong to the local preview and are only lent for this call.
  DrawPreviewBytes(canvas, {left, top, right, bottom}, preview.data.get(), preview.size);
  return 1;
}

}  // namespace view
