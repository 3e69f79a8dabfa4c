#include "view/qt/sheet_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

#include "kb/draw_primitive.h"
#include "platform/qt/qimage_canvas.h"
#include "view/bitmap_blits.h"
#include "view/paint_state_hold.h"
#include "view/primitive_drawer.h"
#include "view/sheet_painter.h"

namespace view {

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
    DibData dib;
    if (metafile_wanted && ConvertBitmapToDib(bitmap, &dib)) {
      const std::vector<std::uint8_t> bytes =
          WriteBitmapEnhancedMetafile(dib, frame.frame_width, frame.frame_height, request.screen);
      emf = QByteArray(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qsizetype>(bytes.size()));
    }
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
