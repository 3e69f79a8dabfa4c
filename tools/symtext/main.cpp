// Packs the plain sources of the symbol text file into the file the symbol library reads.
//
// usage: symtext_pack <output file> <source.txt>...
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/atomic_file.h"
#include "tools/symtext/symtext_source.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: symtext_pack <output file> <source.txt>...\n";
    return 2;
  }
  std::vector<symtext::SourceGroup> groups;
  std::string error;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << argv[i] << ": cannot be read\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!symtext::ParseSource(text.str(), argv[i], groups, &error)) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  std::string lines, stream;
  if (!symtext::BuildLines(groups, lines, &error) ||
      !symtext::CompressLines(lines, stream, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (!platform::WriteFileAtomically(argv[1], stream, &error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  return 0;
}
