/*
 * Puts decoded pictures on a canvas from kept copies, straight from their pixels for printing, or
 * as the visible part of a bitmap canvas. Draw makes the device copy at first use and, for smaller
 * views, a scaled copy for one size at a time. It does not compare the image with what it copied,
 * so Reset must be called when the pixels change. Where no compatible canvas can be had, the
 * pixels are drawn directly.
 */
#include "view/picture_copies.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace view {
namespace {

// Zoomed lengths are cut toward zero, as the device coordinates are.
int Zoomed(int length, double zoom) { return static_cast<int>(length * zoom); }

// Zoomed-out copies past this many pixels are not kept (a damaged zoom must not make a huge one).
constexpr std::int64_t kMaxScaledPixels = std::int64_t{1} << 26;

}  // namespace

// The count of scaled copies runs on across a reset.
void PictureScreenCopies::Reset() {
  device_.reset();
  scaled_.reset();
  scaled_size_ = {};
}

int PictureScreenCopies::Draw(platform::Canvas& canvas, platform::Point at, double zoom,
                              const platform::DibPixels& image) {
  const int width = image.width, height = image.height;
  // Written as a negation so that a NaN zoom is refused too.
  if (width <= 0 || height <= 0 || !(zoom > 0)) return 0;
  const platform::Rect whole{0, 0, width, height};
  // A failed creation leaves this null, so it is tried again at the next draw.
  if (device_ == nullptr) {
    device_ = canvas.CreateCompatibleCanvas(width, height, false);
    if (device_ != nullptr) device_->StretchDib(whole, whole, image, platform::BlitOp::kSrcCopy);
  }
  const int zoomed_width = Zoomed(width, zoom), zoomed_height = Zoomed(height, zoom);
  // A device without memory surfaces (a recording, a printer) takes the pixels directly.
  auto draw_from_source = [&](const platform::Rect& dest) {
    if (device_ != nullptr)
      canvas.StretchBlit(dest, *device_, whole, platform::BlitOp::kSrcCopy);
    else
      canvas.StretchDib(dest, whole, image, platform::BlitOp::kSrcCopy);
  };
  // Compared after cutting, so 100 by 50 at zoom 1.004 still counts as its own size.
  if (zoomed_width == width && zoomed_height == height) {
    draw_from_source({at.x, at.y, at.x + width, at.y + height});
    return 0;
  }
  const platform::Rect stretched{at.x, at.y, at.x + zoomed_width, at.y + zoomed_height};
  // Enlarged views are stretched afresh each time and leave the scaled copy alone.
  if (zoom > 1) {
    draw_from_source(stretched);
    return 1;
  }
  // Cutting can leave nothing: a height of 1 at zoom 0.5 becomes 0.
  if (zoomed_width < 1 || zoomed_height < 1) return 0;
  const platform::Size wanted{zoomed_width, zoomed_height};
  if (scaled_ == nullptr || !(scaled_size_ == wanted)) {
    scaled_.reset();
    scaled_size_ = {};
    // Multiplied in 64 bits, so the product cannot overflow before the test. 8192 by 8192 is
    // exactly the limit and is still kept.
    if (std::int64_t{zoomed_width} * zoomed_height <= kMaxScaledPixels)
      scaled_ = canvas.CreateCompatibleCanvas(zoomed_width, zoomed_height, false);
    if (scaled_ != nullptr) {
      ++scaled_copies_made_;
      // Recorded only on success, so a failed copy never passes for one of the wanted size.
      scaled_size_ = wanted;
      scaled_->SetStretchMode(platform::StretchMode::kHalftone);
      const platform::Rect copy{0, 0, zoomed_width, zoomed_height};
      if (device_ != nullptr)
        scaled_->StretchBlit(copy, *device_, whole, platform::BlitOp::kSrcCopy);
      else
        scaled_->StretchDib(copy, whole, image, platform::BlitOp::kSrcCopy);
    }
  }
  if (scaled_ == nullptr) {
    draw_from_source(stretched);
    return 1;
  }
  canvas.StretchBlit(stretched, *scaled_, {0, 0, zoomed_width, zoomed_height},
                     platform::BlitOp::kSrcCopy);
  return 0;
}

int DrawPictureForPrint(platform::Canvas& canvas, double zoom, int x, int y,
                        const platform::DibPixels& image) {
  if (image.width <= 0 || image.height <= 0) return 0;
  const int left = static_cast<int>(-zoom * x), top = static_cast<int>(-zoom * y);
  const platform::StretchMode old_mode = canvas.SetStretchMode(platform::StretchMode::kHalftone);
  canvas.StretchDib({left, top, left + Zoomed(image.width, zoom), top + Zoomed(image.height, zoom)},
                    {0, 0, image.width, image.height}, image, platform::BlitOp::kSrcCopy);
  canvas.SetStretchMode(old_mode);
  return 1;
}

void DrawPicturePart(platform::Canvas& target, platform::Canvas& picture, double x, double y,
                     double scale) {
  const platform::Size size = picture.SurfaceSize();
  const platform::Size area = target.SurfaceSize();
  if (size.cx <= 0 || size.cy <= 0 || !(scale > 0)) return;
  // Widened to whole picture pixels and cut to the picture. With x 10.5, scale 2 and a target 100
  // wide, columns 10 to 61 land on -1 to 101, so partly visible pixels at the edges are drawn as
  // well.
  const double first_x = std::max(0.0, std::floor(x)), first_y = std::max(0.0, std::floor(y));
  const double last_x = std::min<double>(size.cx, std::ceil(x + area.cx / scale));
  const double last_y = std::min<double>(size.cy, std::ceil(y + area.cy / scale));
  // The picture lies wholly outside the target.
  if (last_x <= first_x || last_y <= first_y) return;
  const auto device = [scale](double units, double origin) {
    return static_cast<int>((units - origin) * scale);
  };
  const platform::StretchMode old = target.SetStretchMode(platform::StretchMode::kHalftone);
  target.StretchBlit({device(first_x, x), device(first_y, y), device(last_x, x), device(last_y, y)},
                     picture,
                     {static_cast<int>(first_x), static_cast<int>(first_y),
                      static_cast<int>(last_x), static_cast<int>(last_y)},
                     platform::BlitOp::kSrcCopy);
  target.SetStretchMode(old);
}

// The result points into the colours and bits of `dib`, which must outlive it unchanged. A colour
// takes 4 bytes, so a table of 1024 bytes counts as 256 entries.
platform::DibPixels DibPixelsOf(const DibData& dib) {
  const DibHeader& h = dib.info.header;
  return {h.width,
          h.height,
          h.bit_count,
          dib.info.colors.data(),
          static_cast<int>(dib.info.colors.size() / 4),
          dib.bits.data()};
}

}  // namespace view
