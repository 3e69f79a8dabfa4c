/*
 * Finds the size of a drawing record in sheet units, 1024 to a pixel, without drawing it.
 * MeasurePrimitive chooses the way by record type: metafiles are measured from their file header
 * and pictures in memory from their own dimensions, while text and bitmap files need a zoom and
 * pass through a canvas. That canvas is the one being painted on, or one fetched from the services
 * and given back before returning. The extent is filled only when the result is 1.
 */
#include "view/measure_primitive.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "view/bitmap_picture.h"
#include "view/enhanced_metafile.h"
#include "view/gdi_cache.h"
#include "view/gif_picture.h"
#include "view/paint_state.h"
#include "view/paint_state_services.h"
#include "view/primitive_drawer.h"

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
// Enough of a file for a placeable header (22 bytes) or an enhanced metafile's header record.
constexpr std::size_t kEnhancedHeaderBytes = 108;

// Low byte first, and the cast restores the sign: the bytes FF FF give -1.
int ReadInt16(const unsigned char* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

// Size of a placeable metafile file from its header; false for a foreign or damaged file.
bool MeasureMetafileFile(const DrawPrimitive& r, platform::Rect* extent) {
  if (r.picture == nullptr) return false;
  std::FILE* file = std::fopen(r.picture, "rb");
  if (file == nullptr) return false;
  unsigned char header[kEnhancedHeaderBytes];
  const std::size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  if (got < 22) return false;
  const std::uint32_t key = header[0] | (header[1] << 8) | (header[2] << 16) |
                            (static_cast<std::uint32_t>(header[3]) << 24);
  if (key != kPlaceableKey) {
    // An enhanced metafile: its size is its bounds, a sheet unit of 1,024 to each pixel.
    int w = 0, h = 0;
    if (!view::EnhancedMetafileSize(header, got, &w, &h)) return false;
    // A scale of 1024 is the picture's own size: 100 pixels at 512 give 51200 units, or 50 pixels.
    // The clamp to 2,000,000 pixels keeps the result within an int.
    const long long scale = MetafileScale(r);
    auto size = [&](int pixels) {
      return static_cast<int>(std::clamp<long long>(pixels * scale, 0, 2000000LL * 1024));
    };
    *extent = {0, 0, size(w), size(h)};
    return true;
  }
  const int left = ReadInt16(header + 6), top = ReadInt16(header + 8);
  const int right = ReadInt16(header + 10), bottom = ReadInt16(header + 12);
  const int units_per_inch = header[14] | (header[15] << 8);
  if (units_per_inch == 0) return false;  // a damaged header must not divide by zero
  const long long scale = MetafileScale(r);
  auto size = [&](int span) {
    // Multiplying before dividing keeps the fractions, at 72 pixels to the inch. A span of 1440
    // with 1440 units per inch and scale 1024 gives 72 pixels, returned as 73728. A reversed frame
    // keeps its negative sign.
    const long long value = static_cast<long long>(span) * scale * 72 / units_per_inch / 1024;
    return static_cast<int>(std::clamp<long long>(value, -2000000, 2000000) * 1024);
  };
  *extent = {0, 0, size(right - left), size(bottom - top)};
  return true;
}

// Pictures in memory know their size without a device: a GIF by its first image's place, a
// bitmap picture by its pixels.
bool MeasurePictureObject(const DrawPrimitive& r, platform::Rect* extent) {
  if (r.picture == nullptr) return false;
  if (r.type == DrawPrimitiveType::kGifPicture) {
    // For the in-memory types the picture field holds an object's address and not a path, so the
    // type must be checked before the cast.
    const auto* gif = reinterpret_cast<const view::CGifPicture*>(r.picture);
    if (gif->images().empty()) return false;
    const view::GifImage& first = gif->images().front();
    if (first.width <= 0 || first.height <= 0) return false;
    *extent = {first.left * 1024, first.top * 1024, (first.left + first.width) * 1024,
               (first.top + first.height) * 1024};
    return true;
  }
  const auto* bitmap = reinterpret_cast<const view::CBitmapPicture*>(r.picture);
  // A side past what drawing units hold is not a picture a window can show.
  constexpr int kLargestSide = INT32_MAX / 1024;
  // The limit is 2097151 pixels, the largest side that still fits an int once multiplied by 1024.
  if (bitmap->width() <= 0 || bitmap->height() <= 0 || bitmap->width() > kLargestSide ||
      bitmap->height() > kLargestSide)
    return false;
  *extent = {0, 0, bitmap->width() * 1024, bitmap->height() * 1024};
  return true;
}

}  // namespace

platform::Size MeasureTextBlock(platform::Canvas* canvas, std::string_view text) {
  std::string copy(text.substr(0, kMeasureTextLimit));
  // From two bars on, a space follows each bar, so "a|b|c" is measured as "a| b| c" and the lines
  // after the first are a space wider. A single bar adds nothing.
  if (std::count(copy.begin(), copy.end(), '|') >= 2) {
    std::string spaced;
    spaced.reserve(copy.size() * 2);
    for (char c : copy) {
      spaced += c;
      if (c == '|') spaced += ' ';
    }
    // The doubled text stays within the same limit as the text.
    if (spaced.size() > static_cast<std::size_t>(kMeasureTextLimit))
      spaced.resize(kMeasureTextLimit);
    copy.swap(spaced);
  }
  platform::Size size{-32000, 0};
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = copy.find('|', start);
    const std::string_view line = std::string_view(copy).substr(
        start, bar == std::string::npos ? std::string::npos : bar - start);
    const platform::Size line_size = canvas->GetTextExtent(line);
    size.cx = std::max(size.cx, line_size.cx - 1);
    size.cy += line_size.cy - 1;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return size;
}

int MeasurePrimitive(const DrawPrimitive& r, platform::Rect* extent, bool own_canvas,
                     double* zoom_used) {
  if (r.type == DrawPrimitiveType::kMetafileFile) return MeasureMetafileFile(r, extent) ? 1 : 0;
  if (r.type == DrawPrimitiveType::kGifPicture || r.type == DrawPrimitiveType::kBitmapPicture)
    return MeasurePictureObject(r, extent) ? 1 : 0;
  if (r.type != DrawPrimitiveType::kText && r.type != DrawPrimitiveType::kBitmapFile) return 0;

  PaintState& state = GetPaintState();
  PaintServices& services = GetPaintServices();
  ViewCanvas view;
  platform::Canvas* canvas = nullptr;
  double zoom = 1.0;
  // During a paint the paint's own canvas is used unless the caller asks for the window's; outside
  // a paint one has to be fetched.
  const bool fetched = state.drawing == nullptr || own_canvas;
  if (fetched) {
    if (!services.AcquireViewCanvas(r.sheet_row, &view) || view.canvas == nullptr) return 0;
    canvas = view.canvas;
    zoom = r.sheet_row < 1 ? 1.0 : view.zoom;
  } else {
    canvas = state.drawing;
    // 512 units per pixel mean zoom 2; a value of zero or less is taken as 1024, zoom 1.
    zoom = 1024.0 / (state.units_per_pixel > 0 ? state.units_per_pixel : 1024);
  }

  if (zoom_used != nullptr) *zoom_used = zoom;
  int result = 0;
  if (r.type == DrawPrimitiveType::kText) {
    int height = FontSize(r);
    if (FontFollowsZoom(r)) height = static_cast<int>(height * zoom);
    // The font must be selected before the text is measured. Its height is kept at 1 or more,
    // since a small zoom could round it down to 0.
    const platform::Font old_font =
        SelectCachedFont(canvas, FontFace(r), std::max(height, 1), r.angle, r.font_style);
    platform::Size size =
        MeasureTextBlock(canvas, r.text ? std::string_view(r.text) : std::string_view());
    // A quarter turn either way exchanges width and height; text at other angles keeps its
    // unturned size. One pixel then comes off each side, so 50 pixels become 50176 units.
    if (r.angle == 900 || r.angle == 2700) std::swap(size.cx, size.cy);
    *extent = {0, 0, size.cx * 1024 - 1024, size.cy * 1024 - 1024};
    result = 1;
    // A fetched canvas gets its old font back before it is released. The paint's canvas keeps the
    // new one, and only the first font replaced is saved, so later measurements do not overwrite
    // it.
    if (fetched) {
      canvas->SelectFont(old_font);
    } else if (!state.has_saved_font) {
      state.saved_font = old_font;
      state.has_saved_font = true;
    }
  } else {
    int width = 0, height = 0;
    if (services.BitmapFileSize(r, FontFollowsZoom(r) ? zoom : 1.0, &width, &height)) {
      *extent = {0, 0, width * 1024 - 1024, height * 1024 - 1024};
      result = 1;
    }
  }
  // Reached whether or not the measuring succeeded, so a canvas that was fetched is given back
  // either way.
  if (fetched) services.ReleaseViewCanvas(r.sheet_row, canvas);
  return result;
}
