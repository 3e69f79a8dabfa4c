// JPEG bytes from outside through the image library's conversion (it reads files, so the
// bytes go through a memory file), then the BMP image it made into a bitmap picture.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/marrowind/marrowind.h"
#include "view/bitmap_picture.h"

namespace {
void* Allocate(std::size_t bytes) { return std::malloc(bytes); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("jpeg", 0);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size)) {
    close(fd);
    return 0;
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  unsigned char* image = nullptr;
  const int length = DLLConvertJPG(path.c_str(), nullptr, &image, &Allocate, nullptr);
  if (length > 0 && image != nullptr) {
    view::CBitmapPicture picture("fuzz", image, static_cast<std::size_t>(length), length, false);
    (void)picture.width();
  }
  std::free(image);
  close(fd);
  return 0;
}
