#include "view/picture_copies.h"

#include <cstdint>

namespace view {
namespace {

// Zoomed lengths are cut toward zero, as the device coordinates are.
int Zoomed(int length, double zoom) { return static_cast<int>(length * zoom); }

// Zoomed-out copies past this many pixels are not kept (a damaged zoom must not make a huge one).
constexpr std::int64_t kMaxScaledPixels = std::int64_t{1} << 26;

}  // namespace

void PictureScreenCopies::Reset() {
  device_.reset();
  scaled_.reset();
  scaled_size_ = {};
}

int PictureScreenCopies::Draw(platform::Canvas& canvas, platform::Point at, double zoom,
                              const platform::DibPixels& image) {
  const int width = image.width, height = image.height;
  if (width <= 0 || height <= 0 || !(zoom > 0)) return 0;
  const platform::Rect whole{0, 0, width, height};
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
  if (zoomed_width == width && zoomed_height == height) {
    draw_from_source({at.x, at.y, at.x + width, at.y + height});
    return 0;
  }
  const platform::Rect stretched{at.x, at.y, at.x + zoomed_width, at.y + zoomed_height};
  if (zoom > 1) {
    draw_from_source(stretched);
    return 1;
  }
  if (zoomed_width < 1 || zoomed_height < 1) return 0;
  const platform::Size wanted{zoomed_width, zoomed_height};
  if (scaled_ == nullptr || !(scaled_size_ == wanted)) {
    scaled_.reset();
    scaled_size_ = {};
    if (std::int64_t{zoomed_width} * zoomed_height <= kMaxScaledPixels)
      scaled_ = canvas.CreateCompatibleCanvas(zoomed_width, zoomed_height, false);
    if (scaled_ != nullptr) {
      ++scaled_copies_made_;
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

}  // namespace view
