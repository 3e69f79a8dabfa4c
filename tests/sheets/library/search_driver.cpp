// Runs the approximate search for an independent reader: rows "menu text<TAB>path" from the
// first file, queries "threshold<TAB>query" from the second; per query a line "#" and one line
// "score<TAB>path" per hit, in order.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "sheets/library_search.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ROWS QUERIES\n", argv[0]);
    return 2;
  }
  std::vector<LibraryIndexEntry> rows;
  std::ifstream row_file(argv[1], std::ios::binary);
  for (std::string line; std::getline(row_file, line);) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    rows.push_back({line.substr(0, tab), line.substr(tab + 1), line.substr(0, tab)});
  }
  std::ifstream query_file(argv[2], std::ios::binary);
  std::string out;
  for (std::string line; std::getline(query_file, line);) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    ComponentSearch search(std::atoi(line.substr(0, tab).c_str()));
    out += "#\n";
    for (const SearchHit& hit : search.Find(line.substr(tab + 1), rows))
      out += std::to_string(hit.score) + "\t" + hit.path + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
