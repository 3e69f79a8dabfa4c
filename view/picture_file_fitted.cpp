#include "view/picture_file_fitted.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "names/string_table.h"
#include "platform/ascii_case.h"
#include "view/bitmap_picture.h"
#include "view/dib_cache.h"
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

// Boxes whose right edge is at most this wide get the fallback bitmap unfitted.
constexpr int kFittedFallbackMinRight = 165;
// Above this right edge the unfitted fallback keeps its own size; below it shrinks by
// right edge / 162.
constexpr int kFullSizeFallbackMinRight = 161;
constexpr double kFallbackShrinkPerPixel = 0.006172839506172839;  // 1 / 162

bool Readable(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// The extensions of a symbol picture name, and the picture extensions it is completed with, in
// the order they are tried (GIF's from the string table, as the file commands know it).
constexpr const char* kSymbolPictureExtensions[] = {"sym", "smb"};
constexpr const char* kBitmapPictureExtension = "bmp";
constexpr const char* kMetafilePictureExtension = "wmf";

// A symbol picture name stands for the picture of its stem: the first readable of the
// picture extensions, else the last one tried. Other names stay as they are.
std::string CompletedSymbolPicture(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return path;
  const std::string ext = platform::AsciiLowerCopy(path.substr(dot + 1));
  if (std::find(std::begin(kSymbolPictureExtensions), std::end(kSymbolPictureExtensions), ext) ==
      std::end(kSymbolPictureExtensions))
    return path;
  std::string candidate;
  for (const char* picture : {kBitmapPictureExtension, kMetafilePictureExtension,
                              names::StringTableText(names::kStrGifExtension)}) {
    candidate = path.substr(0, dot + 1) + picture;
    if (Readable(candidate)) break;
  }
  return candidate;
}

// Any other file, or the fallback bitmap without a path, through the bitmap cache.
int DrawBitmapFitted(platform::Canvas& canvas, const platform::Rect& box,
                     const PictureFileRequest& request, const std::string& path) {
  BitmapRequest bitmap;
  bitmap.name = path.empty() ? request.fallback_bitmap : path;
  bitmap.file_offset = request.file_offset;
  bitmap.use_palette = request.use_palette ? 1 : 0;
  bitmap.palette_foreground = 1;
  bitmap.evictable = 1;
  bitmap.natural_size = 1;
  platform::Rect destination{box.left, box.top, 0, 0};
  if (!path.empty() || box.right > kFittedFallbackMinRight) {
    int size[2];
    if (GetBitmapExtent(bitmap, size) == 0) return 0;  // no bitmap: nothing drawn
    destination = Fitted(box, size[0], size[1]);
    canvas.FillRect(box, platform::kColorWhite);
  } else {
    bitmap.scale =
        box.right > kFullSizeFallbackMinRight ? 1.0 : box.right * kFallbackShrinkPerPixel;
  }
  bitmap.destination = &destination;
  bitmap.clip = &box;
  return DrawBitmapPrimitive(bitmap, canvas);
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
                          const PictureFileRequest& request) {
  const std::string path = CompletedSymbolPicture(request.path);
  const std::string kind = PictureKindOf(path);
  if (kind != "wmf" && kind != "emf" && kind != "jpg" && kind != "gif")
    return DrawBitmapFitted(canvas, box, request, path);
  // A JPEG the image library cannot convert draws nothing, not even the white of its box.
  if (kind != "jpg") canvas.FillRect(box, platform::kColorWhite);
  if (kind == "wmf" || kind == "emf") {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (kind == "wmf")
      PlayPlaceableFitted(bytes.data(), bytes.size(), canvas, box);
    else
      PlayEnhancedMetafileFitted(bytes.data(), bytes.size(), canvas, box);
  } else if (kind == "jpg") {
    int length = 0;
    JpegConversionRequest conversion;
    conversion.source = path;
    conversion.library_path = request.image_library;
    conversion.length = &length;
    MallocBlock image = ConvertJpegFile(conversion);
    if (image != nullptr) {
      CBitmapPicture picture(path, image.get(), static_cast<std::size_t>(length), length, true);
      canvas.FillRect(box, platform::kColorWhite);
      DrawDibFitted(canvas, box, picture.dib());
    }
  } else {
    CGifPicture picture(path, nullptr);
    DibData dib;
    if (picture.Reload() == kGifRead && picture.FirstImageDib(&dib))
      DrawDibFitted(canvas, box, dib);
  }
  return 1;
}

}  // namespace view
