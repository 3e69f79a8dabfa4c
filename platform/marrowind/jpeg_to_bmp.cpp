// JPEG to BMP over libjpeg(-turbo): decoded into blue-green-red rows of the bitmap, bottom row
// first, turned as the file's EXIF orientation asks. CMYK pictures (Adobe's inverted ones too)
// become RGB. libjpeg reports errors by longjmp, so this function keeps no object with a
// destructor between setjmp and the end. Damaged data, which libjpeg only warns about and
// fills with grey, is a failure: the picture would show what the file never held. Stray bytes
// before the picture or between its header segments are not damage: other readers pass them.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/marrowind/exif_orientation.h"
#include "platform/marrowind/marrowind.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  // Until the header is read, stray bytes between its segments (a stuffed FF 00 among them)
  // are passed over as other readers pass them: no picture data is lost there.
  bool in_header = true;
};

void OnError(j_common_ptr info) {
  ErrorManager* manager = reinterpret_cast<ErrorManager*>(info->err);
  std::longjmp(manager->jump, 1);
}
// Level -1 is a warning about damaged data (a file cut short, a corrupt segment): an error
// here. Higher levels are trace messages and stay quiet.
void OnEmit(j_common_ptr info, int level) {
  if (level >= 0) return;
  const ErrorManager* manager = reinterpret_cast<const ErrorManager*>(info->err);
  if (manager->in_header && info->err->msg_code == JWRN_EXTRANEOUS_DATA) return;
  OnError(info);
}
void OnMessage(j_common_ptr) {}

void Put16(unsigned char* p, unsigned v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}
void Put32(unsigned char* p, std::uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

bool Cancelled(const int* cancel) {
  return cancel != nullptr && __atomic_load_n(cancel, __ATOMIC_RELAXED) != 0;
}

// One decoded row (CMYK when `cmyk`, else blue-green-red) as blue-green-red in `out`.
void RowToBgr(const unsigned char* row, unsigned width, bool cmyk, bool inverted,
              unsigned char* out) {
  if (!cmyk) {
    std::memcpy(out, row, static_cast<std::size_t>(width) * 3);
    return;
  }
  for (unsigned x = 0; x < width; ++x) {
    // Adobe's files store 255 - ink; a plain CMYK file stores the ink.
    unsigned c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2], k = row[4 * x + 3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    out[3 * x] = static_cast<unsigned char>(y * k / 255);
    out[3 * x + 1] = static_cast<unsigned char>(m * k / 255);
    out[3 * x + 2] = static_cast<unsigned char>(c * k / 255);
  }
}

// Stray bytes before the start of image (a line break, a mail program's leftovers) are passed
// over, as other readers do: the file is read from the first start-of-image marker that a
// marker follows, when one lies within the first 64 KiB; else from its beginning.
void SkipToPictureStart(std::FILE* file) {
  constexpr std::size_t kLookedAt = 64 * 1024;
  unsigned char head[3] = {};
  if (std::fread(head, 1, 3, file) == 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    std::rewind(file);
    return;
  }
  std::rewind(file);
  unsigned char* bytes = static_cast<unsigned char*>(std::malloc(kLookedAt));
  if (bytes == nullptr) return;
  const std::size_t got = std::fread(bytes, 1, kLookedAt, file);
  long start = 0;
  for (std::size_t i = 0; i + 2 < got; ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xD8 && bytes[i + 2] == 0xFF) {
      start = static_cast<long>(i);
      break;
    }
  }
  std::free(bytes);
  std::fseek(file, start, SEEK_SET);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int DLLConvertJPG(const char* source,
                                                                    const char* target,
                                                                    unsigned char** output,
                                                                    MarrowindAllocate allocate,
                                                                    const int* cancel) {
  if (source == nullptr || output == nullptr || allocate == nullptr) return 0;
  std::FILE* file = std::fopen(source, "rb");
  if (file == nullptr) return 0;
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnEmit;
  errors.base.output_message = OnMessage;
  // Freed on every way out; volatile so that a longjmp finds what was taken.
  unsigned char* volatile decoded_row = nullptr;
  unsigned char* volatile bgr_row = nullptr;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    std::free(decoded_row);
    std::free(bgr_row);
    return 0;
  }
  jpeg_create_decompress(&info);
  SkipToPictureStart(file);
  jpeg_stdio_src(&info, file);
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&info, TRUE);
  errors.in_header = false;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  int orientation = 1;
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
    if (marker->marker != JPEG_APP0 + 1) continue;
    orientation = marrowind::ExifOrientation(marker->data, marker->data_length);
    break;
  }
  const long long pixels = static_cast<long long>(info.image_width) * info.image_height;
  if (pixels < 1 || pixels > kMarrowindMaxPixels || Cancelled(cancel)) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return 0;
  }
  jpeg_start_decompress(&info);
  const unsigned width = info.output_width, height = info.output_height;
  const marrowind::Turn turn = marrowind::TurnFor(orientation, width, height);
  const std::size_t stride = (static_cast<std::size_t>(turn.width) * 3 + 3) & ~std::size_t{3};
  const std::size_t bits = stride * turn.height;
  const std::size_t total = 54 + bits;
  const std::size_t row_bytes = static_cast<std::size_t>(width) * (cmyk ? 4 : 3);
  decoded_row = static_cast<unsigned char*>(std::malloc(row_bytes));
  bgr_row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * 3));
  unsigned char* image = static_cast<unsigned char*>(allocate(total));
  *output = image;
  if (image == nullptr || decoded_row == nullptr || bgr_row == nullptr) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    std::free(decoded_row);
    std::free(bgr_row);
    return 0;
  }
  std::memset(image, 0, total);
  image[0] = 'B';
  image[1] = 'M';
  Put32(image + 2, static_cast<std::uint32_t>(total));
  Put32(image + 10, 54);
  Put32(image + 14, 40);
  Put32(image + 18, turn.width);
  Put32(image + 22, turn.height);
  Put16(image + 26, 1);
  Put16(image + 28, 24);
  Put32(image + 34, static_cast<std::uint32_t>(bits));
  Put32(image + 38, 3780);
  Put32(image + 42, 3780);
  const bool inverted = info.saw_Adobe_marker != 0;
  while (info.output_scanline < height) {
    if (Cancelled(cancel)) {
      jpeg_destroy_decompress(&info);
      std::fclose(file);
      std::free(decoded_row);
      std::free(bgr_row);
      return 0;
    }
    const unsigned y = info.output_scanline;
    unsigned char* row = decoded_row;
    jpeg_read_scanlines(&info, &row, 1);
    RowToBgr(decoded_row, width, cmyk, inverted, bgr_row);
    if (turn.identity) {
      std::memcpy(image + 54 + stride * (height - 1 - y), bgr_row, std::size_t{width} * 3);
      continue;
    }
    // A turned picture's rows are the file's columns: each pixel goes to its own place.
    for (unsigned x = 0; x < width; ++x) {
      const marrowind::Place at = turn.Of(x, y);
      std::memcpy(image + 54 + stride * (turn.height - 1 - at.y) + 3 * std::size_t{at.x},
                  bgr_row + 3 * std::size_t{x}, 3);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  std::free(decoded_row);
  std::free(bgr_row);
  const int length = static_cast<int>(total);
  if (target != nullptr) {
    std::FILE* out = std::fopen(target, "wb");
    if (out == nullptr) return length;
    std::fwrite(image, 1, total, out);
    std::fclose(out);
  }
  return length;
}
