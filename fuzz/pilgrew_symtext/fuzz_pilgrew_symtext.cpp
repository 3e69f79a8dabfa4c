// DLLInitSym on damaged symbol text files, then look-ups in what it read. The first byte picks
// the form: odd, the rest is taken as lines and packed into a sound stream first (to reach
// the line reader with any lines); even, the rest is the file as it is (headers, truncation).
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "pilgrew/pilgrew.h"
#include "pilgrew/symbol_text_lookup.h"
#include "tools/symtext/symtext_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::string path = "/tmp/fuzz_pilgrew_symtext_" + std::to_string(::getpid());
  std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    std::string stream, error;
    if (!symtext::CompressLines(body, stream, &error)) return 0;
    body = stream;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(body.data(), 1, body.size(), file);
  std::fclose(file);

  const int groups = DLLInitSym(path.c_str());
  if (groups < 0 || groups > 4000) __builtin_trap();
  // Names taken from the input itself, so that some look-ups find something.
  const std::string name = body.substr(body.size() > 4 ? 4 : 0, 12);
  for (int lang : {1, 7, 49, 0, -1}) {
    DLLGetSymText(name.c_str(), nullptr, lang);
    DLLGetSymText(name.c_str(), "lib/folder/SYM.ct", lang);
  }
  pilgrew::ResetSymbolTexts();
  std::remove(path.c_str());
  return 0;
}
