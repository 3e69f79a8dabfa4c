// The first line is a stored "DSD_WIN_POS" entry, the rest the lines of a texts array. What the
// editor relies on: a window never smaller than its minimum nor, when stored, larger than the
// desktop allows, and every id looks up a text of its line or "*na*".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "wendrel/editor_texts.h"
#include "wendrel/window_size.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_wendrel_editor_settings: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t end = input.find('\n');
  const std::string entry = input.substr(0, end);
  for (const auto& [width, height] : {std::pair{640, 480}, {1024, 768}, {4000, 3000}}) {
    const wendrel::WindowSize size = wendrel::windowSizeFor(width, height, entry);
    Check(size.width >= wendrel::kMinWindowWidth || size.width == width, "too narrow");
    Check(size.height >= wendrel::kMinWindowHeight || size.height == height, "too low");
    Check(size.width <= std::max(width, wendrel::kMinWindowWidth), "wider than the desktop");
  }

  std::vector<std::string> lines;
  for (size_t start = end == std::string::npos ? input.size() : end + 1; start < input.size();) {
    size_t stop = input.find('\n', start);
    if (stop == std::string::npos) stop = input.size();
    lines.push_back(input.substr(start, stop - start));
    start = stop + 1;
  }
  std::vector<char*> texts;
  for (std::string& line : lines) texts.push_back(line.data());
  texts.push_back(nullptr);
  wendrel::EditorTexts map;
  map.build(texts.data());
  for (int id : {5000, 1, 2, 9, -9, -10, -11, 1021, 5087, 138})
    Check(map.lookup(id).size() <= input.size() || map.lookup(id) == "*na*",
          "text not from a line");
  return 0;
}
