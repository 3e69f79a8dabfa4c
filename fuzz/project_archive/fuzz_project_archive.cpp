// A project archive of any bytes, unpacked with the program folder and the root of absolute
// names in a scratch folder: no crash or hang, and the file beside them never touched.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/message_box.h"
#include "sheets/project_archive.h"
#include "sheets/project_files.h"

namespace {
namespace fs = std::filesystem;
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
  static const fs::path scratch =
      fs::temp_directory_path() / ("fuzz_cta_" + std::to_string(::getpid()));
  static const std::string sentinel = (scratch / "beside.txt").string();
  std::error_code error;
  fs::remove_all(scratch / "prog", error);
  fs::remove_all(scratch / "root", error);
  fs::create_directories(scratch / "prog", error);
  fs::create_directories(scratch / "root", error);
  if (!fs::exists(sentinel)) std::ofstream(sentinel) << "beside";
  ProjectSettings settings;
  settings.program_folder = (scratch / "prog").string();
  settings.archive_root = (scratch / "root").string();
  settings.ini_path = (scratch / "halvard.ini").string();
  SetProjectSettings(settings);
  const std::string archive = (scratch / "in.cta").string();
  std::FILE* file = std::fopen(archive.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  if (ReadProjectArchive(archive.c_str()) != 1) std::abort();
  std::ifstream in(sentinel);
  std::stringstream text;
  text << in.rdbuf();
  if (text.str() != "beside") std::abort();
  // Nothing but the scratch folder's own entries beside the two folders.
  for (const auto& entry : fs::directory_iterator(scratch)) {
    const std::string name = entry.path().filename().string();
    if (name != "prog" && name != "root" && name != "beside.txt" && name != "in.cta") std::abort();
  }
  return 0;
}
