// A stand-in function-diagram editor. "openWendrel" writes its arguments, one a line (the
// texts as their count, then each line), to "call.txt" in the folder KESTRANE_FAKE_EDITOR names
// and answers the number in "result.txt" there (0 without one). Built without the export too.
#include <cstdlib>
#include <fstream>
#include <string>

#include "wendrel/wendrel_entry.h"

#ifndef FAKE_WITHOUT_ENTRY
extern "C" __attribute__((visibility("default"))) int openWendrel(const char* dir, const char* file,
                                                                  char** texts, const char* section,
                                                                  int value) {
  const char* env = std::getenv("KESTRANE_FAKE_EDITOR");
  const std::string folder = env ? env : ".";
  std::ofstream call(folder + "/call.txt", std::ios::binary);
  int count = 0;
  while (texts != nullptr && texts[count] != nullptr) ++count;
  call << dir << '\n' << file << '\n' << section << '\n' << value << '\n' << count << '\n';
  for (int i = 0; i < count; ++i) call << texts[i] << '\n';
  int result = 0;
  std::ifstream in(folder + "/result.txt");
  in >> result;
  return result;
}
#else
extern "C" __attribute__((visibility("default"))) int notTheEditor() { return 1; }
#endif
