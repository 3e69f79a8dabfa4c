#pragma once
// The parts list as a delimited text file: one line a row, fields trimmed of their blanks.

#include <string>
#include <vector>

struct PartsListFileFormat {
  char separator = ',';
  bool field_names = true;  // the header row goes first
  bool quotes = true;       // every field in double quotes
};

// The file's bytes: rows whole, LF line ends. A quoted field doubles its inner quotes; an
// unquoted field holding the separator or a quote is quoted all the same. A quote as the
// separator becomes a blank.
std::string FormatPartsListFile(const std::vector<std::string>& rows,
                                const PartsListFileFormat& format);

// Replaces the file at `path` with the rows: 1, or 0 when it could not be written (the old
// file is then as it was and `*error` says why).
int WritePartsListFile(const std::vector<std::string>& rows, const std::string& path,
                       const PartsListFileFormat& format, std::string* error = nullptr);
