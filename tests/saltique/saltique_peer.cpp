// The sending side of the exchange, run as a process of its own:
//   saltique_peer <libsaltique.so> <message> <data line>...
// It stores each data line (echoed into the data file) and then sends the message.
#include <cstdio>

#include "platform/dynamic_library.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: saltique_peer <library> <message> <data line>...\n");
    return 2;
  }
  platform::DynamicLibrary library = platform::DynamicLibrary::Open(argv[1]);
  if (!library.is_open()) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], library.error().c_str());
    return 1;
  }
  auto write = library.Symbol<int (*)(const char*)>("DataWriteStr");
  auto send = library.Symbol<int (*)(const char*)>("DLLSendMessage");
  if (!write || !send) return 1;
  for (int i = 3; i < argc; ++i) write(argv[i]);
  send(argv[2]);
  return 0;
}
