/*
 * Reads, writes and resets a folder's pos.txt. Parsing tries each line as a title, then a window,
 * then a cell, and drops what fits none, so a damaged line costs only itself. Reading the title
 * and writing the file both go through the same case-blind lookup, which keeps them on one file.
 * The 1-based cells formatted here are the ones ArrangeLibraryEntries turns back into positions.
 */
#include "sheets/library_positions.h"

#include <dirent.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/ascii_case.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "sheets/file_header_readers.h"

namespace {

// Window sizes are scaled by 1,024 into model units.
constexpr long long kModelUnitsPerPixel = 1024;

// A whole number with nothing but blanks around it; none else.
bool ParseLong(const std::string& text, long* value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol sets errno only on failure, so an ERANGE left by an earlier call has to be cleared
  // first. Text such as "-+" passes the caller's character check but holds no number, which shows
  // as end still at begin.
  errno = 0;
  const long parsed = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE) return false;
  *value = parsed;
  return true;
}

std::optional<LibraryWindowLine> ParseWindowLine(const std::string& line) {
  std::istringstream in(line);
  std::string words[5];
  for (auto& word : words)
    if (!(in >> word)) return std::nullopt;
  // A sixth word disqualifies the line, leaving it to be tried as a cell.
  std::string extra;
  if (in >> extra) return std::nullopt;
  long numbers[4];
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    errno = 0;
    numbers[i] = std::strtol(words[i].c_str(), &end, 10);
    // Each word must be used up, so "12a" fails instead of reading as 12. The int bounds matter
    // where long is wider than int, since the values are narrowed below.
    if (*end || errno == ERANGE || numbers[i] < INT_MIN || numbers[i] > INT_MAX)
      return std::nullopt;
  }
  char* end = nullptr;
  const double zoom = std::strtod(words[4].c_str(), &end);
  if (*end || !std::isfinite(zoom) || !(zoom > 0.0)) return std::nullopt;
  for (int i = 2; i < 4; ++i) {
    // Only width and height are scaled, so x and y may use the full int range. The largest size
    // accepted is 2097151, which gives 2147482624; one more would pass INT_MAX. The product is
    // formed in long long so the test itself can't overflow.
    if (std::llabs(static_cast<long long>(numbers[i]) * kModelUnitsPerPixel) > INT_MAX)
      return std::nullopt;
  }
  LibraryWindowLine window;
  window.x = static_cast<int>(numbers[0]);
  window.y = static_cast<int>(numbers[1]);
  window.width = static_cast<int>(numbers[2]);
  window.height = static_cast<int>(numbers[3]);
  window.zoom = zoom;
  return window;
}

// "column row name": the name runs from after the second blank to the line end.
std::optional<LibraryCellLine> ParseCellLine(const std::string& line) {
  // Only the first two blanks separate fields, so names may contain blanks: "3 2 a b.sym" gives
  // column 3, row 2 and "a b.sym". Two blanks in a row make the row text empty and the line is
  // refused.
  const auto first = line.find(' ');
  if (first == std::string::npos) return std::nullopt;
  const auto second = line.find(' ', first + 1);
  if (second == std::string::npos || second + 1 >= line.size()) return std::nullopt;
  LibraryCellLine cell;
  const std::string column = line.substr(0, first);
  const std::string row = line.substr(first + 1, second - first - 1);
  if (column.empty() || row.empty() ||
      column.find_first_not_of("0123456789-+") != std::string::npos ||
      row.find_first_not_of("0123456789-+") != std::string::npos)
    return std::nullopt;
  if (!ParseLong(column, &cell.column) || !ParseLong(row, &cell.row)) return std::nullopt;
  // At the limit the left edge is 15419 * 139264 and the far edge 136192 more, 2147447808 in all,
  // just inside int. Column 15421 would pass it.
  if (cell.column < 1 || cell.row < 1 || cell.column > kMaxLibraryCell ||
      cell.row > kMaxLibraryCell)
    return std::nullopt;
  cell.file_name = line.substr(second + 1);
  return cell;
}

}  // namespace

std::string WithoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

LibraryPositions ParseLibraryPositions(const std::string& text) {
  LibraryPositions positions;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = WithoutLineEnd(line);
    if (line.compare(0, kLibraryTitleKeywordLength, kLibraryTitleKeywordText) == 0) {
      // The first title wins; a later title line is still consumed here.
      if (!positions.title) positions.title = line.substr(kLibraryTitleKeywordLength);
      continue;
    }
    // Five numbers make the window line; a cell line's name is never taken for one.
    if (auto window = ParseWindowLine(line)) {
      // A second window line must also stop here: "1 2 3 4 0.5" would otherwise parse as a cell
      // for a file named "3 4 0.5".
      if (!positions.window) positions.window = window;
      continue;
    }
    if (auto cell = ParseCellLine(line)) {
      if (positions.cells.size() < kMaxLibraryPositionRows)
        positions.cells.push_back(std::move(*cell));
    }
  }
  return positions;
}

std::optional<std::string> FindLibraryPositionsFile(const std::string& folder) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  std::string best;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // Directory order is unspecified, so the choice among several spellings must not depend on it.
    // With "Pos.txt" and "POS.TXT" present, "POS.TXT" is taken in either order, because capital O
    // sorts before small o.
    if (!platform::EqualsIgnoringAsciiCase(name, kLibraryPositionsName)) continue;
    // The exact spelling wins, then the first in byte order.
    if (!found || name == kLibraryPositionsName || (best != kLibraryPositionsName && name < best)) {
      best = name;
      found = platform::JoinPath(folder, name);
    }
  }
  closedir(dir);
  return found;
}

std::optional<std::string> ReadLibraryTitle(const std::string& folder, int language) {
  const auto file = FindLibraryPositionsFile(folder);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto title = ParseLibraryPositions(text).title;
  if (!title) return std::nullopt;
  // The stored title serves as the key for the lookup and is itself returned when the lookup gives
  // null.
  const char* shown = GetSymTextOrName(title->c_str(), folder.c_str(), language);
  return std::string(shown ? shown : title->c_str());
}

std::string FormatLibraryPositions(const std::string& title, const LibraryWindowLine& window,
                                   const std::vector<LibraryEntryCell>& entries) {
  std::string text = std::string(kLibraryTitleKeywordText) + title + "\n";
  char line[128];
  std::snprintf(line, sizeof line, "%d %d %d %d %.10g\n", window.x, window.y, window.width,
                window.height, window.zoom);
  text += line;
  for (const LibraryEntryCell& entry : entries) {
    // A line without a name would be refused by ParseCellLine on the next read.
    if (entry.file_name.empty()) continue;
    // Division snaps an entry to the cell its top left corner lies in: left edges 139264 and
    // 200000 both give column 2. It truncates toward zero, so an edge slightly below 0 still gives
    // column 1.
    const long column = entry.left / kLibraryCellModelUnits + 1;
    const long row = entry.top / kLibraryCellModelUnits + 1;
    text += std::to_string(column) + " " + std::to_string(row) + " " + entry.file_name + "\n";
  }
  return text;
}

std::string LibraryTitleToWrite(const std::string& caption,
                                const std::optional<std::string>& shown_title,
                                const std::optional<std::string>& stored_title,
                                const std::string& fixed_text) {
  // The path test comes first, so a path caption gives the fixed text even when it equals the
  // shown title.
  if (caption.find(":\\") != std::string::npos || (!caption.empty() && caption[0] == '/'))
    return fixed_text;
  // With "Gates" stored and "Gatter" shown, an unchanged caption "Gatter" writes "Gates" back.
  if (shown_title && stored_title && caption == *shown_title) return *stored_title;
  return caption;
}

std::string ResetLibraryPositionsText(const std::string& old_text) {
  std::istringstream in(old_text);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  // The cut comes before the line end is stripped; getline has already removed the LF, so only a
  // CR can remain.
  first = WithoutLineEnd(first.substr(0, kMaxResetLine));
  second = WithoutLineEnd(second.substr(0, kMaxResetLine));
  // The keyword is tested without its separator, so a bare "TITLE" line also counts. The second
  // line is kept whatever its form.
  if (first.compare(0, kLibraryResetKeywordLength, kLibraryResetKeyword) != 0) return {};
  return first + "\n" + second + (second.empty() ? "" : "\n");
}

int WriteLibraryPositionsFile(const std::string& folder, const std::string& text) {
  // Reusing the spelling found keeps a file system that tells case apart from ending up with two
  // position files in the folder.
  const std::string path =
      FindLibraryPositionsFile(folder).value_or(platform::JoinPath(folder, kLibraryPositionsName));
  return platform::WriteFileAtomically(path, text) ? 1 : 0;
}
