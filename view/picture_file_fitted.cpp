#include "view/picture_file_fitted.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/ascii_case.h"
#include "view/bitmap_picture.h"
#include "view/dib_format.h"
#include "view/enhanced_metafile.h"
#include "view/gif_picture.h"
#include "view/jpeg_conversion.h"
#include "view/metafile_format.h"
#include "view/picture_copies.h"

namespace view {
namespace {

// The picture's place in the box: the smaller of the two scales, centred along the other axis.
platform::Rect Fitted(const platform::Rect& box, int width, int height) {
  const double scale = std::min(static_cast<double>(box.Width()) / (width + 1),
                                static_cast<double>(box.Height()) / (height + 1));
  const int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
  const int left = box.left + (box.Width() - w) / 2, top = box.top + (box.Height() - h) / 2;
  return {left, top, left + w, top + h};
}

void DrawDibFitted(platform::Canvas& canvas, const platform::Rect& box, DibData dib) {
  ExpandRle4Rows(dib);
  const DibHeader& h = dib.info.header;
  if (h.width <= 0 || h.height <= 0 || h.compression != kBiRgb) return;
  const platform::DibPixels pixels = DibPixelsOf(dib);
  const platform::StretchMode old = canvas.SetStretchMode(platform::StretchMode::kHalftone);
  canvas.StretchDib(Fitted(box, h.width, h.height), {0, 0, h.width, h.height}, pixels,
                    platform::BlitOp::kSrcCopy);
  canvas.SetStretchMode(old);
}

}  // namespace

std::string PictureKindOf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
  const std::string ext = platform::AsciiLowerCopy(path.substr(dot + 1));
  if (ext == "wmf") return "wmf";
  if (ext == "emf") return "emf";
  if (ext == "jpg" || ext == "jpe" || ext == "jpeg") return "jpg";
  if (ext == "gif") return "gif";
  if (ext == "bmp" || ext == "dib") return "bmp";
  return {};
}

int DrawPictureFileFitted(platform::Canvas& canvas, const platform::Rect& box,
                          const std::string& path, const std::string& image_library) {
  const std::string kind = PictureKindOf(path);
  if (kind.empty()) return 0;
  canvas.FillRect(box, platform::kColorWhite);
  if (kind == "wmf" || kind == "emf") {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (kind == "wmf")
      PlayPlaceableFitted(bytes.data(), bytes.size(), canvas, box);
    else
      PlayEnhancedMetafileFitted(bytes.data(), bytes.size(), canvas, box);
  } else if (kind == "jpg") {
    int length = 0;
    JpegConversionRequest request;
    request.source = path;
    request.library_path = image_library;
    request.length = &length;
    MallocBlock image = ConvertJpegFile(request);
    if (image != nullptr) {
      CBitmapPicture picture(path, image.get(), static_cast<std::size_t>(length), length, true);
      DrawDibFitted(canvas, box, picture.dib());
    }
  } else if (kind == "gif") {
    CGifPicture picture(path, nullptr);
    DibData dib;
    if (picture.Reload() == kGifRead && picture.FirstImageDib(&dib))
      DrawDibFitted(canvas, box, dib);
  } else {
    DibData dib;
    std::string error;
    if (ReadBmpFile(path, 0, &dib, &error)) DrawDibFitted(canvas, box, dib);
  }
  return 1;
}

}  // namespace view
