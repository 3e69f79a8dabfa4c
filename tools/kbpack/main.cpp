// kbpack SOURCE OUTPUT: writes OUTPUT as a knowledge-base file made of the command lines of the
// UTF-8 text SOURCE. Blank lines and lines beginning with '#' are left out; every other line
// is converted to the program's code page and enciphered as the program writes its lines. The
// header's date is the source's modification time, so a rebuild writes the same bytes.
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "names/string_table.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "valdris/valdris.h"

namespace {

constexpr int kWesternCodePage = 1252;
constexpr int kHeaderNumber = 1;

std::string Enciphered(std::string line) {
  line += '\n';
  DLLEncryptStr2(line.data());
  return line;
}

std::string Header(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char line1[256];
  std::snprintf(line1, sizeof line1, names::StringTableText(names::kStrHeaderWriteFormat),
                names::StringTableText(names::kStrCircuitHeaderProduct),
                names::StringTableText(names::kStrKbFileType), local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  char line2[256];
  std::snprintf(line2, sizeof line2, names::StringTableText(names::kStrHeaderLine2Format),
                kHeaderNumber);
  return Enciphered(line1) + Enciphered(line2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kbpack SOURCE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  struct stat status {};
  if (!in || ::stat(argv[1], &status) != 0) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::string packed = Header(status.st_mtime);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string converted = platform::Utf8ToCodePage(line, kWesternCodePage);
    if (platform::CodePageToUtf8(converted, kWesternCodePage) != line) {
      std::cerr << argv[1] << ":" << number << ": not representable in the program's code page\n";
      return 1;
    }
    packed += Enciphered(converted);
  }
  std::string error;
  if (!platform::WriteFileAtomically(argv[2], packed, &error)) {
    std::cerr << argv[2] << ": " << error << "\n";
    return 1;
  }
  return 0;
}
