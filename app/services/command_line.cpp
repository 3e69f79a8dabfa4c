/*
 * Sorts the arguments in one pass into flags, unknown options and files, keeping their order.
 */
#include "app/services/command_line.h"

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool options_ended = false;
  for (const std::string& a : arguments) {
    // A lone "-" is too short for an option and counts as a file.
    if (!options_ended && a.size() > 1 && a[0] == '-') {
      if (a == "--")
        options_ended = true;
      else if (a == "--run")
        line.run = true;
      else if (a == "--print")
        line.print = true;
      else
        line.unknown_options.push_back(a);
      continue;
    }
    line.files.push_back(a);
  }
  return line;
}
