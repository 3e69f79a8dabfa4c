/*
 * Turns a JPEG file into a BMP image in memory by loading the image library, calling its one entry
 * point and closing the library again. ConvertJpegFile claims a program-wide slot, checks that the
 * source opens, converts, and writes the image to a target file when one is given. A library that
 * does not load and a target that cannot be written are reported through Report; other failures
 * show only in the null result and the refused flag.
 */
#include "view/jpeg_conversion.h"

#include <atomic>
#include <cstdio>

#include "core/error_report.h"
#include "platform/dynamic_library.h"
#include "platform/marrowind/marrowind.h"

namespace view {
namespace {

std::atomic<bool> g_converting{false};

// Holds the program-wide flag from one exchange to the end of the conversion.
class ConversionSlot {
 public:
  // The exchange returns the old value, so of two callers arriving together just one finds false
  // and takes the slot.
  ConversionSlot() : taken_(!g_converting.exchange(true)) {}
  ~ConversionSlot() {
    // A caller that was turned away must leave the flag alone, or it would free the slot under the
    // running conversion.
    if (taken_) g_converting.store(false);
  }
  ConversionSlot(const ConversionSlot&) = delete;
  ConversionSlot& operator=(const ConversionSlot&) = delete;
  bool taken() const { return taken_; }

 private:
  bool taken_;
};

// Never throws: the library calls it across its C boundary.
extern "C" void* AllocateImageBlock(std::size_t bytes) { return std::malloc(bytes); }

void Report(const JpegConversionRequest& request, const std::string& path) {
  // The path is captured by value because the posted call may run after the conversion has
  // returned.
  if (request.post_to_ui)
    request.post_to_ui([path] { ReportFileError(path); });
  else
    ReportFileError(path);
}

}  // namespace

bool JpegConversionRunning() { return g_converting.load(); }

MallocBlock ConvertJpegFile(const JpegConversionRequest& request) {
  if (request.length != nullptr) *request.length = 0;
  if (request.refused != nullptr) *request.refused = false;
  ConversionSlot slot;
  if (!slot.taken()) return nullptr;
  if (request.source.empty()) return nullptr;
  // A source that cannot be opened ends here, before the library is loaded, and leaves refused
  // false.
  if (std::FILE* probe = std::fopen(request.source.c_str(), "rb")) {
    std::fclose(probe);
  } else {
    return nullptr;
  }
  platform::DynamicLibrary library = platform::DynamicLibrary::Open(request.library_path);
  if (!library.is_open()) {
    Report(request, request.library_path);
    return nullptr;
  }
  auto convert = library.Symbol<DLLConvertJPGFunction>("DLLConvertJPG");
  if (convert == nullptr) return nullptr;
  unsigned char* output = nullptr;
  const int length =
      convert(request.source.c_str(), nullptr, &output, &AllocateImageBlock, request.cancel);
  library.Close();
  // The block is owned before the length is checked, so one left by a failed conversion is freed
  // too.
  MallocBlock image(output);
  if (request.length != nullptr) *request.length = length > 0 ? length : 0;
  if (length <= 0 || image == nullptr) {
    if (request.refused != nullptr) *request.refused = true;
    return nullptr;
  }
  if (request.target != nullptr) {
    std::FILE* file = std::fopen(request.target, "wb");
    const bool written =
        file != nullptr && std::fwrite(image.get(), 1, static_cast<std::size_t>(length), file) ==
                               static_cast<std::size_t>(length);
    // Closing flushes the last buffered bytes, so a full disk may show only here; a short write
    // still closes the file.
    const bool closed = file != nullptr && std::fclose(file) == 0;
    if (!written || !closed) Report(request, request.target);
  }
  return image;
}

std::string ImageLibraryPath(const std::vector<std::string>& folders) {
  std::vector<std::string> bins;
  for (const std::string& folder : folders) {
    if (folder.size() <= 1) continue;
    // Both "/opt/app" and "/opt/app/" give "/opt/app/bin".
    bins.push_back(folder + (folder.back() == '/' ? "" : "/") + "bin");
  }
  if (auto found = platform::FindLibraryBesideProgram("marrowind", bins)) return *found;
  return bins.empty() ? std::string("libmarrowind.so") : bins.front() + "/libmarrowind.so";
}

}  // namespace view
