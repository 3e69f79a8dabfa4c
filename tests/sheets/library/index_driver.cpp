// Builds the component index of a base folder (sym, misc, bin below it) for an independent
// reader of the two index files; prints "reused" or "rebuilt". Symbol files are read with the
// program's line cipher, as the program reads them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sheets/library_index.h"
#include "sheets/line_cipher.h"
#include "sheets/valdris_bindings.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BASE LANGUAGE\n", argv[0]);
    return 2;
  }
  SetLineCipher(ValdrisLineCipher());
  const std::string base = argv[1];
  LibraryIndexSettings settings;
  settings.symbol_folder = base + "/sym";
  settings.base_folder = base;
  settings.misc_folder = base + "/misc";
  settings.stamp_folders = {base + "/bin"};
  settings.language = std::atol(argv[2]);
  const LibraryIndexBuild build = BuildLibraryIndex(settings, kLibraryMenuId);
  std::puts(build.reused ? "reused" : "rebuilt");
  return 0;
}
