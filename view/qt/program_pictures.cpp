/*
 * Supplies the pictures that the file dialog's panel and the preview popups show. DecodePicture
 * turns a GIF or JPEG file into a QImage, giving up early when its cancel flag is set. The drawing
 * methods paint on a canvas of the frame's size first and copy it to the caller's painter only on
 * success, so a false result leaves the painter untouched. InstallProgramPictures registers the
 * objects that do this work and keeps them alive.
 */
#include "view/qt/program_pictures.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPainter>

#include <memory>

#include "platform/qt/qimage_canvas.h"
#include "view/bitmap_picture.h"
#include "view/gif_picture.h"
#include "view/jpeg_conversion.h"
#include "view/picture_copies.h"
#include "view/picture_file_fitted.h"
#include "view/sheet_preview.h"

namespace view {
namespace {

// Gives a null image for an empty, negative-height or compressed bitmap, so a caller has to expect
// one.
QImage ImageOf(const DibData& dib) {
  const DibHeader& h = dib.info.header;
  if (h.width <= 0 || h.height <= 0 || h.compression != kBiRgb) return {};
  platform::qt::QImageCanvas canvas(h.width, h.height);
  const platform::DibPixels pixels = DibPixelsOf(dib);
  canvas.StretchDib({0, 0, h.width, h.height}, {0, 0, h.width, h.height}, pixels,
                    platform::BlitOp::kSrcCopy);
  // The deep copy gives the result pixels of its own, as the canvas ends with this call.
  return canvas.image().copy();
}

// Runs `work` on the window thread (a message from the dialog's worker).
void PostToWindowThread(std::function<void()> work) {
  // The queued call returns at once, and the work runs later, when the application object's thread
  // gets back to its event loop.
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

}  // namespace

FilePreviewPictures::Decoded ProgramFilePreviewPictures::DecodePicture(
    const std::string& path, bool jpeg, const std::atomic<bool>& cancel) {
  Decoded out;
  if (cancel.load()) return out;
  DibData dib;
  if (jpeg) {
    int length = 0;
    JpegConversionRequest request;
    request.source = path;
    request.library_path = image_library_;
    request.length = &length;
    request.post_to_ui = PostToWindowThread;
    MallocBlock image = ConvertJpegFile(request);
    // A failed conversion ends with the empty result, before the picture is built from the
    // returned bytes and length.
    if (image == nullptr) return out;
    CBitmapPicture picture(path, image.get(), static_cast<std::size_t>(length), length, true);
    dib = picture.dib();
  } else {
    CGifPicture picture(path, nullptr);
    if (picture.Reload() != kGifRead || !picture.FirstImageDib(&dib)) return out;
  }
  // The JPEG conversion and the GIF reader are not given the flag, so a cancel that comes while
  // they run takes effect here, and the decoded bitmap is dropped.
  if (cancel.load()) return out;
  out.picture = ImageOf(dib);
  return out;
}

bool ProgramFilePreviewPictures::DrawFilePreview(const std::string& path, QPainter& painter,
                                                 const QRect& frame) {
  if (frame.width() <= 0 || frame.height() <= 0) return false;
  platform::qt::QImageCanvas canvas(frame.width(), frame.height());
  canvas.FillRect({0, 0, frame.width(), frame.height()}, platform::kColorWhite);
  // The view:: prefix is needed: without it the name would find this method instead of the free
  // function.
  if (!view::DrawFilePreview(canvas, 0, 0, frame.width(), frame.height(), path.c_str()))
    return false;
  painter.drawImage(frame.topLeft(), canvas.image());
  return true;
}

bool ProgramFilePreviewPictures::DrawPictureFileFitted(const std::string& path, QPainter& painter,
                                                       const QRect& frame) {
  if (frame.width() <= 0 || frame.height() <= 0) return false;
  platform::qt::QImageCanvas canvas(frame.width(), frame.height());
  view::PictureFileRequest request;
  request.path = path;
  request.image_library = image_library_;
  if (!view::DrawPictureFileFitted(canvas, {0, 0, frame.width(), frame.height()}, request))
    return false;
  painter.drawImage(frame.topLeft(), canvas.image());
  return true;
}

bool ProgramMetafilePlayer::Play(const unsigned char* data, std::size_t size, QPainter& painter,
                                 const QRect& target) {
  if (target.width() <= 0 || target.height() <= 0) return false;
  platform::qt::QImageCanvas canvas(target.width(), target.height());
  canvas.FillRect({0, 0, target.width(), target.height()}, platform::kColorWhite);
  if (!DrawPreviewBytes(canvas, {0, 0, target.width(), target.height()}, data, size)) return false;
  painter.drawImage(target.topLeft(), canvas.image());
  return true;
}

void InstallProgramPictures(const std::string* image_library) {
  static std::unique_ptr<ProgramFilePreviewPictures> pictures;
  static ProgramMetafilePlayer player;
  if (image_library == nullptr) {
    // The registered pointers are cleared before the pictures object is destroyed, so neither is
    // left pointing at a dead object.
    SetFilePreviewPictures(nullptr);
    SetPreviewMetafilePlayer(nullptr);
    pictures.reset();
    return;
  }
  pictures = std::make_unique<ProgramFilePreviewPictures>(*image_library);
  SetFilePreviewPictures(pictures.get());
  SetPreviewMetafilePlayer(&player);
}

}  // namespace view
