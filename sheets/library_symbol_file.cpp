/*
 * Reads from a symbol file what a library window shows, in one forward pass through a
 * CircuitHeaderReader. Class lines come first, then an optional title directly after them, an
 * optional switch to compressed reading, the preview's byte count and bytes, and the description
 * block. Each step leaves in `line` the line the next one tests, so the steps cannot change
 * places. Once the class lines are accepted, whatever fails later ends the reading with true and
 * what was found so far.
 */
#include "sheets/library_symbol_file.h"

#include <cstring>

#include "kb/class_names.h"
#include "kb/kb_types.h"
#include "kb/objects.h"

#include "names/string_table.h"
#include "sheets/circuit_file_image.h"
#include "sheets/circuit_header_reader.h"
#include "sheets/file_header_readers.h"
#include "sheets/library_positions.h"

namespace {

constexpr char kCompressKeyword[] = "COMPRESS";
constexpr char kPreviewKeyword[] = "PREVIEW";
constexpr char kTitleKeyword[] = "DESCR1";
constexpr std::size_t kTitleKeywordLength = 6;
constexpr std::size_t kTextColumn = 7;
// The block markers are compared on one character less than they have.
constexpr std::size_t kBlockBeginCompared = 14;
constexpr std::size_t kBlockEndCompared = 12;

bool StartsWith(const char* line, const char* keyword, std::size_t length) {
  return std::strncmp(line, keyword, length) == 0;
}

bool IsCompressLine(const char* line) { return StartsWith(line, kCompressKeyword, 8); }
bool IsPreviewLine(const char* line) { return StartsWith(line, kPreviewKeyword, 7); }

// "CLASS name [text]": the class word and what follows it.
bool ParseClassLine(const char* line, std::string* name, std::string* text) {
  const char* keyword = names::StringTableText(names::kStrClassLineKeyword);
  const std::size_t length = std::strlen(keyword);
  // A blank must follow the keyword directly. Further blanks before the name are skipped, but only
  // one is taken off between name and text.
  if (!StartsWith(line, keyword, length) || line[length] != ' ') return false;
  std::string rest = line + length + 1;
  while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  if (rest.empty()) return false;
  const auto blank = rest.find(' ');
  *name = rest.substr(0, blank);
  *text = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
  return true;
}

}  // namespace

bool ReadLibrarySymbolFile(const std::string& path,
                           const std::function<bool(const std::string&)>& class_known,
                           LibrarySymbolFile* file) {
  *file = LibrarySymbolFile{};
  CircuitHeaderReader reader(path.c_str(), kSymbolFileLineLength);
  if (!reader.accepted()) return false;
  const char* line = nullptr;
  std::string name, text;
  while ((line = reader.NextLine())) {
    if (ParseClassLine(line, &name, &text) || IsCompressLine(line) || IsPreviewLine(line) ||
        StartsWith(line, kLibraryResetKeyword, kLibraryResetKeywordLength))
      break;
  }
  while (line && ParseClassLine(line, &name, &text)) {
    // The check gets the full name, before it is cut to kMaxSymbolClassName. Without a
    // `class_known` function a class line makes the read fail; a file without class lines still
    // passes.
    if (!class_known || !class_known(name)) return false;
    if (file->class_count++ == 0) {
      file->class_name = name.substr(0, kMaxSymbolClassName);
      if (text.size() > 1) file->class_text = text;
    }
    line = reader.NextLine();
  }
  if (line && StartsWith(line, kTitleKeyword, kTitleKeywordLength))
    file->title = std::strlen(line) > kTextColumn ? line + kTextColumn : "";
  while (line && !IsCompressLine(line) && !IsPreviewLine(line)) line = reader.NextLine();
  if (line && IsCompressLine(line)) {
    // What follows the compress line, the preview line included, has to be read through the
    // switched reader.
    reader.SwitchToCompressed();
    line = reader.NextLine();
  }
  if (!line || !IsPreviewLine(line)) return true;
  long count = 0;
  if (!reader.ReadCount(&count)) return true;
  if (count > 0 && count <= kMaxPreviewBytes) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    if (!reader.ReadRaw(bytes.data(), count)) return true;
    file->preview = std::move(bytes);
  } else if (count != 0) {
    return true;  // a count no preview can have: the rest cannot be found
  }
  // One line is dropped after the count or the raw bytes; the next one has to open the description
  // block. A count of 0 comes here too, with the preview left empty.
  reader.NextLine();
  line = reader.NextLine();
  const char* begin = names::StringTableText(names::kStrOutlineBeginMarker);
  const char* end = names::StringTableText(names::kStrOutlineEndMarker);
  if (!line || !StartsWith(line, begin, kBlockBeginCompared)) return true;
  while ((line = reader.NextLine()) && !StartsWith(line, end, kBlockEndCompared)) {
    if (file->description.size() >= kMaxDescriptionLines) break;
    file->description.push_back(line);
  }
  return true;
}

bool IsLibrarySymbolClass(KbObject* c) {
  // The null test has to come first, as the later ones read through `c`. The connection class is
  // refused by name and the classes below it by inheritance.
  return c != nullptr && c->child_count != -1 && circuit_file::IsPlaceableClass(c) &&
         std::strcmp(c->name, kb_class::kConnection) != 0 &&
         !InheritsFrom(c, kb_class::kConnection);
}
