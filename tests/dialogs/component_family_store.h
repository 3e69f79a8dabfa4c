#pragma once
// The component families' classes and slots as the base knowledge base gives them: its lines
// from the families' block to the end, classes first made only where the store has none.
#include <fstream>
#include <string>
#include <vector>

struct ComponentFamilyLines {
  std::vector<std::string> classes;  // "OCO(" lines
  std::vector<std::string> slots;    // every other command, in file order
  bool found = false;                // the block's heading was there
};

inline ComponentFamilyLines ReadComponentFamilyLines(const char* basis_path) {
  ComponentFamilyLines lines;
  std::ifstream basis(basis_path);
  std::string line;
  while (std::getline(basis, line)) {
    if (line.rfind("# Component parameter families", 0) == 0) lines.found = true;
    if (!lines.found || line.empty() || line[0] == '#') continue;
    (line.rfind("OCO(", 0) == 0 ? lines.classes : lines.slots).push_back(line);
  }
  return lines;
}
