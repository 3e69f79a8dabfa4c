// Splits arbitrary bytes at NULs into an argument list and parses it as the program's command
// line: every argument ends up as exactly one option, unknown option or file, in order.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/services/command_line.h"
#include "platform/handover_frame.h"

namespace {
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_command_line: %s\n", what);
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      arguments.emplace_back();
    else
      arguments.back() += static_cast<char>(data[i]);
  }
  const CommandLine line = ParseCommandLine(arguments);
  std::size_t options = 0, ended = 0;
  for (const std::string& a : arguments) {
    if (a == "--run" || a == "--print") ++options;
    if (a == "--") ++ended;
  }
  Check(line.files.size() + line.unknown_options.size() <= arguments.size(), "arguments invented");
  Check(line.files.size() + line.unknown_options.size() + options + ended >= arguments.size(),
        "arguments lost");
  // What the second start hands over decodes to the same list.
  std::vector<std::string> absolute;
  for (const std::string& f : line.files)
    absolute.push_back(platform::AbsoluteArgument(f, "/start"));
  if (const auto frame = platform::EncodeHandOver(absolute)) {
    Check(platform::DecodeHandOver(*frame) == absolute, "hand-over changed the list");
  }
  return 0;
}
