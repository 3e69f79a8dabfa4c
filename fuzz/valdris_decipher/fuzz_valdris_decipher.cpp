// Each decipher routine on arbitrary bytes (as a line read from a file would reach it): no
// crash, no write past the line, and each gives the line back through its partner.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "valdris/ciphers/cipher_tables.h"
#include "valdris/valdris.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Runs DECIPHER then ENCIPHER over a NUL-terminated copy and checks the round trip.
void RoundTrip(const std::string& line, char* (*decipher)(char*), char* (*encipher)(char*)) {
  std::string buffer = line;
  buffer.push_back('\0');
  buffer.push_back('#');  // a guard byte past the end: never touched
  Check(decipher(buffer.data()) == buffer.data());
  Check(buffer.back() == '#');
  Check(std::strlen(buffer.data()) == std::strlen(line.c_str()));
  encipher(buffer.data());
  Check(std::strcmp(buffer.data(), line.c_str()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  RoundTrip(line, DLLDecryptStr2, DLLEncryptStr2);
  RoundTrip(line, DLLEncryptStr, DLLEncryptStr);
  RoundTrip(line, DLLDecryptStr3, EncipherForStr3);
  return 0;
}
