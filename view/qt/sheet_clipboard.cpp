#include "view/qt/sheet_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstring>

#include "kb/draw_primitive.h"
#include "platform/qt/qimage_canvas.h"
#include "view/dib_format.h"
#include "view/paint_state_hold.h"
#include "view/primitive_drawer.h"
#include "view/sheet_painter.h"

namespace view {
namespace {

// The metafile of the bitmap, its rows written straight from the image into place: a copy of
// a large sheet moves each pixel once. Empty for a bitmap too large for a DIB.
QByteArray BitmapMetafile(const QImage& image, const ClipboardFrame& frame,
                          const ScreenMeasures& screen) {
  const int width = image.width(), height = image.height();
  const std::size_t stride = DibStride(width, 24);
  if (width > kMaxDibDimension || height > kMaxDibDimension ||
      stride * static_cast<std::size_t>(height) > kMaxDibImageBytes || image.depth() != 32)
    return {};
  const BitmapMetafileParts parts =
      BitmapEnhancedMetafileParts(width, height, frame.frame_width, frame.frame_height, screen);
  QByteArray emf(static_cast<qsizetype>(parts.head.size() + parts.bits_size + parts.tail.size()),
                 Qt::Uninitialized);
  auto* out = reinterpret_cast<std::uint8_t*>(emf.data());
  std::memcpy(out, parts.head.data(), parts.head.size());
  std::uint8_t* bits = out + parts.head.size();
  for (int y = 0; y < height; ++y) {
    // Bottom-up, blue, green, red.
    std::uint8_t* row = bits + stride * static_cast<std::size_t>(height - 1 - y);
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(qBlue(pixels[x]));
      row[3 * x + 1] = static_cast<std::uint8_t>(qGreen(pixels[x]));
      row[3 * x + 2] = static_cast<std::uint8_t>(qRed(pixels[x]));
    }
    std::memset(row + 3 * static_cast<std::size_t>(width), 0,
                stride - 3 * static_cast<std::size_t>(width));
  }
  std::memcpy(bits + parts.bits_size, parts.tail.data(), parts.tail.size());
  return emf;
}

}  // namespace

int CopySheetToClipboard(const SheetClipboardRequest& request) {
  DrawingExtent extent = request.extent;
  if (request.picture != nullptr) {
    const platform::Size size = request.picture->SurfaceSize();
    extent = {0, 0, std::int64_t{size.cx} * 1024, std::int64_t{size.cy} * 1024};
  }
  ClipboardFrame frame;
  if (!ComputeClipboardFrame(extent, request.border, request.screen, &frame)) return 1;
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
      bitmap.StretchBlit({0, 0, size.cx, size.cy}, *request.picture, {0, 0, size.cx, size.cy},
                         platform::BlitOp::kSrcCopy);
    } else {
      PaintStateHold hold;
      ResetPaintState();
      SetDrawTarget(kDrawTargetMarkedCopy);
      PaintState& state = GetPaintState();
      state.drawing = &bitmap;
      state.units_per_pixel = 1024;
      state.origin_x = static_cast<int>(std::max<std::int64_t>(extent.left, 0) >> 10);
      state.origin_y = static_cast<int>(std::max<std::int64_t>(extent.top, 0) >> 10);
      if (request.overlay != nullptr) DrawSymbolPrimitives(*request.overlay);
      PaintSheetLayers(request.sheet_row, static_cast<int>(extent.left),
                       static_cast<int>(extent.top), static_cast<int>(extent.right),
                       static_cast<int>(extent.bottom), kPaintModeClipboard);
    }
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    bitmap.image().save(&buffer, "PNG");
    if (metafile_wanted) emf = BitmapMetafile(bitmap.image(), frame, request.screen);
  }
  auto* data = new QMimeData;
  if (!emf.isEmpty()) data->setData("image/x-emf", emf);
  if (!png.isEmpty()) data->setData("image/png", png);
  if (request.has_text)
    data->setText(QString::fromStdString(ClipboardText(request.text, request.code_page)));
  if (data->formats().isEmpty()) {
    delete data;
    return 1;
  }
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it
  return 1;
}

}  // namespace view
