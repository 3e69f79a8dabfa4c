#pragma once
// JPEG pictures become BMP file images through the image library, loaded for each conversion
// and freed after it. One conversion runs at a time in the whole program: a second caller, on
// any thread, gets null at once and loads nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace view {

// A block from the program's allocator (malloc), freed with free.
struct MallocFree {
  void operator()(std::uint8_t* block) const { std::free(block); }
};
using MallocBlock = std::unique_ptr<std::uint8_t[], MallocFree>;

struct JpegConversionRequest {
  std::string source;
  const char* target = nullptr;  // also written there when given
  std::string library_path;      // the image library's full path
  int* length = nullptr;         // receives the image's length (0 when none)
  const int* cancel = nullptr;   // the caller's flag, read atomically once a row
  // Set when the library ran and converted nothing: the picture is damaged (or cancelled).
  bool* refused = nullptr;
  // How a message reaches the window thread when converting on a worker; empty: at once.
  std::function<void(std::function<void()>)> post_to_ui;
};

// The BMP file image, or null: busy, no source, a library that does not load (reported with
// its path), no conversion entry, a damaged or cancelled picture. A target that cannot be
// written is reported; the image is still returned.
MallocBlock ConvertJpegFile(const JpegConversionRequest& request);

// True while a conversion runs.
bool JpegConversionRunning();

// The image library's path: the first of `folders` (each followed by "bin/") that holds it,
// else where the first would hold it (so a message can name it).
std::string ImageLibraryPath(const std::vector<std::string>& folders);

}  // namespace view
