// The registry's ".htm" command and a link's address from arbitrary bytes (split at the first
// NUL): opening the link through a recording runner never crashes, and the address the runner
// gets is always one whole argument, the last one.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/hyperlink.h"

namespace {
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_link_command: %s\n", what);
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string command = input.substr(0, split);
  const std::string url = split == std::string::npos ? std::string() : input.substr(split + 1);

  std::vector<std::vector<std::string>> runs;
  LinkOpener opener;
  opener.run = [&](const std::vector<std::string>& arguments) {
    runs.push_back(arguments);
    return runs.size() == 1 ? 2 : 33;  // the desktop's opener fails: the command runs
  };
  opener.read_key = [&](const std::string& key) -> std::optional<std::string> {
    if (key == ".htm") return std::string("htmlfile");
    return command;
  };
  GotoURL(url, opener);
  const std::string address = LinkAddress(url);
  for (const std::vector<std::string>& arguments : runs) {
    Check(!arguments.empty(), "no arguments");
    Check(arguments.back() == address, "the address is not the last argument whole");
  }
  // Splitting alone: never more arguments than bytes.
  Check(SplitWindowsCommandLine(command).size() <= command.size(), "arguments invented");
  return 0;
}
