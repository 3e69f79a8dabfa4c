#pragma once
// The program's command line: kestrane [--run] [--print] FILE...
// "--print" prints the files and ends (the print start); "--run" runs the opened circuits.
// "--" ends the options, so a file may begin with '-'.

#include <string>
#include <vector>

struct CommandLine {
  bool run = false;
  bool print = false;
  std::vector<std::string> files;
  std::vector<std::string> unknown_options;  // options the program does not know
};

// `arguments` without the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
