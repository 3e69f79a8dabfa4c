// The receiving side of the exchange on arbitrary message and data files. The input is split at
// its first NUL byte: before it the message file, after it the data file. The target works in
// a folder of its own (the library reads relative to the current folder), so it wants absolute
// corpus paths, as scripts/fuzz.sh gives.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "saltique/saltique.h"

namespace {

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    auto r =
        std::filesystem::temp_directory_path() / ("fuzz_saltique_" + std::to_string(::getpid()));
    std::filesystem::create_directories(r / "work");
    std::filesystem::create_directories(r / "lisp" / "bin");
    std::filesystem::current_path(r / "work");
    return r;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& root = Root();
  const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t message_size = split ? static_cast<size_t>(split - data) : size;
  WriteFile(root / "lisp" / "bin" / "cmn.txt", data, message_size);
  if (split) WriteFile(root / "lisp" / "bin" / "data.txt", split + 1, size - message_size - 1);

  std::vector<char> buffer(SALTIQUE_MESSAGE_BYTES);
  DLLGetMessage(buffer.data());
  std::vector<char> line(size + 2);
  while (DataReadStr(line.data()) >= 0) {
  }
  DLLDataInit(0, 0);
  return 0;
}
