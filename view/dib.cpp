/*
 * Builds an image from a BMP file or from the caller's memory, turns it, and paints it through a
 * canvas. The constructor picks the source and applies the rotation; has_image_ records whether
 * loading worked, and turning and drawing refuse without it. Pixel rows are held bottom row first,
 * which the turning formulas count on. A 4-bit run-length image stays compressed in data_ until a
 * turn needs its pixels, while a draw expands a local copy.
 */
#include "view/dib.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace view {
namespace {

// 16,777,216 pixels, for example 4096 x 4096; exactly that many is still accepted.
constexpr long long kMaxTransparentPixels = 16LL << 20;

// Pixel access for every bit count: 1 and 4 bits packed with the most significant bits first.
std::uint32_t GetPixel(const std::uint8_t* row, int x, int bits) {
  // For 1 bit, x = 10 reads byte 1 shifted right by 5. For 4 bits, an even x is the high half of
  // its byte. Wider pixels are put together lowest byte first.
  switch (bits) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4:
      return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
    default: {
      const int bytes = bits / 8;
      std::uint32_t value = 0;
      for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(row[x * bytes + i]) << (8 * i);
      return value;
    }
  }
}
// The packed cases only OR bits in, so the target row must start zeroed and each pixel may be
// written once.
void SetPixel(std::uint8_t* row, int x, int bits, std::uint32_t value) {
  switch (bits) {
    case 1:
      row[x >> 3] |= static_cast<std::uint8_t>((value & 1u) << (7 - (x & 7)));
      break;
    case 4:
      row[x >> 1] |= static_cast<std::uint8_t>((x & 1) ? value & 0x0Fu : (value & 0x0Fu) << 4);
      break;
    default: {
      const int bytes = bits / 8;
      for (int i = 0; i < bytes; ++i)
        row[x * bytes + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
  }
}

}  // namespace

CDib::CDib(const BitmapRequest& request) : request_(request) {
  request_.info = nullptr;
  request_.bits = nullptr;
  request_.destination = nullptr;
  request_.clip = nullptr;
  // Loading reads the parameter, not request_, whose pointers have just been cleared so that they
  // cannot outlive the caller's data.
  if (request.info != nullptr && request.bits != nullptr) {
    has_image_ = LoadFromMemory(request);
  } else {
    std::string error;
    has_image_ = ReadBmpFile(request.name, request.file_offset, &data_, &error);
  }
  // An angle that is not a quarter turn leaves the image as it is.
  if (has_image_) Rotate(request.rotation);
}

bool CDib::LoadFromMemory(const BitmapRequest& request) {
  // The image goes through the same checks as a file would, so a header that lies about its
  // sizes is refused here too.
  DibData image;
  image.info.header = request.info->header;
  const DibHeader& h = image.info.header;
  const bool sane = h.width > 0 && h.width <= kMaxDibDimension && h.height > 0 &&
                    h.height <= kMaxDibDimension && h.compression == kBiRgb &&
                    (h.bit_count == 1 || h.bit_count == 4 || h.bit_count == 8 ||
                     h.bit_count == 16 || h.bit_count == 24 || h.bit_count == 32);
  if (!sane) return false;
  // The caller's buffer must hold at least this many bytes, row padding included. The dimension
  // limits are checked first, so the product is formed from bounded sizes.
  const std::size_t bytes = DibStride(h.width, h.bit_count) * static_cast<std::size_t>(h.height);
  if (bytes > kMaxDibImageBytes) return false;
  std::size_t colors = h.colors_used;
  if (h.bit_count <= 8 && (colors == 0 || colors > (std::size_t{1} << h.bit_count)))
    colors = std::size_t{1} << h.bit_count;
  // The count may not pass the table really supplied: a 4-bit image with colors_used 0 and a
  // 12-byte table goes from 0 to 16, then down to 3.
  colors = std::min<std::size_t>(colors, request.info->colors.size() / 4);
  image.info.header.colors_used = static_cast<std::uint32_t>(colors);
  image.info.colors.assign(request.info->colors.begin(),
                           request.info->colors.begin() + static_cast<std::ptrdiff_t>(4 * colors));
  image.bits.assign(request.bits, request.bits + bytes);
  image.info.header.image_size = static_cast<std::uint32_t>(bytes);
  std::string error;
  // Saving is part of loading: when the write fails, data_ stays empty and the object has no
  // image.
  if (!WriteBmpFile(request.name, image, &error)) return false;
  data_ = std::move(image);
  return true;
}

bool CDib::Matches(const BitmapRequest& request) const {
  // Compares rotation_, the turn the pixels really have, rather than the angle stored in request_.
  return request_.file_offset == request.file_offset && rotation_ == request.rotation &&
         request_.name == request.name;
}

void CDib::UpdateRequest(const BitmapRequest& request) {
  // The name is moved aside because the assignment below overwrites the whole request.
  std::string own = std::move(request_.name);
  request_ = request;
  request_.name = std::move(own);
  request_.info = nullptr;
  request_.bits = nullptr;
  request_.destination = nullptr;
  request_.clip = nullptr;
}

bool CDib::Rotate(int angle) {
  if (angle != 0 && angle != 90 && angle != 180 && angle != 270) return false;
  if (!has_image_) return false;
  // Returning here also leaves a run-length image compressed when no turn is needed.
  if (angle == rotation_) return true;
  try {
    // All work is done on a copy and moved into data_ at the end, so running out of memory on the
    // way leaves the image and rotation_ unchanged.
    DibData turned = data_;
    ExpandRle4Rows(turned);  // rotate pixels, not runs
    DibHeader& h = turned.info.header;
    const int bits = h.bit_count;
    // The turn still missing, brought into 0..359: from 270 to 90 the difference is -180, which
    // becomes 180.
    const int relative = ((angle - rotation_) % 360 + 360) % 360;
    const int w = h.width, ht = h.height;
    const bool swap = relative == 90 || relative == 270;
    const int new_w = swap ? ht : w, new_h = swap ? w : ht;
    const std::size_t old_stride = DibStride(w, bits), new_stride = DibStride(new_w, bits);
    std::vector<std::uint8_t> rows(new_stride * static_cast<std::size_t>(new_h), 0);
    for (int r = 0; r < ht; ++r) {
      const std::uint8_t* from = turned.bits.data() + old_stride * static_cast<std::size_t>(r);
      for (int c = 0; c < w; ++c) {
        int nc = c, nr = r;
        // Row 0 is the bottom, so this is counter-clockwise. In an image 3 wide and 2 high, the
        // bottom right pixel (c = 2, r = 0) lands at nc = 1, nr = 2, the top right of the 2 x 3
        // result.
        if (relative == 90) {
          nc = ht - 1 - r;
          nr = c;
        } else if (relative == 180) {
          nc = w - 1 - c;
          nr = ht - 1 - r;
        } else if (relative == 270) {
          nc = r;
          nr = w - 1 - c;
        }
        SetPixel(rows.data() + new_stride * static_cast<std::size_t>(nr), nc, bits,
                 GetPixel(from, c, bits));
      }
    }
    turned.bits.swap(rows);
    h.width = new_w;
    h.height = new_h;
    h.image_size = static_cast<std::uint32_t>(turned.bits.size());
    data_ = std::move(turned);
    rotation_ = angle;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

int CDib::Draw(platform::Canvas& canvas, bool natural_size, int x, int y, int width,
               int height) const {
  if (!has_image_) return 0;
  const DibHeader& h = data_.info.header;
  DibData expanded;
  const DibData* shown = &data_;
  if (h.compression == kBiRle4) {  // kept compressed in memory; drawn from its pixels
    expanded = data_;
    ExpandRle4Rows(expanded);
    shown = &expanded;
  }
  // This holds raw pointers into *shown, so `expanded` has to live until the drawing is done. The
  // sizes in h still apply, as expanding changes only the compression and the byte count.
  const platform::DibPixels pixels{h.width,
                                   h.height,
                                   h.bit_count,
                                   shown->info.colors.data(),
                                   static_cast<int>(shown->info.colors.size() / 4),
                                   shown->bits.data()};
  const platform::Rect whole{0, 0, h.width, h.height};
  const platform::StretchMode old_mode = canvas.SetStretchMode(
      h.bit_count == 1 ? platform::StretchMode::kBlackOnWhite : platform::StretchMode::kHalftone);
  if (request_.transparent != 0) {
    const int w = width != 0 ? width : h.width, ht = height != 0 ? height : h.height;
    // The off-screen copy has the drawn size: sizes from a damaged file must not make it huge.
    // In 64 bits: a size of INT_MIN has no int magnitude.
    const bool bounded = std::llabs(w) * std::llabs(ht) <= kMaxTransparentPixels;
    // std::abs runs only once the bound holds, so it never meets INT_MIN. A copy that is too large
    // or cannot be created means nothing is drawn, yet the result is still 1.
    std::unique_ptr<platform::Canvas> memory =
        bounded ? canvas.CreateCompatibleCanvas(std::abs(w), std::abs(ht), false) : nullptr;
    if (memory != nullptr) {
      memory->SetStretchMode(h.bit_count == 1 ? platform::StretchMode::kBlackOnWhite
                                              : platform::StretchMode::kHalftone);
      memory->StretchDib({0, 0, std::abs(w), std::abs(ht)}, whole, pixels,
                         platform::BlitOp::kSrcCopy);
      // The sign of a negative size is dropped here, whereas the opaque branches pass it on in the
      // rectangle.
      canvas.TransparentBlit({x, y, x + std::abs(w), y + std::abs(ht)}, *memory, {0, 0},
                             platform::kColorWhite);
    }
  } else if (natural_size && width == 0 && height == 0) {
    canvas.StretchDib({x, y, x + h.width, y + h.height}, whole, pixels, platform::BlitOp::kSrcCopy);
  } else {
    const int w = width != 0 ? width : h.width, ht = height != 0 ? height : h.height;
    canvas.StretchDib({x, y, x + w, y + ht}, whole, pixels, platform::BlitOp::kSrcCopy);
  }
  canvas.SetStretchMode(old_mode);
  return 1;
}

}  // namespace view
