// The header and position line of a library entry's file, as opening the entry reads them:
// any bytes give a clear answer, a position inside int and a usable scale.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/message_box.h"
#include "sheets/library_entry_position.h"

namespace {

class QuietMessageBox final : public platform::MessageBoxService {
 public:
  int Show(int, const std::string&, unsigned flags) override {
    return platform::FirstButtonAnswer(flags);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietMessageBox boxes;
  platform::SetMessageBoxService(&boxes);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  bytes.push_back('\0');
  std::FILE* f = fmemopen(bytes.data(), size > 0 ? size : 1, "r");
  if (!f) return 0;
  LibraryEntryPosition position;
  const bool circuit = ReadLibraryEntryPosition(f, &position);
  std::fclose(f);
  if (position.has_position &&
      (!circuit || !(position.scale > 0.0) || !std::isfinite(position.scale)))
    std::abort();
  return 0;
}
