/*
 * Writes and recognises the two lines that open a typed file. Both directions take the second line
 * from the same string table entry, once as a print format and once as a scan format, so a change
 * to that text affects writing and reading together. Reading also sets the global read mode, which
 * later line reads depend on.
 */
#include "sheets/file_type_header.h"

#include <cstring>
#include <ctime>

#include "names/string_table.h"
#include "sheets/circuit_lines.h"

namespace {

constexpr int kHeaderLineSize = 1300;
constexpr int kHeaderNumber = 1;

bool LineMatches(std::FILE* stream, const char* type_word) {
  char line[kHeaderLineSize];
  if (!ReadCircuitLine(line, sizeof line, stream)) return false;
  char word[201];
  char type[1001];
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  // The widths 200 and 1000 leave room for the closing NUL in the arrays. All eight fields must
  // scan, but only the type word is compared.
  if (std::sscanf(line, "%200s %1000s %d.%d.%d %d:%d:%d", word, type, &day, &month, &year, &hour,
                  &minute, &second) != 8 ||
      std::strcmp(type, type_word) != 0)
    return false;
  if (!ReadCircuitLine(line, sizeof line, stream)) return false;
  int number = 0;
  return std::sscanf(line, names::StringTableText(names::kStrFileHeaderLine2), &number) == 1;
}

}  // namespace

bool WriteFileTypeHeader(std::FILE* stream, const char* type_word) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char line[kHeaderLineSize];
  // tm_mon counts from 0 and tm_year from 1900: 4 and 99 are written as 5 and 1999.
  std::snprintf(line, sizeof line, "%s %s %d.%d.%d %d:%d:%d\n",
                names::StringTableText(names::kStrFileHeaderWord), type_word, local.tm_mday,
                local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  if (!WriteEncipheredLine(line, stream)) return false;
  std::snprintf(line, sizeof line, names::StringTableText(names::kStrFileHeaderLine2),
                kHeaderNumber);
  std::strcat(line, "\n");
  return WriteEncipheredLine(line, stream) != nullptr;
}

int CheckFileTypeHeader(std::FILE* stream, const char* type_word) {
  if (!stream || !type_word) return 0;
  for (int mode : {kReadEnciphered, kReadPlain}) {
    // Each try starts at the beginning: a failed one may have read a line or two.
    std::rewind(stream);
    SetReadMode(mode);
    if (LineMatches(stream, type_word)) return 1;
  }
  std::rewind(stream);
  // A failed check leaves the enciphered mode set, whatever mode was in force before the call.
  SetReadMode(kReadEnciphered);
  return 0;
}
