/*
 * Builds the clipboard's versions of a sheet or picture window and puts them there in one step.
 * CopySheetToClipboard settles the extent, has the frame computed from it, and then makes a PNG, a
 * metafile or both. PaintCopy serves both canvases, so the two show the same content. Only
 * versions that came out non-empty are offered, and when there are none the clipboard keeps what
 * it held.
 */
#include "view/qt/sheet_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

#include "kb/draw_primitive.h"
#include "platform/qt/qimage_canvas.h"
#include "view/emf_canvas.h"
#include "view/paint_state_hold.h"
#include "view/primitive_drawer.h"
#include "view/sheet_painter.h"

namespace view {
namespace {

// The sheet (or its selection) painted on `canvas` as the copy draws it: one grid unit a pixel,
// from the extent's corner, the overlay primitive first.
void PaintCopy(platform::Canvas& canvas, const SheetClipboardRequest& request,
               const DrawingExtent& extent) {
  // The hold has to come before the reset and the new draw target, so that it keeps the caller's
  // state and not the copy's.
  PaintStateHold hold;
  ResetPaintState();
  SetDrawTarget(kDrawTargetMarkedCopy);
  PaintState& state = GetPaintState();
  state.drawing = &canvas;
  state.units_per_pixel = 1024;
  // Drawing units are 1024 to a pixel, so a left edge of 5120 gives origin 5. An edge below zero
  // counts as 0.
  state.origin_x = static_cast<int>(std::max<std::int64_t>(extent.left, 0) >> 10);
  state.origin_y = static_cast<int>(std::max<std::int64_t>(extent.top, 0) >> 10);
  if (request.overlay != nullptr) DrawSymbolPrimitives(*request.overlay);
  PaintSheetLayers(request.sheet_row, static_cast<int>(extent.left), static_cast<int>(extent.top),
                   static_cast<int>(extent.right), static_cast<int>(extent.bottom),
                   kPaintModeClipboard);
}

// The sheet as an enhanced metafile of its drawing: lines, shapes and texts as records.
QByteArray VectorMetafile(const SheetClipboardRequest& request, const DrawingExtent& extent,
                          const ClipboardFrame& frame) {
  // This single-pixel canvas is only handed to the metafile canvas and is not painted on here.
  // Both get the same code page.
  platform::qt::QImageCanvas measure(1, 1);
  measure.SetCodePage(request.code_page);
  MetafileReference reference;
  // A screen may report a size of 0 mm. Unless all four measures are positive, the default
  // reference stands.
  if (request.screen.width_pixels > 0 && request.screen.height_pixels > 0 &&
      request.screen.width_mm > 0 && request.screen.height_mm > 0)
    reference = {request.screen.width_pixels, request.screen.height_pixels, request.screen.width_mm,
                 request.screen.height_mm};
  // The metafile is made even when the bitmap does not fit, so the sides are capped before they
  // are narrowed to int.
  EnhancedMetafileCanvas metafile(
      {static_cast<int>(std::min(frame.bitmap_width, kMaxClipboardSide)),
       static_cast<int>(std::min(frame.bitmap_height, kMaxClipboardSide))},
      frame.frame_width, frame.frame_height, reference, measure);
  metafile.SetCodePage(request.code_page);
  PaintCopy(metafile, request, extent);
  const std::vector<std::uint8_t> bytes = metafile.Finish();
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

}  // namespace

int CopySheetToClipboard(const SheetClipboardRequest& request) {
  DrawingExtent extent = request.extent;
  if (request.picture != nullptr) {
    const platform::Size size = request.picture->SurfaceSize();
    // The picture's pixels are turned into drawing units: 800 by 600 becomes 819200 by 614400. The
    // request's own extent is then ignored.
    extent = {0, 0, std::int64_t{size.cx} * 1024, std::int64_t{size.cy} * 1024};
  }
  ClipboardFrame frame;
  if (!ComputeClipboardFrame(extent, request.border, request.screen, &frame)) return 1;
  // A picture window or an overlay primitive rules the metafile out, which leaves the PNG and any
  // text.
  const bool metafile_wanted = request.picture == nullptr && request.overlay == nullptr;

  QByteArray png, emf;
  if (frame.bitmap_fits) {
    platform::qt::QImageCanvas bitmap(static_cast<int>(frame.bitmap_width),
                                      static_cast<int>(frame.bitmap_height));
    bitmap.FillRect(
        {0, 0, static_cast<int>(frame.bitmap_width), static_cast<int>(frame.bitmap_height)},
        platform::kColorWhite);
    if (request.picture != nullptr) {
      const platform::Size size = request.picture->SurfaceSize();
      // Both rectangles are the same, so the picture is copied unscaled; anything the frame has
      // beyond it stays white.
      bitmap.StretchBlit({0, 0, size.cx, size.cy}, *request.picture, {0, 0, size.cx, size.cy},
                         platform::BlitOp::kSrcCopy);
    } else {
      bitmap.SetCodePage(request.code_page);
      PaintCopy(bitmap, request, extent);
    }
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    bitmap.image().save(&buffer, "PNG");
  }
  if (metafile_wanted) emf = VectorMetafile(request, extent, frame);
  auto* data = new QMimeData;
  if (!emf.isEmpty()) data->setData("image/x-emf", emf);
  if (!png.isEmpty()) data->setData("image/png", png);
  if (request.has_text)
    data->setText(QString::fromStdString(ClipboardText(request.text, request.code_page)));
  // Setting empty data would wipe the clipboard, so the object is deleted here instead, while it
  // is still ours.
  if (data->formats().isEmpty()) {
    delete data;
    return 1;
  }
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it
  return 1;
}

}  // namespace view
