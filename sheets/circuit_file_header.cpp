#include <cstdio>
#include <ctime>
#include <vector>

#include "sheets/circuit_file.h"
#include "sheets/circuit_file_format.h"
#include "sheets/circuit_file_services.h"
#include "sheets/circuit_lines.h"

namespace circuit_file {

std::string FormatHeaderLine1(const char* type_word, const CircuitFileStamp& s) {
  char line[1300];
  std::snprintf(line, sizeof line, Text(names::kStrHeaderWriteFormat),
                Text(names::kStrCircuitHeaderProduct), type_word ? type_word : "", s.day, s.month,
                s.year, s.hour, s.minute, s.second);
  // The line feed is added after formatting, so a type word cut to fit the buffer still leaves a
  // complete line.
  return std::string(line) + "\n";
}

std::string FormatHeaderLine2() {
  char line[64];
  std::snprintf(line, sizeof line, Text(names::kStrHeaderLine2Format), 1);
  return std::string(line) + "\n";
}

bool ParseHeaderLine1(const char* line, std::string* type_word, CircuitFileStamp* stamp) {
  if (!line) return false;
  std::vector<char> product(202), type(1002);
  CircuitFileStamp s;
  const int n = std::sscanf(line, Text(names::kStrHeaderScanFormat), product.data(), type.data(),
                            &s.day, &s.month, &s.year, &s.hour, &s.minute, &s.second);
  // The outputs are written only once all eight fields have matched; a failed scan leaves the
  // caller's values alone.
  if (n != 8) return false;
  if (type_word) *type_word = type.data();
  if (stamp) *stamp = s;
  return true;
}

bool ParseHeaderLine2(const char* line) {
  if (!line) return false;
  char word[17];
  return std::sscanf(line, Text(names::kStrHeaderLine2Scan), word) == 1;
}

CircuitFileStamp CurrentStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts months from 0 and years from 1900: 0 and 124 become 1 and 2024.
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
          local.tm_hour, local.tm_min,     local.tm_sec};
}

}  // namespace circuit_file

using namespace circuit_file;

int WriteCircuitFileHeader(std::FILE* stream, const char* type_word) {
  std::string line = FormatHeaderLine1(type_word, CurrentStamp());
  std::string second = FormatHeaderLine2();
  const bool ok =
      WriteEncipheredLine(line.data(), stream) && WriteEncipheredLine(second.data(), stream);
  return ok ? 1 : 0;
}

int ReadCircuitFileHeader(std::FILE* stream, int* date_time, const char* expected_type,
                          int report) {
  std::vector<char> line(kHeaderLineLimit + 2);
  std::string type;
  CircuitFileStamp stamp;
  auto fail = [&](bool rewind) {
    if (rewind && stream) std::rewind(stream);
    if (report) GetCircuitFileServices().ShowMessage(kMessageOtherFileKind, 0);
    return 0;
  };
  if (!stream || !expected_type) return fail(false);
  SetReadMode(kReadEnciphered);
  bool matched = ReadCircuitLine(line.data(), kHeaderLineLimit, stream) &&
                 ParseHeaderLine1(line.data(), &type, &stamp) && type == expected_type;
  if (!matched) {
    std::rewind(stream);
    SetReadMode(kReadOldCipher);
    if (!ReadCircuitLine(line.data(), kHeaderLineLimit, stream) ||
        !ParseHeaderLine1(line.data(), &type, &stamp)) {
      return fail(true);
    }
    if (type != expected_type) return fail(false);
  }
  if (!ReadCircuitLine(line.data(), kHeaderLineLimit, stream) || !ParseHeaderLine2(line.data())) {
    return fail(true);
  }
  if (date_time) {
    const int values[6] = {stamp.day,  stamp.month,  stamp.year,
                           stamp.hour, stamp.minute, stamp.second};
    for (int i = 0; i < 6; ++i) date_time[i] = values[i];
  }
  return 1;
}
