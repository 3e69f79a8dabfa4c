// A knowledge-base file of any bytes, loaded into a fresh store and written out again: no
// crash, no hang, the load reports success and the writer takes what the loader made.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kb/objects.h"
#include "platform/message_box.h"
#include "sheets/circuit_lines.h"
#include "sheets/kb_file.h"

namespace {
class QuietMessageBox final : public platform::MessageBoxService {
 public:
  int Show(int, const std::string&, unsigned flags) override {
    return platform::FirstButtonAnswer(flags);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QuietMessageBox quiet;
  platform::SetMessageBoxService(&quiet);
  if (!InitKnowledgeBase()) std::abort();
  SetReadMode(kReadPlain);
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (file) {
    if (LoadKbCommandFile(0, file) != 1) std::abort();
    std::fclose(file);
  }
  if (std::FILE* sink = std::fopen("/dev/null", "w")) {
    if (WriteKbFile(0, sink) != 1) std::abort();
    std::fclose(sink);
  }
  ShutdownKnowledgeBase();
  return 0;
}
