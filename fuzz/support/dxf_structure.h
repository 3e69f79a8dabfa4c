#pragma once
// What every DXF text the export writes must be: group codes and values in pairs, each code an
// integer, sections and blocks opened and closed in balance, and every INSERT naming a block
// the file defines. Aborts (for the fuzzer) at the first breach.
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

inline void CheckDxfStructure(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() % 2 != 0) std::abort();
  int sections = 0, blocks = 0;
  std::set<std::string> defined, inserted;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& code = lines[i];
    const std::string& value = lines[i + 1];
    std::size_t digits = 0;
    const std::size_t start = code.find_first_not_of(" \t");
    if (start == std::string::npos) std::abort();
    for (std::size_t k = start; k < code.size(); ++k, ++digits)
      if ((code[k] < '0' || code[k] > '9') && !(k == start && code[k] == '-')) std::abort();
    if (digits == 0) std::abort();
    const int group = std::atoi(code.c_str());
    if (group == 0 && value == "SECTION") ++sections;
    if (group == 0 && value == "ENDSEC" && --sections < 0) std::abort();
    if (group == 0 && value == "BLOCK") ++blocks;
    if (group == 0 && value == "ENDBLK" && --blocks < 0) std::abort();
    if (group == 0 && (value == "BLOCK" || value == "INSERT")) {
      // The name follows in group 2 of the same entity.
      for (std::size_t k = i + 2; k + 1 < lines.size(); k += 2) {
        const int g = std::atoi(lines[k].c_str());
        if (g == 0 && lines[k].find_first_not_of(" \t0") == std::string::npos) break;
        if (g == 2) {
          (value == "BLOCK" ? defined : inserted).insert(lines[k + 1]);
          break;
        }
      }
    }
  }
  if (sections != 0 || blocks != 0) std::abort();
  for (const std::string& name : inserted)
    if (!defined.count(name)) std::abort();
}
