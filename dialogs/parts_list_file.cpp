/*
 * Turns tab-separated rows into delimited text in memory and hands the whole of it to an atomic
 * file write. FormatPartsListFile splits each row at its tabs, Trimmed strips the blanks round a
 * field, and AppendField decides on quoting and adds the field.
 */
#include "dialogs/parts_list_file.h"

#include <string_view>

#include "platform/atomic_file.h"

namespace {

std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

void AppendField(std::string& out, std::string_view field, char separator, bool quotes) {
  const bool quoted = quotes || field.find(separator) != std::string_view::npos ||
                      field.find('"') != std::string_view::npos;
  if (!quoted) {
    out += field;
    return;
  }
  // The field a "b" is written as "a ""b""", where a doubled quote stands for one.
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string FormatPartsListFile(const std::vector<std::string>& rows,
                                const PartsListFileFormat& format) {
  const char separator = format.separator == '"' ? ' ' : format.separator;
  std::string out;
  // Row 0 is the header, so starting at 1 leaves it out.
  for (std::size_t r = format.field_names ? 0 : 1; r < rows.size(); ++r) {
    std::string_view row = rows[r];
    bool first = true;
    for (;;) {
      // A row with n tabs gives n + 1 fields, empty ones included.
      const std::size_t tab = row.find('\t');
      if (!first) out += separator;
      first = false;
      AppendField(out, Trimmed(row.substr(0, tab)), separator, format.quotes);
      if (tab == std::string_view::npos) break;
      row.remove_prefix(tab + 1);
    }
    out += '\n';
  }
  return out;
}

int WritePartsListFile(const std::vector<std::string>& rows, const std::string& path,
                       const PartsListFileFormat& format, std::string* error) {
  return platform::WriteFileAtomically(path, FormatPartsListFile(rows, format), error) ? 1 : 0;
}
