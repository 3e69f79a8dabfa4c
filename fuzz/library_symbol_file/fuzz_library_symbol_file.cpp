// A symbol file (or a folder's dirinfo.ct) as a library window reads it: any bytes give an
// entry or none, a preview within the circuit-file bound and a bounded description block.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/message_box.h"
#include "sheets/file_header_readers.h"
#include "sheets/library_symbol_file.h"

namespace {

class QuietMessageBox final : public platform::MessageBoxService {
 public:
  int Show(int, const std::string&, unsigned flags) override {
    return platform::FirstButtonAnswer(flags);
  }
};

struct Scratch {
  std::string path;
  Scratch() {
    path = (std::filesystem::temp_directory_path() /
            ("kestrane_fuzz_symbol_" + std::to_string(getpid()) + ".ct"))
               .string();
  }
  ~Scratch() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietMessageBox boxes;
  static Scratch scratch;
  platform::SetMessageBoxService(&boxes);
  std::ofstream(scratch.path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  LibrarySymbolFile file;
  ReadLibrarySymbolFile(
      scratch.path, [](const std::string& name) { return name.size() % 2 == 0; }, &file);
  if (file.preview.size() > static_cast<std::size_t>(kMaxPreviewBytes)) std::abort();
  if (file.description.size() > kMaxDescriptionLines) std::abort();
  if (file.class_name.size() > kMaxSymbolClassName) std::abort();
  return 0;
}
