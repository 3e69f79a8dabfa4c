// Reads arbitrary bytes as the language manager's request file in a scratch base folder, as
// its command does, with owners that record what they are asked: the request is consumed, the
// sheet's caption is the request's first line without its trailing blanks, and the loader gets
// that name whole (or the library symbol's file it names), never "dirinfo.ct".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_switch/recording_handlers.h"
#include "app/command_switch/sheet_commands.h"
#include "platform/ascii_case.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_app_language_request: %s\n", what);
    std::abort();
  }
}

// The scratch base folder, made once, with a symbol file that the library finds for "valve".
// Names in a request are read where the fuzzer runs (the seeds name /etc/passwd, a readable
// file on every system).
const fs::path& Base() {
  static const fs::path base = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz_app_language_request.XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "no scratch folder");
    static const fs::path made = pattern;
    std::atexit([] {
      std::error_code error;
      fs::remove_all(made, error);
    });
    fs::create_directories(made / "tmp");
    fs::create_directories(made / "lib");
    std::ofstream(made / "lib" / "valve.ct") << "symbol\n";
    return made;
  }();
  return base;
}

struct Owners : RecordingHandlers {
  std::vector<std::string> loaded;
  std::vector<std::string> captions;
  std::string GetBaseFolder() override { return Base().string(); }
  int FindSheetByName(const std::string&) override { return 0; }
  int OpenLanguageManagerSheet(const std::string&) override { return 1; }
  bool LoadCircuitFile(int, const std::string& path) override {
    loaded.push_back(path);
    return true;
  }
  void SetSheetCaption(int, const std::string& caption) override { captions.push_back(caption); }
  std::optional<LibraryEntry> FindLibraryEntryByFile(const std::string& file) override {
    if (file == "valve") return LibraryEntry{"Valve", (Base() / "lib" / "valve.ct").string()};
    return std::nullopt;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path request = Base() / "tmp" / "langman.$$$";
  std::ofstream(request, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Owners owners;
  RunLanguageManagerRequest(owners);
  std::error_code error;
  Check(!fs::exists(request, error), "the request was not consumed");
  Check(!owners.captions.empty(), "no caption");
  const std::string caption = owners.captions.back();
  Check(caption.find('\n') == std::string::npos, "a line end in the caption");
  Check(caption.empty() || (caption.back() != ' ' && caption.back() != '\r'),
        "trailing blanks in the caption");
  Check(owners.loaded.size() <= 1, "loaded twice");
  const std::string symbol = (Base() / "lib" / "valve.ct").string();
  for (const std::string& path : owners.loaded) {
    Check(path == caption || (caption == "valve" && path == symbol),
          "the loader was given another name than the request's");
    // The loader and the file system take a name up to its first NUL: a name that holds one
    // would load another file than the caption names.
    Check(path.find('\0') == std::string::npos, "a NUL inside the name to load");
    Check(!platform::EqualsIgnoringAsciiCase(caption, "dirinfo.ct"), "dirinfo.ct loaded");
  }
  return 0;
}
