// JPEG to BMP over libjpeg(-turbo): decoded straight into blue-green-red rows of the bitmap,
// bottom row first. libjpeg reports errors by longjmp, so this function keeps no object with
// a destructor between setjmp and the end.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "platform/marrowind/marrowind.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) {
  ErrorManager* manager = reinterpret_cast<ErrorManager*>(info->err);
  std::longjmp(manager->jump, 1);
}
void OnMessage(j_common_ptr) {}  // warnings stay quiet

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
  errors.base.output_message = OnMessage;
  volatile int length = 0;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return 0;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  const long long pixels = static_cast<long long>(info.image_width) * info.image_height;
  if (pixels < 1 || pixels > kMarrowindMaxPixels || Cancelled(cancel)) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return 0;
  }
  jpeg_start_decompress(&info);
  const unsigned width = info.output_width, height = info.output_height;
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  const std::size_t bits = stride * height;
  const std::size_t total = 54 + bits;
  unsigned char* image = static_cast<unsigned char*>(allocate(total));
  *output = image;
  if (image == nullptr) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return 0;
  }
  std::memset(image, 0, 54);
  image[0] = 'B';
  image[1] = 'M';
  Put32(image + 2, static_cast<std::uint32_t>(total));
  Put32(image + 10, 54);
  Put32(image + 14, 40);
  Put32(image + 18, width);
  Put32(image + 22, height);
  Put16(image + 26, 1);
  Put16(image + 28, 24);
  Put32(image + 34, static_cast<std::uint32_t>(bits));
  Put32(image + 38, 3780);
  Put32(image + 42, 3780);
  while (info.output_scanline < height) {
    if (Cancelled(cancel)) {
      jpeg_destroy_decompress(&info);
      std::fclose(file);
      return 0;
    }
    unsigned char* row = image + 54 + stride * (height - 1 - info.output_scanline);
    std::memset(row + width * 3, 0, stride - width * 3);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  length = static_cast<int>(total);
  if (target != nullptr) {
    std::FILE* out = std::fopen(target, "wb");
    if (out == nullptr) return length;
    std::fwrite(image, 1, total, out);
    std::fclose(out);
  }
  return length;
}
