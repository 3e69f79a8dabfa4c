#include "app/program/picture_window_picture.h"

#include <cstring>

#include "sheets/sheet_table.h"
#include "view/bitmap_picture.h"
#include "view/gif_picture.h"
#include "view/jpeg_conversion.h"
#include "view/measure_primitive.h"
#include "view/overlay_copy.h"

namespace {

// A metafile file's record scale: its own size (1024 = 1.0).
constexpr int kMetafileOwnSize = 1024;

}  // namespace

PictureWindowPicture::~PictureWindowPicture() { Drop(); }

void PictureWindowPicture::Drop() {
  // Pictures in memory belong to the record until a window takes them.
  DeletePictureObject(record_);
  record_ = DrawPrimitive{};
  name_.clear();
  measured_ = false;
}

bool PictureWindowPicture::Measure(const std::string& path, PictureKind kind, int* width,
                                   int* height) {
  Drop();
  record_.type = DrawPrimitiveType::kBitmapFile;
  record_.object_index = -1;
  switch (kind) {
    case PictureKind::kGif: {
      auto gif = std::make_unique<view::CGifPicture>(path, nullptr);
      if (gif->Reload() != view::kGifRead) return false;
      record_.type = DrawPrimitiveType::kGifPicture;
      record_.picture = reinterpret_cast<char*>(gif.release());
      break;
    }
    case PictureKind::kJpeg: {
      int length = 0;
      view::JpegConversionRequest request;
      request.source = path;
      request.library_path = image_library_;
      request.length = &length;
      const view::MallocBlock image = view::ConvertJpegFile(request);
      if (image == nullptr || length <= 0) return false;
      // Screens show more than 30,000 colours: the file image is not kept.
      auto bitmap = std::make_unique<view::CBitmapPicture>(
          path, image.get(), static_cast<std::size_t>(length), length, false);
      record_.type = DrawPrimitiveType::kBitmapPicture;
      record_.picture = reinterpret_cast<char*>(bitmap.release());
      break;
    }
    case PictureKind::kBitmap:
    case PictureKind::kMetafile:
      name_ = path;
      record_.picture = name_.data();
      if (kind == PictureKind::kMetafile) {
        record_.type = DrawPrimitiveType::kMetafileFile;
        record_.alignment = kMetafileOwnSize;
      }
      break;
  }
  platform::Rect extent{};
  if (!MeasurePrimitive(record_, &extent, false) || extent.right <= 0 || extent.bottom <= 0) {
    Drop();
    return false;
  }
  record_.x1 = extent.left;
  record_.y1 = extent.top;
  record_.x2 = extent.right;
  record_.y2 = extent.bottom;
  *width = extent.right;
  *height = extent.bottom;
  measured_ = true;
  return true;
}

void PictureWindowPicture::HandToWindow(int row, int kind) {
  if (SheetRow* r = GetSheetRow(row)) r->picture_kind = kind;
  if (!measured_) return;
  record_.sheet_row = row;
  // The copy takes the picture in memory along: this record lets go of it without freeing.
  SetViewOverlayPrimitive(record_);
  record_ = DrawPrimitive{};
  name_.clear();
  measured_ = false;
}
