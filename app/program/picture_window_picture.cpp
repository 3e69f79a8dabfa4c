#include "app/program/picture_window_picture.h"

#include <cstdio>
#include <cstring>

#include "sheets/sheet_table.h"
#include "view/bitmap_picture.h"
#include "view/gif_picture.h"
#include "view/jpeg_conversion.h"
#include "view/measure_primitive.h"
#include "view/overlay_copy.h"

namespace {

// True when the file begins as a file of `kind` does: one that then cannot be read is damaged,
// not a file of another kind.
bool StartsAsKind(const std::string& path, PictureKind kind) {
  unsigned char head[4] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  switch (kind) {
    case PictureKind::kBitmap:
      return got >= 2 && head[0] == 'B' && head[1] == 'M';
    case PictureKind::kGif:
      return got >= 3 && std::memcmp(head, "GIF", 3) == 0;
    case PictureKind::kJpeg:
      return got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    case PictureKind::kMetafile:
      // The placeable header's key, a plain metafile's header (type 1 or 2, 9 words), or an
      // enhanced metafile's header record (type 1 as a 32-bit word).
      return got == 4 &&
             ((head[0] == 0xD7 && head[1] == 0xCD && head[2] == 0xC6 && head[3] == 0x9A) ||
              ((head[0] == 1 || head[0] == 2) && head[1] == 0 && head[2] == 9 && head[3] == 0) ||
              (head[0] == 1 && head[1] == 0 && head[2] == 0 && head[3] == 0));
  }
  return false;
}

// A metafile file's record scale: its own size (1024 = 1.0).
constexpr int kMetafileOwnSize = 1024;
constexpr int kUnitsOfOnePixel = 1024;

}  // namespace

PictureWindowPicture::~PictureWindowPicture() { Drop(); }

void PictureWindowPicture::Drop() {
  // Pictures in memory belong to the record until a window takes them.
  DeletePictureObject(record_);
  record_ = DrawPrimitive{};
  name_.clear();
  measured_ = false;
  library_failed_ = false;
}

PictureReading PictureWindowPicture::Measure(const std::string& path, PictureKind kind, int* width,
                                             int* height) {
  if (MeasureFile(path, kind, width, height)) return PictureReading::kRead;
  if (library_failed_ || !StartsAsKind(path, kind)) return PictureReading::kOtherKind;
  return PictureReading::kDamaged;
}

bool PictureWindowPicture::MeasureFile(const std::string& path, PictureKind kind, int* width,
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
      bool refused = false;
      request.refused = &refused;
      const view::MallocBlock image = view::ConvertJpegFile(request);
      // A library that is missing was reported already: the file is not called damaged then.
      if (image == nullptr && !refused) library_failed_ = true;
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
  // A bitmap file's extent names its last pixel; the window shows every pixel.
  const int last_pixel = record_.type == DrawPrimitiveType::kBitmapFile ? kUnitsOfOnePixel : 0;
  platform::Rect extent{};
  if (!MeasurePrimitive(record_, &extent, false) || extent.right + last_pixel <= 0 ||
      extent.bottom + last_pixel <= 0) {
    Drop();
    return false;
  }
  record_.x1 = extent.left;
  record_.y1 = extent.top;
  record_.x2 = extent.right;
  record_.y2 = extent.bottom;
  *width = extent.right + last_pixel;
  *height = extent.bottom + last_pixel;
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
