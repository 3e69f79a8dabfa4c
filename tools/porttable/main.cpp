// porttable: packs the readable symbol port source into the binary table.
//   porttable SOURCE... OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/porttable/port_source.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: porttable SOURCE... OUTPUT\n";
    return 2;
  }
  // Symbols of all sources gather in one list, so PackPortTable also finds a name repeated across
  // files.
  std::vector<porttable::Symbol> symbols;
  for (int i = 1; i < argc - 1; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << "porttable: cannot open " << argv[i] << "\n";
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // Each file is parsed by itself: a symbol must end in the file that opens it, and line numbers
    // start again at 1.
    if (!porttable::ParsePortSource(text.str(), &symbols, &error)) {
      std::cerr << argv[i] << ": " << error << "\n";
      return 1;
    }
  }
  std::vector<unsigned char> bytes;
  std::string error;
  if (!porttable::PackPortTable(symbols, &bytes, &error)) {
    std::cerr << "porttable: " << error << "\n";
    return 1;
  }
  const std::string output = argv[argc - 1];
  // The table is written beside the output and renamed over it, so a failed write leaves the
  // previous table in place.
  const std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing before the test makes a failed final flush show in the stream state.
    out.close();
    if (!out) {
      std::cerr << "porttable: cannot write " << temporary << "\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::cerr << "porttable: cannot replace " << output << "\n";
    return 1;
  }
  return 0;
}
